// The toolkit's own entry points, web variant: the web build links
// statically, so there is no second definition to find by name; as on
// Windows, a program's routine is put in front of the layer's glClear or the
// toolkit's swap instead, and every call goes through it.

#include "platform/toolkitFunction.h"

#include "platform/webGl.h"

ToolkitFunction toolkitFunction(const char* /*name*/) {
    return nullptr;
}

ToolkitFunction redirectToolkitFunction(const char* name, ToolkitFunction replacement) {
    return putInFrontOfLayer(name, replacement);
}
