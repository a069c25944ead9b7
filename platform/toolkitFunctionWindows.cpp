// The toolkit's entry points on Windows: looked up in the toolkit's DLL,
// which a program's own definition of the same name does not replace.

#include "platform/toolkitFunction.h"

#include <windows.h>

ToolkitFunction toolkitFunction(const char* name) {
    for (const char* library : {"freeglut.dll", "libfreeglut.dll", "glut32.dll"}) {
        if (HMODULE module = GetModuleHandleA(library))
            return reinterpret_cast<ToolkitFunction>(GetProcAddress(module, name));
    }
    return nullptr;
}
