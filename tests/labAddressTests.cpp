// The lab's state as a page's address gives it: a start with that address's
// options shows the same frame, view and panes, scene 7's walked camera and
// the edits of the calls included; an address names only what differs from a
// plain start.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/sceneState.h"
#include "lab/pure/chainFile.h"
#include "lab/pure/frameNotes.h"
#include "lab/stateful/callRecorder.h"
#include "lab/stateful/labAddress.h"
#include "lab/stateful/labInput.h"
#include "lab/stateful/labState.h"
#include "platform/glHeaders.h"
#include "scenes/viewAngles.h"
#include "tests/labHarness.h"

namespace {

using LabAddress = harness::LabAtDesignSize;

// An address's value as the page reads it: %XX a byte.
std::string decoded(const std::string& value) {
    std::string text;
    for (size_t k = 0; k < value.size(); ++k) {
        if (value[k] == '%' && k + 2 < value.size()) {
            text += char(std::stoi(value.substr(k + 1, 2), nullptr, 16));
            k += 2;
        } else {
            text += value[k];
        }
    }
    return text;
}

// The address split where its edits begin: the options before, the edits' text.
void splitEdits(const std::string& address, std::string& options, std::string& edits) {
    const size_t at = address.find("&edits=");
    options = address.substr(0, at);
    edits = at == std::string::npos ? "" : decoded(address.substr(at + 7));
}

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
    glutSetWindow(lab.panes.scene);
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
    EXPECT_EQ(2, lab.notes.shown.frame);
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

// Edits travel in the address as the lines of p's text a chain file needs,
// and a start from that address (the page hands them to the lab as a chain
// file, after the options) shows the same frame, matrices and picture, and
// the same address. Turns swapped and a call switched off; an argument that
// follows a variable; the projection's aspect; a group's place.
TEST_F(LabAddress, EditsTravelInTheAddressAndComeBackWhole) {
    const struct {
        int scene;
        const char* keys;
    } cases[] = {
        {1, "Tvx>>]]TvvD"},
        {5, "TTvv30EvvvTTTTT>0.8E"},
        {7, "TTv2EvD"},
    };
    for (const auto& c : cases) {
        const std::string where = "scene " + std::to_string(c.scene) + ", " + c.keys;
        LabOptions options = harness::labDefaults();
        options.scene = c.scene;
        options.paused = true;
        harness::restartLab(options);
        drawFrame();
        labKey('n', false);
        drawFrame();
        labSpecialKey(GLUT_KEY_UP, false, 0, 0);
        drawFrame();
        harness::onPage(c.keys);
        const std::string address = labAddress();
        std::string startOptions, edits;
        splitEdits(address, startOptions, edits);
        ASSERT_FALSE(edits.empty()) << where << ": " << address;
        EXPECT_EQ(std::string::npos, edits.find("frame")) << where << ": only headings and calls\n" << edits;
        const unsigned long long picture = harness::frameHash();
        std::vector<std::vector<float>> matrices;
        for (int k = 0; k < lab.notes.shown.count; ++k)
            matrices.emplace_back(lab.notes.shown.objects[k].modelview, lab.notes.shown.objects[k].modelview + 16);
        const std::vector<float> projection(lab.notes.shown.projection, lab.notes.shown.projection + 16);

        // As labMain starts with --chain: the options first, then the file's edits.
        harness::restartLab(optionsOf(startOptions));
        static ChainEditsFile file;
        std::string why;
        ASSERT_TRUE(parseChainEdits(edits, c.scene, learnedChainOf, file, why)) << where << ": " << why << "\n" << edits;
        if (c.scene != 7) {  // the up arrow turns the others; in scene 7 it walks
            EXPECT_NE("", poseNotTaken(file)) << where << ": turned, which a file alone does not give";
        }
        EXPECT_EQ("", poseNotTaken(file, true)) << where << ": nothing said of a pose the address gives";
        useStartEdits(&file);
        drawFrame();
        EXPECT_EQ(1, lab.notes.shown.frame) << where;
        EXPECT_EQ(picture, harness::frameHash()) << where;
        ASSERT_EQ(int(matrices.size()), lab.notes.shown.count) << where;
        for (int k = 0; k < lab.notes.shown.count; ++k)
            EXPECT_EQ(matrices[k], std::vector<float>(lab.notes.shown.objects[k].modelview,
                                                      lab.notes.shown.objects[k].modelview + 16))
                << where << ", object " << k;
        EXPECT_EQ(projection, std::vector<float>(lab.notes.shown.projection, lab.notes.shown.projection + 16)) << where;
        EXPECT_EQ(address, labAddress()) << where;
    }
}

TEST(AddressValue, KeepsOnlyWhatAnAddressHoldsAsItIs) {
    EXPECT_EQ("glRotatef%28-2.5%2C%200%29%0A", addressValue("glRotatef(-2.5, 0)\n"));
    EXPECT_EQ("%D0%97%26%3D%2B%25~_", addressValue("З&=+%~_"));
    EXPECT_EQ("", addressValue(""));
}

}  // namespace
