// matrix-transforms-lab: the viewer's seven scenes beside a page that shows
// the matrices behind the picture and a view of the scene from outside its
// viewing volume, with pause, step, reset, printing and screenshots. Run it
// with --help for the options.

#include <cstdio>
#include <string>

#include "lab/pure/chainFile.h"
#include "lab/pure/exerciseFile.h"
#include "lab/pure/exerciseProgress.h"
#include "lab/pure/labOptions.h"
#include "lab/pure/panes.h"
#include "lab/stateful/callRecorder.h"
#include "lab/stateful/lab.h"
#include "platform/fileReplace.h"
#include "platform/glHeaders.h"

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
    // A chain file is read, and its calls read as calls, before any window
    // opens; they are held against the scene's chains once its window can
    // draw them, before the first frame.
    std::string chainText;
    if (!options.chainFile.empty()) {
        if (!readChainText(options.chainFile.c_str(), chainText, error)) return badFile(error);
        if (!chainFileScene(chainText, options.sceneGiven ? options.scene : 0, options.scene,
                            error))
            return badFile(options.chainFile + ": " + error);
    }
    // An exercise file is read whole, strictly, before any window opens.
    static ExerciseSet exerciseSet;  // kept for every start
    if (!options.exerciseFile.empty()) {
        std::string exerciseText;
        if (!readExerciseText(options.exerciseFile.c_str(), exerciseText, error)) return badFile(error);
        if (!parseExercises(exerciseText, exerciseSet, error))
            return badFile(options.exerciseFile + ": " + error);
        setStartExercises(&exerciseSet);
    }
    if (options.resetProgress) {
        std::string message;
        const bool reset = resetProgress(message);
        std::fprintf(stderr, "matrix-transforms-lab: %s\n", message.c_str());
        if (!reset) return 2;
    }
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
    static ChainEditsFile chainEdits;  // large: not on the stack
    if (!options.chainFile.empty()) {
        if (!parseChainEdits(chainText, options.scene, learnedChainOf, chainEdits, error))
            return badFile(options.chainFile + ": " + error);
        useStartEdits(&chainEdits);
        const bool poseGiven = options.frames > 0 || !options.keys.empty();
        const std::string pose = poseNotTaken(chainEdits, poseGiven);
        if (!pose.empty())
            std::fprintf(stderr, "matrix-transforms-lab: %s: %s\n", options.chainFile.c_str(),
                         pose.c_str());
    }
    glutMainLoop();
    return labExitStatus();
}
