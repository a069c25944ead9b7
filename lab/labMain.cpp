// matrix-transforms-lab: the viewer's seven scenes beside a page that shows
// the matrices behind the picture and a view of the scene from outside its
// viewing volume, with pause, step, reset, printing and screenshots. Run it
// with --help for the options.

#include <cstdio>
#include <string>

#include "lab/chainFile.h"
#include "lab/lab.h"
#include "lab/labOptions.h"
#include "lab/panes.h"
#include "platform/fileReplace.h"
#include "platform/glHeaders.h"
#include "platform/toolkitFunction.h"

// The lab reads a frame to save it just before the swap, as drawn: its own
// routine comes in front of the toolkit's for every call the library makes,
// and forwards to the toolkit's.
// The same seam lets the outside view draw the scene with the scene's own
// routines, without their clearing and swapping.
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
namespace {

ToolkitFunction toolkitSwap = nullptr;  // the toolkit's glutSwapBuffers
using Clear = void(APIENTRY*)(GLbitfield);
Clear libraryClear = nullptr;  // OpenGL's glClear

void FGAPIENTRY swapAfterReading() {
    if (beforeSwap() && toolkitSwap != nullptr) toolkitSwap();
}

void APIENTRY clearUnlessHeldOff(GLbitfield mask) {
    if (beforeClear() && libraryClear != nullptr) libraryClear(mask);
}

}  // namespace
#else
void glutSwapBuffers() {
    static const auto swap = toolkitFunction("glutSwapBuffers");
    if (beforeSwap() && swap != nullptr) swap();
}

void glClear(GLbitfield mask) {
    static const auto clear = reinterpret_cast<void (*)(GLbitfield)>(toolkitFunction("glClear"));
    if (beforeClear() && clear != nullptr) clear(mask);
}
#endif

namespace {

int badUsage(const std::string& why) {
    std::fprintf(stderr, "matrix-transforms-lab: %s\n%s", why.c_str(), labUsage);
    return 2;
}

// A file the lab cannot write: one line, no usage, since the option was right.
int badFile(const std::string& why) {
    std::fprintf(stderr, "matrix-transforms-lab: %s\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    openStandardStreams();
    LabOptions options;
    int toolkitArgc = argc;
    std::string error;
    switch (parseLabOptions(argc, argv, toolkitArgc, options, error)) {
        case ParseOutcome::help: std::fputs(labUsage, stdout); return 0;
        case ParseOutcome::version: std::puts(labVersion); return 0;
        case ParseOutcome::error: return badUsage(error);
        case ParseOutcome::run: break;
    }
    if (!checkGeometry(toolkitArgc, argv, error)) return badUsage(error);
    for (const std::string* path : {&options.screenshot, &options.windowShot})
        if (!path->empty() && !canWriteFile(path->c_str(), error)) return badFile(error);
    static ChainEditsFile chainEdits;  // large: not on the stack
    if (!options.chainFile.empty()) {
        if (!readChainEdits(options.chainFile.c_str(), options.sceneGiven ? options.scene : 0,
                            chainEdits, error))
            return badFile(error);
        options.scene = chainEdits.scene;
        setStartEdits(&chainEdits);
    }

#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    toolkitSwap = redirectToolkitFunction("glutSwapBuffers", swapAfterReading);
    libraryClear = reinterpret_cast<Clear>(
        redirectToolkitFunction("glClear", reinterpret_cast<ToolkitFunction>(clearUnlessHeldOff)));
#endif
    const bool sizeGiven = geometryGivesSize(toolkitArgc, argv);
    glutInit(&toolkitArgc, argv);  // it takes its own options and leaves the rest
    if (toolkitArgc > 1) return badUsage(std::string("unknown toolkit option \"") + argv[1] + "\"");
    // The viewer's picture beside the page unless -geometry gives a size. A
    // -geometry with a position only leaves the toolkit's size undefined, so
    // set it either way.
    if (!sizeGiven) {
        int width = 0, height = 0;
        defaultWindowSize(options.matrices, options.outside > 0, width, height);
        glutInitWindowSize(width, height);
    }
    startLab(options);
    glutMainLoop();
    return labExitStatus();
}
