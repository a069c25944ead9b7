// The lab's state as a page's address gives it: a start with that address's
// options shows the same frame, view and panes, scene 7's walked camera
// included; an address names only what differs from a plain start.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sceneState.h"
#include "lab/labAddress.h"
#include "lab/labInput.h"
#include "lab/matrixNotes.h"
#include "platform/glHeaders.h"
#include "scenes/viewAngles.h"
#include "tests/labHarness.h"

namespace {

using LabAddress = harness::LabAtDesignSize;

// The options an address gives, as the web page hands them to the lab:
// "a=1" a flag, any other its value.
LabOptions optionsOf(const std::string& address) {
    std::vector<std::string> words = {"lab"};
    size_t begin = 0;
    while (begin < address.size()) {
        size_t end = address.find('&', begin);
        if (end == std::string::npos) end = address.size();
        const std::string pair = address.substr(begin, end - begin);
        const size_t equals = pair.find('=');
        const std::string name = pair.substr(0, equals), value = pair.substr(equals + 1);
        words.push_back("--" + name);
        const bool flag = name == "paused" || name == "no-matrices" || name == "outside" ||
                          name == "no-outside";
        if (!flag) words.push_back(value);
        begin = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    LabOptions options;
    int toolkitArgc = 0;
    std::string error;
    EXPECT_EQ(ParseOutcome::run, parseLabOptions(int(argv.size()), argv.data(), toolkitArgc, options, error))
        << address << ": " << error;
    return options;
}

void drawFrame() {
    glutSetWindow(labPanes().scene);
    onLabDisplay();
}

// The tests' lab starts with --outside, which its address keeps; nothing else is named.
TEST_F(LabAddress, AStartNamesItsSceneAndWhatItsOptionsChose) {
    drawFrame();
    EXPECT_EQ("scene=1&outside=1", labAddress());
}

TEST_F(LabAddress, AStartFromTheAddressShowsTheSameFrameAndView) {
    LabOptions options = harness::labDefaults();
    options.scene = 5;
    options.paused = true;
    harness::restartLab(options);
    drawFrame();
    labKey('n', false);
    drawFrame();
    labKey('n', false);
    drawFrame();
    labSpecialKey(GLUT_KEY_UP, false, 0, 0);
    drawFrame();
    const std::string address = labAddress();
    EXPECT_EQ("scene=5&paused=1&frames=2&keys=up&outside=1", address);
    float earth[16];
    for (int k = 0; k < 16; ++k) earth[k] = harness::noteNamed("Земля")->modelview[k];

    harness::restartLab(optionsOf(address));
    drawFrame();
    EXPECT_EQ(2, frameNotes.frame);
    EXPECT_EQ(-5.0f, rotationX);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(earth[k], harness::noteNamed("Земля")->modelview[k]) << k;
    EXPECT_EQ(address, labAddress());
}

// Scene 7's camera stays where it was walked when the menu goes elsewhere and back.
TEST_F(LabAddress, SceneSevensWalkOutlastsTheMenu) {
    onLabMenu(7);
    drawFrame();
    labSpecialKey(GLUT_KEY_UP, false, 0, 0);
    labSpecialKey(GLUT_KEY_LEFT, false, 0, 0);
    drawFrame();
    onLabMenu(1);
    labSpecialKey(GLUT_KEY_DOWN, false, 0, 0);
    drawFrame();
    EXPECT_EQ("scene=1&keys=down&outside=1", labAddress());
    onLabMenu(7);
    drawFrame();
    EXPECT_EQ("scene=7&keys=up,left&outside=1", labAddress());
    onLabMenu(1);  // the view angles back: the down arrow forgotten
    drawFrame();
    EXPECT_EQ("scene=1&outside=1", labAddress());
}

}  // namespace
