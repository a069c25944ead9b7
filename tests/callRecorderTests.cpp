// The lab's call recorder, in-process on real GL: each object's chain as it
// learns it from the calls the scene issues, part by part, against the
// placements each scene makes (the call, the variable each argument follows
// and how); learned from a frame drawn at other angles alike; and learning a
// scene without showing a frame leaves the lab, the scene and GL as they were.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "lab/pure/chainEdits.h"
#include "lab/pure/frameNotes.h"
#include "lab/stateful/callRecorder.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labState.h"
#include "math/vectorMath.h"
#include "platform/glHeaders.h"
#include "scenes/atomScenes.h"
#include "scenes/solarSystem.h"
#include "scenes/sphereWorld.h"
#include "scenes/torusScene.h"
#include "scenes/viewAngles.h"
#include "tests/labHarness.h"

namespace {

using Recorder = harness::LabTest;

// One call as the scene places its object: what it is, and for its first argument
// the variable it follows (null for a fixed value), with factor and offset.
struct Call {
    ChainCall call;
    const float* variable;
    double factor;
    float offset;
};
using Part = std::vector<Call>;

Call fixedCall(ChainCall call) { return {call, nullptr, 0.0, 0.0f}; }
Call following(ChainCall call, const float& variable, double factor = 1.0, float offset = 0.0f) {
    return {call, &variable, factor, offset};
}

const Call translate = fixedCall(ChainCall::translate);
const Call ownTranslate = fixedCall(ChainCall::ownTranslate);
const Call view = fixedCall(ChainCall::view);
Call rotate(float angle) { return {ChainCall::rotate, nullptr, 0.0, angle}; }
Call rotateBy(const float& variable, double factor = 1.0, float offset = 0.0f) {
    return following(ChainCall::rotate, variable, factor, offset);
}

const NamedObject* objectOf(int scene, const char* label) {
    const ObjectList& list = *sceneNumbered(scene).objects;
    for (int k = 0; k < list.count; ++k)
        if (std::strcmp(list.objects[k]->label, label) == 0) return list.objects[k];
    return nullptr;
}

struct Expected {
    int scene;
    const char* object;
    std::vector<Part> parts;
};

std::vector<Expected> lessonChains() {
    const Part atomPlace = {translate, rotateBy(rotationX), rotateBy(rotationY)};
    const Part perspectiveAtomPlace = atomPlace;
    const Part sunPlace = {translate};
    const Part tilt = {rotateBy(rotationX)};
    const Part earthPlace = {rotateBy(earthAngle), translate};
    const Part cameraView = {view};
    const Part groupPlace = {translate};
    return {
        {1, "Ядро", {atomPlace}},
        {1, "Электрон 1", {atomPlace, {rotateBy(atomAngle), translate}}},
        {1, "Электрон 2", {atomPlace, {rotate(120)}, {rotateBy(atomAngle, 1, 90), translate}}},
        {1, "Электрон 3", {atomPlace, {rotate(-120)}, {rotateBy(atomAngle, 1, -90), translate}}},
        {4, "Электрон 2",
         {perspectiveAtomPlace, {rotate(120)}, {rotateBy(perspectiveAtomAngle, 1, 90), translate}}},
        {2, "Брусок", {{rotateBy(rotationX), rotateBy(rotationY)}}},
        // Moved in front of the eye, then turned: one run of three calls.
        {3, "Брусок", {{translate, rotateBy(rotationX), rotateBy(rotationY)}}},
        {5, "Солнце", {sunPlace}},
        {5, "Земля", {sunPlace, tilt, earthPlace}},
        {5, "Луна", {sunPlace, tilt, earthPlace, {rotateBy(moonAngle), translate}}},
        {6, "Тор",
         {{following(ChainCall::ownRotation, torusAngle, radiansPerDegree), ownTranslate}}},
        {7, "Камера", {cameraView}},
        {7, "Малая сфера", {cameraView, groupPlace, {rotateBy(worldAngle, -2), translate}}},
        {7, "Тор", {cameraView, groupPlace, {rotateBy(worldAngle)}}},
    };
}

void expectChain(const Expected& expected, const std::string& where) {
    const NamedObject* object = objectOf(expected.scene, expected.object);
    ASSERT_NE(nullptr, object) << where;
    const ObjectChain* chain = learnedChain(*object);
    ASSERT_NE(nullptr, chain) << where;
    ASSERT_EQ(int(expected.parts.size()), chain->count) << where;
    for (int p = 0; p < chain->count; ++p) {
        const Part& part = expected.parts[size_t(p)];
        const ChainPart& learned = *chain->parts[p];
        ASSERT_EQ(int(part.size()), learned.length) << where << ", part " << p;
        for (int k = 0; k < learned.length; ++k) {
            const std::string at = where + ", part " + std::to_string(p) + ", call " +
                                   std::to_string(k);
            const ChainStep& step = learned.steps[k];
            const Call& call = part[size_t(k)];
            EXPECT_EQ(int(call.call), int(step.call)) << at;
            if (argumentCount(step.call) == 0) continue;
            const ChainAmount& first = step.amounts[0];
            EXPECT_EQ(call.variable, first.variable) << at;
            if (call.variable != nullptr) {
                EXPECT_EQ(call.factor, first.factor) << at;
                EXPECT_EQ(call.offset, first.offset) << at;
            } else if (step.call == ChainCall::rotate) {
                EXPECT_EQ(call.offset, first.offset) << at << ": the fixed angle";
            }
            for (int a = 1; a < argumentCount(step.call); ++a)
                EXPECT_EQ(nullptr, step.amounts[a].variable) << at << ", argument " << a;
        }
    }
    // Parts shared with an object drawn before are the same parts.
    for (const Expected& other : lessonChains()) {
        if (other.scene != expected.scene || other.object == expected.object) continue;
        const ObjectChain* before = learnedChain(*objectOf(other.scene, other.object));
        if (before == nullptr || before->count == 0 || chain->count == 0) continue;
        if (other.parts[0].size() == expected.parts[0].size()) {
            EXPECT_EQ(before->parts[0], chain->parts[0]) << where << " and " << other.object;
        }
    }
}

TEST_F(Recorder, LearnsEveryObjectsChainAsTheLessonPlacesIt) {
    // Learned without a frame shown, as a chain file is read.
    for (int scene = 1; scene <= sceneCount; ++scene) learnScene(scene);
    for (const Expected& expected : lessonChains())
        expectChain(expected, "learned, scene " + std::to_string(expected.scene) + " " +
                                  expected.object);
    // And from frames drawn at other angles: an offset is the call's, not the frame's.
    for (int scene = 1; scene <= sceneCount; ++scene) {
        onLabMenu(scene);
        rotationX = 35;
        rotationY = -20;
        atomAngle = 350;
        perspectiveAtomAngle = 170;
        earthAngle = 125;
        moonAngle = 285;
        torusAngle = 33;
        worldAngle = 271.5f;
        onLabDisplay();
    }
    for (const Expected& expected : lessonChains())
        expectChain(expected, "drawn, scene " + std::to_string(expected.scene) + " " +
                                  expected.object);
}

TEST_F(Recorder, LearningASceneShowsNothingAndLeavesEverythingAsItWas) {
    onLabMenu(5);
    for (int k = 0; k < 3; ++k) onLabDisplay();
    const FrameNotes notes = lab.notes.shown;
    const harness::RenderState state = harness::renderState();
    const std::vector<float> projection = harness::projectionMatrix();
    const std::vector<float> modelview = harness::modelviewMatrix();
    const float angles[] = {atomAngle, perspectiveAtomAngle, earthAngle,
                            moonAngle, torusAngle,           worldAngle};
    harness::clearRecords();
    for (int scene = 1; scene <= sceneCount; ++scene) learnScene(scene);
    EXPECT_TRUE(harness::glErrors().empty());
    EXPECT_TRUE(harness::timerCalls().empty());
    const float after[] = {atomAngle, perspectiveAtomAngle, earthAngle,
                           moonAngle, torusAngle,           worldAngle};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(angles[k], after[k]) << "angle " << k;
    }
    EXPECT_EQ(0, std::memcmp(&notes, &lab.notes.shown, sizeof notes)) << "the frame shown's notes";
    EXPECT_TRUE(state == harness::renderState());
    EXPECT_EQ(projection, harness::projectionMatrix());
    EXPECT_EQ(modelview, harness::modelviewMatrix());
    EXPECT_EQ(3, lab.frames.drawn[5 - 1]);

    // The next frame is the one the lab would have drawn without it.
    onLabDisplay();
    const unsigned long long learned = harness::frameHash();
    harness::restartLab(harness::labDefaults());
    onLabMenu(5);
    for (int k = 0; k < 4; ++k) onLabDisplay();
    EXPECT_EQ(harness::frameHash(), learned);
}

}  // namespace
