// The Sun-Earth-Moon scene: placements, the angle sequences, the far-plane
// clipping of the moon, the rings and the light.

#include <gtest/gtest.h>

#include <cmath>

#include "app/lighting.h"
#include "app/sceneState.h"
#include "app/shell.h"
#include "platform/glHeaders.h"
#include "scenes/solarSystem.h"
#include "scenes/viewAngles.h"
#include "tests/glHarness.h"

namespace {

class SolarSystem : public harness::ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        onMenu(5);
    }
};

// The primitives of one frame split at the rings: the sun's polygons, the
// earth's ring, the earth's polygons, the moon's ring, the moon's polygons.
struct Bodies {
    std::vector<harness::FeedbackPrimitive> sun, earthRing, earth, moonRing, moon;
};

Bodies splitFrame(const std::vector<harness::FeedbackPrimitive>& primitives) {
    Bodies bodies;
    std::vector<harness::FeedbackPrimitive>* parts[] = {
        &bodies.sun, &bodies.earthRing, &bodies.earth, &bodies.moonRing, &bodies.moon};
    int part = 0;
    for (const auto& p : primitives) {
        const bool line = p.token == GL_LINE_TOKEN;
        if (line != (part % 2 == 1)) ++part;
        if (part < 5) parts[part]->push_back(p);
    }
    return bodies;
}

TEST_F(SolarSystem, FirstFramePutsTheEarthRightOfTheSunAndTheMoonFurther) {
    harness::clearRecords();
    onDisplay();
    const auto& spheres = harness::sphereCalls();
    ASSERT_EQ(3u, spheres.size());
    const struct {
        double radius;
        float x, z;
    } expected[] = {{15, 0, -300}, {15, 105, -300}, {6, 135, -300}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(expected[k].radius, spheres[k].radius);
        EXPECT_EQ(30, spheres[k].slices);
        EXPECT_EQ(17, spheres[k].stacks);
        EXPECT_NEAR(expected[k].x, spheres[k].centre[0], 1e-3);
        EXPECT_NEAR(0, spheres[k].centre[1], 1e-3);
        EXPECT_NEAR(expected[k].z, spheres[k].centre[2], 1e-3);
    }
    EXPECT_EQ(5.0f, earthAngle);
    EXPECT_EQ(15.0f, moonAngle);
    // On the screen: a flat yellow sun in the centre, the earth 126.7 pixels
    // to the right (105 units at distance 300 under 45 degrees).
    EXPECT_EQ(25, harness::countNear(150, 158, 2, {255, 255, 0}, 0));  // above the ring's line
    const harness::Rgb earth = harness::framePixel(272, 150);
    EXPECT_EQ(0, earth.r);
    EXPECT_GT(earth.b, 40);
}

TEST_F(SolarSystem, AnglesRepeatEverySeventyTwoFramesAndNeverHold360) {
    for (int frame = 1; frame <= 144; ++frame) {
        renderSolarSystem();
        EXPECT_EQ(float(5 * frame % 360), earthAngle) << "frame " << frame;
        EXPECT_EQ(float(15 * frame % 360), moonAngle) << "frame " << frame;
        EXPECT_EQ(std::fmod(3 * earthAngle, 360.0f), moonAngle);
    }
}

TEST_F(SolarSystem, MoonIsPlacedWithTheAngleFromBeforeItsStep) {
    earthAngle = 355;
    moonAngle = 345;
    harness::clearRecords();
    renderSolarSystem();
    EXPECT_EQ(0.0f, earthAngle);
    EXPECT_EQ(0.0f, moonAngle);
    // Earth at 355 degrees, moon 345 further: direction 700 = 340 degrees.
    const auto& moon = harness::sphereCalls().at(2);
    const double earthX = 105 * std::cos(355 * M_PI / 180),
                 earthZ = -300 - 105 * std::sin(355 * M_PI / 180);
    EXPECT_NEAR(earthX + 30 * std::cos(340 * M_PI / 180), moon.centre[0], 1e-3);
    EXPECT_NEAR(earthZ - 30 * std::sin(340 * M_PI / 180), moon.centre[2], 1e-3);
}

TEST_F(SolarSystem, MoonsFarSideIsClippedInFourFramesOfEverySeventyTwo) {
    // Seen with culling off, the moon's far side reaches the far plane at 425
    // (window depth 1) when earthAngle is 100 to 115, and only then; it is at
    // most 419 away otherwise (window depth 0.99997). The earth never passes 420.
    glDisable(GL_CULL_FACE);
    auto deepest = [](const std::vector<harness::FeedbackPrimitive>& primitives) {
        float z = 0;
        for (const auto& p : primitives)
            for (const auto& v : p.vertices) z = std::max(z, v.z);
        return z;
    };
    for (int frame = 0; frame < 72; ++frame) {
        const int angle = 5 * frame;
        const Bodies bodies = splitFrame(harness::captureFeedback(GL_3D, onDisplay));
        const bool clipped = angle >= 100 && angle <= 115;
        EXPECT_EQ(clipped, deepest(bodies.moon) > 0.99999f)
            << "earthAngle " << angle << ": " << deepest(bodies.moon);
        EXPECT_LT(deepest(bodies.earth), 0.99999f) << "earthAngle " << angle;
    }
    glEnable(GL_CULL_FACE);
}

TEST_F(SolarSystem, RingsAreALineEdgeOnAndCirclesFromAbove) {
    // The earth's ring: 105 units at distance 300, 126.7 pixels.
    const double ringPixels = 105 / (300 * std::tan(22.5 * M_PI / 180)) * 150;
    for (float tilt : {0.0f, 90.0f}) {
        rotationX = tilt;
        const Bodies bodies = splitFrame(harness::captureFeedback(GL_3D, onDisplay));
        ASSERT_EQ(63u, bodies.earthRing.size());
        for (const auto& line : bodies.earthRing)
            for (const auto& v : line.vertices) {
                if (tilt == 0) {
                    EXPECT_NEAR(150, v.y, 0.01);
                } else {
                    EXPECT_NEAR(ringPixels, std::hypot(v.x - 150, v.y - 150), 0.5);
                }
            }
    }
}

TEST_F(SolarSystem, LightSitsAtTheSunAndTheSunIsUnlit) {
    // The sun is flat yellow; the earth is bright towards the sun and ambient
    // only away from it: global 0.2 of blue and nothing from light 0 at first.
    const Bodies bodies = splitFrame(harness::captureFeedback(GL_3D_COLOR, onDisplay));
    for (const auto& p : bodies.sun)
        for (const auto& v : p.vertices) {
            EXPECT_EQ(1.0f, v.colour[0]);
            EXPECT_EQ(1.0f, v.colour[1]);
            EXPECT_EQ(0.0f, v.colour[2]);
        }
    float darkest = 1, brightest = 0;
    for (const auto& p : bodies.earth)
        for (const auto& v : p.vertices) {
            darkest = std::min(darkest, v.colour[2]);
            brightest = std::max(brightest, v.colour[2]);
            EXPECT_EQ(0.0f, v.colour[0]);
        }
    EXPECT_NEAR(0.2f, darkest, 0.01f);
    EXPECT_GT(brightest, 0.9f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "the frame ends lit";
    GLfloat position[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    EXPECT_NEAR(0, position[0], 1e-4);
    EXPECT_NEAR(-300, position[2], 1e-3) << "light 0 stays at the sun";
}

TEST_F(SolarSystem, DarkSideIsBrighterAfterAVisitToTheBar) {
    auto darkestEarth = [] {
        const Bodies bodies = splitFrame(harness::captureFeedback(GL_3D_COLOR, onDisplay));
        float darkest = 1;
        for (const auto& p : bodies.earth)
            for (const auto& v : p.vertices) darkest = std::min(darkest, v.colour[2]);
        return darkest;
    };
    const float before = darkestEarth();
    onMenu(2);
    onDisplay();
    onMenu(5);
    const float after = darkestEarth();
    EXPECT_NEAR(0.2f, before, 0.01f);
    EXPECT_NEAR(0.45f, after, 0.01f) << "light 0 keeps the bar's 0.25 ambient";
}

}  // namespace
