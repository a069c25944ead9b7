// The lab's command line. The toolkit's own options (-display, -geometry, ...)
// come first and go to glutInit; the lab's own begin with "--".
#pragma once

#include <string>
#include <vector>

struct LabOptions {
    int scene = 1;           // shown at start, 1 to 7
    bool sceneGiven = false;  // --scene was given
    std::string chainFile;   // edits to load at start: a text as p prints it
    std::string exerciseFile;  // exercises to show, from the first
    bool resetProgress = false;  // the exercises done forgotten, the old record set aside
    bool paused = false;     // start with the animation frozen
    bool matrices = true;    // show the page of matrices beside the scene
    bool presenter = false;  // the page in large type, the projection and the selected object
    int outside = 0;         // the outside view: 1 shown, -1 hidden, 0 as the window's size has it
    bool observerGiven = false;  // where the outside view's observer starts, if not where Home puts it
    float observer[3] = {0, 0, 0};  // azimuth and elevation in degrees, distance in the volume's radii
    bool english = false;    // English instead of Russian
    std::string screenshot;  // draw frames 0 to K, save the scene pane's frame K here as PNG, exit
    std::string windowShot;  // the same for the whole window, every pane
    int frames = 0;          // K: the frame the screenshots show, or shown paused at start
    std::vector<int> keys;   // arrow keys pressed at start, as toolkit key codes
    bool clickGiven = false;  // --click: the scene pane clicked once the first frame is drawn
    int click[2] = {0, 0};    // there, pixels from its top left corner
    bool help = false;
    bool version = false;
};

enum class ParseOutcome { run, help, version, error };

// Reads argv[1..argc-1]. toolkitArgc receives how many leading arguments
// (argv[0] included) belong to the toolkit; error receives a one-line
// message when the outcome is error.
ParseOutcome parseLabOptions(int argc, char** argv, int& toolkitArgc, LabOptions& result,
                             std::string& error);

// Whether the toolkit's options, argv[1..toolkitArgc-1], hold a -geometry
// with a size ("400x300", "400x300+10+10"), not a position alone ("+0+0").
bool geometryGivesSize(int toolkitArgc, char** argv);

// The farthest frame a paused start shows: as far as j goes at once.
constexpr int mostFramesAtStart = 3600;

// The largest window side the lab draws, pixels: what GL can draw on
// every renderer the lab is tested on.
constexpr int largestWindowSide = 16384;

// Whether every -geometry among the toolkit's options is one the window
// system takes: WxH, +X+Y or both, with W and H from 1 to largestWindowSide;
// error says what is wrong in one line.
bool checkGeometry(int toolkitArgc, char** argv, std::string& error);

// Arrow keys as --keys takes them, "up,left,down": toolkit key codes in
// order; false for any other name or an empty one.
bool parseArrowKeys(const char* text, std::vector<int>& result);

extern const char* const labUsage;
extern const char* const labVersion;
