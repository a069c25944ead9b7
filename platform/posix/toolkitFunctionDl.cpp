// The toolkit's entry points through the dynamic linker: the next definition
// after the program's own, in the toolkit's shared library.

#include "platform/toolkitFunction.h"

#include <dlfcn.h>

ToolkitFunction toolkitFunction(const char* name) {
    return reinterpret_cast<ToolkitFunction>(dlsym(RTLD_NEXT, name));
}
