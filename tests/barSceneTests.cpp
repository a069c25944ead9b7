// The bar scenes: pictures, shading, the lagging light and the projections.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "app/sceneState.h"
#include "app/shell.h"
#include "platform/glHeaders.h"
#include "scenes/barScenes.h"
#include "scenes/viewAngles.h"
#include "tests/glHarness.h"

namespace {

// Lit red: global ambient 0.45 and light ambient 0.25, plus diffuse 0.25 times
// the cosine between the face normal and the light from (-50, 25, 250).
constexpr double lightZ = 250 / 256.1737691;  // z of the unit light direction
int litRed(double cosine) {
    return int((0.45 + 0.25 + 0.25 * std::max(0.0, cosine)) * 255 + 0.5);
}

bool isRed(harness::Rgb p) {
    return p.r > 150 && p.g == 0 && p.b == 0;
}
bool isBlack(harness::Rgb p) {
    return p.r == 0 && p.g == 0 && p.b == 0;
}
bool isGrey(harness::Rgb p) {
    return p.r > 40 && p.r == p.g && p.g == p.b;
}

class BarScenes : public harness::ViewerTest {
protected:
    // Two frames: the second is lit through the bar's own matrix.
    void showSteadily(int scene) {
        onMenu(scene);
        onDisplay();
        onDisplay();
    }
};

TEST_F(BarScenes, OrthographicFrontEndIsARedFrameAroundABlackHole) {
    // 1.25 pixels a unit: the frame spans 125 pixels, the hole 87.5.
    showSteadily(2);
    int red = 0, grey = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            const harness::Rgb p = harness::framePixel(x, y);
            red += isRed(p);
            grey += isGrey(p);
            const double dx = std::abs(x + 0.5 - 150), dy = std::abs(y + 0.5 - 150);
            const double d = std::max(dx, dy);
            if (d < 43) {
                EXPECT_TRUE(isBlack(p)) << "the hole at " << x << ", " << y;
            } else if (d > 45 && d < 61) {
                EXPECT_TRUE(isRed(p)) << "the frame at " << x << ", " << y;
            } else if (d > 64) {
                EXPECT_TRUE(isBlack(p)) << "outside at " << x << ", " << y;
            }
        }
    EXPECT_NEAR(125 * 125 - 87.5 * 87.5, red, 300);
    EXPECT_EQ(0, grey) << "the walls are edge-on";
    EXPECT_NEAR(litRed(lightZ), harness::framePixel(100, 150).r, 2);
}

TEST_F(BarScenes, PerspectiveShowsTheGreyInnerWallsThroughTheHole) {
    // At 60 degrees, 259.8 / d pixels a unit: the hole's edge at 45.5 pixels
    // in front (d 200), 22.7 at the far end (d 400); the frame's edge at 65.
    showSteadily(3);
    EXPECT_TRUE(isBlack(harness::framePixel(150, 150)));
    EXPECT_TRUE(isBlack(harness::framePixel(150 + 20, 150)));
    for (int offset : {26, 34, 42}) {
        EXPECT_TRUE(isGrey(harness::framePixel(150 + offset, 150))) << offset;
        EXPECT_TRUE(isGrey(harness::framePixel(150 - offset, 150))) << offset;
        EXPECT_TRUE(isGrey(harness::framePixel(150, 150 + offset))) << offset;
        EXPECT_TRUE(isGrey(harness::framePixel(150, 150 - offset))) << offset;
    }
    EXPECT_TRUE(isRed(harness::framePixel(150 + 55, 150)));
    EXPECT_TRUE(isBlack(harness::framePixel(150 + 68, 150)));
}

TEST_F(BarScenes, BackEndSeenFromBehindGetsAmbientLightOnly) {
    const int front = [&] {
        showSteadily(2);
        return harness::framePixel(100, 150).r;
    }();
    rotationY = 180;
    onDisplay();
    onDisplay();
    const harness::Rgb back = harness::framePixel(100, 150);
    EXPECT_TRUE(isRed(back));
    EXPECT_NEAR(litRed(-1), back.r, 2);
    EXPECT_LT(back.r, front - 50);
}

TEST_F(BarScenes, FirstFrameAfterAKeyIsLitWithTheOldOrientation) {
    showSteadily(2);
    for (int k = 0; k < 6; ++k) onSpecialKey(GLUT_KEY_RIGHT, 0, 0);  // 30 degrees
    ASSERT_EQ(30.0f, rotationY);
    // The middle of the top strip of the front end, (0, 42.5, 100), turned 30
    // degrees about Y: 50 units right, 42.5 up.
    onDisplay();
    const int lagging = harness::framePixel(212, 203).r;
    onDisplay();
    const int steady = harness::framePixel(212, 203).r;
    // First the light still points from the eye's old direction at a face
    // turned by 30 degrees; then it follows the bar again.
    const double turnedCosine =
        std::sin(M_PI / 6) * (-50 / 256.1737691) + std::cos(M_PI / 6) * lightZ;
    EXPECT_NEAR(litRed(turnedCosine), lagging, 2);
    EXPECT_NEAR(litRed(lightZ), steady, 2);
    onDisplay();
    EXPECT_EQ(steady, harness::framePixel(212, 203).r) << "and stays";
}

// The bar's sixteen quads as the design lists them: group 1 (quads 1 to 8)
// with counter-clockwise front faces, group 2 (9 to 16) with clockwise ones.
// One normal before each end's four strips, one before every wall.
const struct Quad {
    const char* face;
    bool normalFirst;
    float normal[3];
    float vertices[4][3];
} barQuads[16] = {
    {"front end, left strip", true, {0, 0, 1}, {{-50, 50, 100}, {-50, -50, 100}, {-35, -50, 100}, {-35, 50, 100}}},
    {"front end, right strip", false, {}, {{50, 50, 100}, {35, 50, 100}, {35, -50, 100}, {50, -50, 100}}},
    {"front end, top strip", false, {}, {{-35, 50, 100}, {-35, 35, 100}, {35, 35, 100}, {35, 50, 100}}},
    {"front end, bottom strip", false, {}, {{-35, -35, 100}, {-35, -50, 100}, {35, -50, 100}, {35, -35, 100}}},
    {"outer top wall", true, {0, 1, 0}, {{-50, 50, 100}, {50, 50, 100}, {50, 50, -100}, {-50, 50, -100}}},
    {"outer bottom wall", true, {0, -1, 0}, {{-50, -50, 100}, {-50, -50, -100}, {50, -50, -100}, {50, -50, 100}}},
    {"outer right wall", true, {1, 0, 0}, {{50, 50, 100}, {50, -50, 100}, {50, -50, -100}, {50, 50, -100}}},
    {"outer left wall", true, {-1, 0, 0}, {{-50, 50, 100}, {-50, 50, -100}, {-50, -50, -100}, {-50, -50, 100}}},
    {"back end, left strip", true, {0, 0, -1}, {{-50, 50, -100}, {-50, -50, -100}, {-35, -50, -100}, {-35, 50, -100}}},
    {"back end, right strip", false, {}, {{50, 50, -100}, {35, 50, -100}, {35, -50, -100}, {50, -50, -100}}},
    {"back end, top strip", false, {}, {{-35, 50, -100}, {-35, 35, -100}, {35, 35, -100}, {35, 50, -100}}},
    {"back end, bottom strip", false, {}, {{-35, -35, -100}, {-35, -50, -100}, {35, -50, -100}, {35, -35, -100}}},
    {"inner top wall", true, {0, -1, 0}, {{-35, 35, 100}, {35, 35, 100}, {35, 35, -100}, {-35, 35, -100}}},
    {"inner bottom wall", true, {0, 1, 0}, {{-35, -35, 100}, {-35, -35, -100}, {35, -35, -100}, {35, -35, 100}}},
    {"inner left wall", true, {1, 0, 0}, {{-35, 35, 100}, {-35, 35, -100}, {-35, -35, -100}, {-35, -35, 100}}},
    {"inner right wall", true, {-1, 0, 0}, {{35, 35, 100}, {35, -35, 100}, {35, -35, -100}, {35, 35, -100}}},
};

std::string callText(const char* name, std::initializer_list<float> args) {
    std::string text = std::string(name) + "(";
    const char* separator = "";
    for (float a : args) {
        char number[32];
        std::snprintf(number, sizeof number, "%s%.9g", separator, double(a));
        text += number;
        separator = ", ";
    }
    return text + ")";
}

TEST_F(BarScenes, DrawsTheSixteenQuadsInTheDesignsOrderWindingAndColours) {
    // Both draw routines, turned: every call from the modelview set-up to the swap.
    rotationX = 25;
    rotationY = -40;
    for (int scene : {2, 3}) {
        std::vector<std::string> expected = {callText("glMatrixMode", {GL_MODELVIEW}),
                                             callText("glLoadIdentity", {})};
        if (scene == 3) expected.push_back(callText("glTranslatef", {0, 0, -300}));
        expected.push_back(callText("glRotatef", {25, 1, 0, 0}));
        expected.push_back(callText("glRotatef", {-40, 0, 1, 0}));
        expected.push_back(callText("glColor3f", {1, 0, 0}));
        for (int q = 0; q < 16; ++q) {
            if (q == 0 || q == 8) {
                if (q == 8) {
                    expected.push_back(callText("glEnd", {}));
                    expected.push_back(callText("glFrontFace", {GL_CW}));
                }
                expected.push_back(callText("glBegin", {GL_QUADS}));
            }
            if (q == 12) expected.push_back(callText("glColor3f", {0.75f, 0.75f, 0.75f}));
            const Quad& quad = barQuads[q];
            if (quad.normalFirst)
                expected.push_back(
                    callText("glNormal3f", {quad.normal[0], quad.normal[1], quad.normal[2]}));
            for (const auto& v : quad.vertices)
                expected.push_back(callText("glVertex3f", {v[0], v[1], v[2]}));
        }
        expected.push_back(callText("glEnd", {}));
        expected.push_back(callText("glFrontFace", {GL_CCW}));
        expected.push_back(callText("glutSwapBuffers", {}));

        const std::vector<std::string> calls =
            harness::traceCalls(scene == 2 ? drawOrthoBar : drawPerspectiveBar);
        for (size_t k = 0; k < std::min(calls.size(), expected.size()); ++k)
            ASSERT_EQ(expected[k], calls[k]) << "scene " << scene << ", call " << k;
        EXPECT_EQ(expected.size(), calls.size()) << "scene " << scene;
    }
}

TEST_F(BarScenes, EveryFaceIsSeenFromItsFrontOnly) {
    // What survives culling, in feedback: seen along an axis, only the faces
    // whose normals point at the eye. Along Z that is one end frame; along X
    // or Y an outer wall and, hidden behind it by the depth test, the inner
    // wall on the far side, whose normal points into the hollow and so at the
    // eye. A face wound the wrong way would be culled from the front or kept
    // from behind, and the area would differ.
    const struct { float x, y; } cases[] = {{0, 0}, {0, 180}, {0, 90}, {90, 0}, {-90, 0}, {0, -90}};
    onMenu(2);
    for (const auto& c : cases) {
        rotationX = c.x;
        rotationY = c.y;
        const auto primitives = harness::captureFeedback(GL_3D, drawOrthoBar);
        double area = 0;
        for (const auto& p : primitives) {
            if (p.token != GL_POLYGON_TOKEN) continue;
            double signedArea = 0;
            for (size_t k = 0; k < p.vertices.size(); ++k) {
                const auto& a = p.vertices[k];
                const auto& b = p.vertices[(k + 1) % p.vertices.size()];
                signedArea += 0.5 * (a.x * b.y - b.x * a.y);
            }
            area += std::abs(signedArea);
        }
        // Seen along Z an end frame (125^2 - 87.5^2 pixels); along X or Y an
        // outer wall (125 x 250 pixels), all counter-clockwise on the screen.
        const bool alongZ = (c.x == 0 && c.y == 0) || c.y == 180;
        const double expected = alongZ ? 125 * 125 - 87.5 * 87.5 : 125 * 250 + 87.5 * 250;
        EXPECT_NEAR(expected, area, 1) << "rotation " << c.x << ", " << c.y;
    }
}

TEST_F(BarScenes, PerspectiveFarEndLiesOnTheFarPlaneAndTiltsAreClipped) {
    onMenu(3);
    rotationX = 10;
    const auto primitives = harness::captureFeedback(GL_3D, drawPerspectiveBar);
    int clipped = 0;
    for (const auto& p : primitives)
        for (const auto& v : p.vertices) clipped += v.z >= 0.9999999f;
    EXPECT_GT(clipped, 0) << "corners beyond distance 400 are cut at the far plane";
    // Square-on the far end is at exactly 400, inside the volume.
    rotationX = 0;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -300);
    const auto far = harness::captureFeedback(GL_3D, [] {
        glBegin(GL_POINTS);
        glVertex3f(-35, -35, -100);
        glEnd();
    });
    ASSERT_EQ(1u, far.size());
    EXPECT_NEAR(1.0f, far[0].vertices[0].z, 1e-6f);
    glLoadIdentity();
}

}  // namespace
