// The outside view on real GL: the volume's edges against the volume the
// design gives each scene's projection; the scene's own geometry drawn under
// the observer's matrix, vertex for vertex as in the scene pane; what the
// projection clips in red; the observer changing nothing but itself; and
// scene 7's world, which stays put as its camera walks.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "app/shell.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/viewingVolume.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labShownFrame.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/outsidePane.h"
#include "platform/glHeaders.h"
#include "scenes/solarSystem.h"
#include "scenes/viewAngles.h"
#include "tests/labHarness.h"

namespace {

using Outside = harness::LabTest;

constexpr double degrees = M_PI / 180;

// The eye-space corners of each scene's volume as the design gives its
// projection, in the viewingVolume order: x = bit 0, y = bit 1, z = bit 2.
std::vector<std::vector<double>> designCorners(int scene, int width, int height) {
    const double aspect = double(float(width) / float(height));
    double l, r, b, t, n, f;
    bool ortho = false;
    double fov = 0;
    switch (scene) {
        case 1:  // mirrored: bottom +100, top -100
            ortho = true;
            if (width > height) {
                l = -100 * aspect, r = 100 * aspect, b = 100, t = -100;
            } else {
                l = -100, r = 100, b = 100 / aspect, t = -100 / aspect;
            }
            n = -200, f = 200;
            break;
        case 2:
            ortho = true;
            if (width > height) {
                l = -120 * aspect, r = 120 * aspect, b = -120, t = 120;
            } else {
                l = -120, r = 120, b = -120 / aspect, t = 120 / aspect;
            }
            n = -240, f = 240;
            break;
        case 3: fov = 60, n = 0.5, f = 400; break;
        case 4: fov = 45, n = 1, f = 500; break;
        case 5: fov = 45, n = 1, f = 425; break;
        default: fov = 35, n = 1, f = 50; break;
    }
    std::vector<std::vector<double>> corners;
    for (int k = 0; k < 8; ++k) {
        const bool right = k & 1, up = k & 2, far = k & 4;
        if (ortho) {
            corners.push_back({right ? r : l, up ? t : b, far ? -f : -n});
        } else {
            const double depth = far ? f : n, half = depth * std::tan(fov / 2 * degrees);
            corners.push_back({(right ? 1 : -1) * half * aspect, (up ? 1 : -1) * half, -depth});
        }
    }
    return corners;
}

// The vertices of each primitive of a kind, in order.
std::vector<std::vector<harness::GlCall>> primitives(const std::vector<harness::GlCall>& calls,
                                                     GLenum mode) {
    std::vector<std::vector<harness::GlCall>> found;
    bool inside = false;
    for (const harness::GlCall& call : calls) {
        if (call.kind == harness::GlCall::Begin) {
            inside = call.mode == mode;
            if (inside) found.emplace_back();
        } else if (call.kind == harness::GlCall::End) {
            inside = false;
        } else if (inside && call.kind == harness::GlCall::Vertex) {
            found.back().push_back(call);
        }
    }
    return found;
}

// The last primitive of a kind with so many vertices, and (through after) the
// one of that kind right after it.
std::vector<harness::GlCall> lastPrimitive(const std::vector<harness::GlCall>& calls, GLenum mode,
                                           size_t vertices,
                                           std::vector<harness::GlCall>* after = nullptr) {
    const std::vector<std::vector<harness::GlCall>> all = primitives(calls, mode);
    for (size_t k = all.size(); k-- > 0;)
        if (all[k].size() == vertices) {
            if (after != nullptr && k + 1 < all.size()) *after = all[k + 1];
            return all[k];
        }
    return {};
}

void drawOutside() {
    glutSetWindow(lab.panes.outside);
    onOutsideDisplay();
    glutSetWindow(lab.panes.scene);
}

TEST_F(Outside, TheVolumeIsTheInverseProjectionOfTheClipCubeAsTheDesignGivesIt) {
    const int sizes[][2] = {{300, 300}, {600, 300}, {300, 600}};
    for (int scene = 1; scene <= sceneCount; ++scene) {
        for (const auto& size : sizes) {
            const std::string where = "scene " + std::to_string(scene) + " at " +
                                      std::to_string(size[0]) + " x " + std::to_string(size[1]);
            onLabMenu(scene);
            onReshape(size[0], size[1]);
            onLabDisplay();
            const std::vector<harness::GlCall> calls = harness::recordCalls(drawOutside);
            std::vector<harness::GlCall> top;  // drawn right after the edges
            const std::vector<harness::GlCall> edges = lastPrimitive(calls, GL_LINES, 24, &top);
            ASSERT_EQ(24u, edges.size()) << where << ": twelve edges";
            const std::vector<std::vector<double>> corners = designCorners(scene, size[0], size[1]);
            // Every end of every edge is a corner, and every edge joins two corners
            // that differ in one coordinate of the clip cube.
            std::vector<int> seen(8, 0);
            for (size_t e = 0; e < 24; e += 2) {
                int ends[2] = {-1, -1};
                for (int side = 0; side < 2; ++side)
                    for (int k = 0; k < 8; ++k) {
                        bool same = true;
                        for (int c = 0; c < 3; ++c) {
                            const double expected = corners[size_t(k)][size_t(c)];
                            same = same && std::fabs(edges[e + size_t(side)].value[c] - expected) <=
                                               1e-3 * (1 + std::fabs(expected));
                        }
                        if (same) ends[side] = k;
                    }
                ASSERT_GE(ends[0], 0) << where << ": an edge's end is no corner of the volume";
                ASSERT_GE(ends[1], 0) << where;
                const int differ = ends[0] ^ ends[1];
                EXPECT_TRUE(differ == 1 || differ == 2 || differ == 4) << where;
                ++seen[size_t(ends[0])];
                ++seen[size_t(ends[1])];
            }
            for (int k = 0; k < 8; ++k) EXPECT_EQ(3, seen[size_t(k)]) << where << ", corner " << k;
            // The near plane's edge at the top of the picture: in scene 1, eye-space -y.
            ASSERT_EQ(2u, top.size());
            EXPECT_NEAR(corners[2][1], top[0].value[1], 1e-3 * (1 + std::fabs(corners[2][1]))) << where;
            if (scene == 1) {
                EXPECT_LT(top[0].value[1], 0.0f) << "mirrored: the picture's top is -y";
            }
        }
    }
    onReshape(300, 300);
}

TEST_F(Outside, TheGeometryIsTheScenePanesUnderTheObserversMatrix) {
    for (int scene = 1; scene <= sceneCount; ++scene) {
        const std::string where = "scene " + std::to_string(scene);
        onLabMenu(scene);
        rotationX = 20;
        rotationY = -30;
        onLabDisplay();
        labKey(' ', false);  // paused: the frame shown stays
        // The scene pane's frame alone (paused, the lab then counts what it shows).
        const std::vector<harness::GlCall> own = harness::recordCalls([] { drawSceneFrame(true); });
        const std::vector<harness::GlCall> outside = harness::recordCalls(drawOutside);
        // The outside view draws the scene with the scene's own calls first,
        // then the volume and the eye.
        ASSERT_GE(outside.size(), own.size()) << where;
        for (int pass = 0; pass < 1; ++pass) {
            for (size_t k = 0; k < own.size(); ++k) {
                const harness::GlCall& a = own[k];
                const harness::GlCall& b = outside[size_t(pass) * own.size() + k];
                ASSERT_EQ(a.kind, b.kind) << where << ", call " << k;
                for (int c = 0; c < 3; ++c) ASSERT_EQ(a.value[c], b.value[c]) << where << ", call " << k;
                if (a.kind != harness::GlCall::Begin) continue;
                for (int e = 0; e < 16; ++e)
                    ASSERT_EQ(a.modelview[e], b.modelview[e]) << where << ": the scene's own modelview";
            }
        }
        // Under the observer: the volume's middle in the middle of the pane,
        // whatever the scene's own projection.
        const harness::GlCall* begin = nullptr;
        for (const harness::GlCall& call : outside)
            if (call.kind == harness::GlCall::Begin) {
                begin = &call;
                break;
            }
        ASSERT_NE(nullptr, begin);
        ViewingVolume volume;
        ASSERT_TRUE(viewingVolume(lab.notes.shown.projection, volume));
        const float* p = begin->projection;
        Vec3 centre = {volume.centre[0], volume.centre[1], volume.centre[2]};
        if (scene == 7) {
            // In the world: the camera's view undone. Its view matrix is the camera's noted one.
            Mat44 mInverse;
            ASSERT_TRUE(invertMatrix(lab.notes.shown.objects[0].modelview, mInverse));
            Vec3 moved;
            transformPoint(centre, mInverse, moved);
            for (int c = 0; c < 3; ++c) centre[c] = moved[c];
            // p includes the camera's inverse: a world point goes through p times the view.
            float m[16];
            multiplyMatrices(p, lab.notes.shown.objects[0].modelview, m);
            double clip[4] = {0, 0, 0, 0};
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) clip[r] += m[c * 4 + r] * (c < 3 ? volume.centre[c] : 1.0);
            EXPECT_NEAR(0, clip[0] / clip[3], 1e-4) << where;
            EXPECT_NEAR(0, clip[1] / clip[3], 1e-4) << where;
        } else {
            double clip[4] = {0, 0, 0, 0};
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) clip[r] += p[c * 4 + r] * (c < 3 ? centre[c] : 1.0);
            EXPECT_NEAR(0, clip[0] / clip[3], 1e-4) << where;
            EXPECT_NEAR(0, clip[1] / clip[3], 1e-4) << where;
        }
        labKey(' ', false);
    }
}

// How many pixels of the outside pane, drawn last, carry a colour of the
// hatching of what the projection clips (red unless said), in a box around
// a point of the pane.
int redOnly(int x, int y, int half, const unsigned char* colour = clippedRed) {
    int count = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const harness::Rgb p = harness::framePixel(x + dx, y + dy);
            count += p.r == colour[0] && p.g == colour[1] && p.b == colour[2];
        }
    return count;
}

// Where an eye-space point of the frame shown falls in the outside pane (GL's pixels).
void paneOf(const Vec3 point, int& x, int& y) {
    ViewingVolume volume;
    viewingVolume(lab.notes.shown.projection, volume);
    Mat44 mObserver;
    glutSetWindow(lab.panes.outside);
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    glutSetWindow(lab.panes.scene);
    observerMatrix(lab.outside.observer, volume, nullptr, float(width) / float(height), mObserver);
    double clip[4] = {0, 0, 0, 0};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) clip[r] += mObserver[c * 4 + r] * (c < 3 ? point[c] : 1.0);
    x = int((clip[0] / clip[3] + 1) / 2 * width);
    y = int((clip[1] / clip[3] + 1) / 2 * height);
}

TEST_F(Outside, WhatTheProjectionClipsIsRed) {
    // The moon passes beyond the far plane (425) at earth angle 105, moon angle
    // 315: seen from the side, its far half is red. At 90 and 270 it stands
    // 30 right of the earth at depth 405, within the volume.
    onLabMenu(5);
    lab.outside.observer = {90, 0, 2.6f};
    for (const auto& c : {std::make_pair(105.0f, 315.0f), std::make_pair(90.0f, 270.0f)}) {
        earthAngle = c.first;
        moonAngle = c.second;
        onLabDisplay();
        const ObjectNote* moon = &lab.notes.shown.objects[2];
        ASSERT_STREQ("Луна", moon->object->label);
        const Vec3 centre = {moon->modelview[12], moon->modelview[13], moon->modelview[14]};
        const Vec3 farSide = {centre[0], centre[1], centre[2] - 5};
        const Vec3 nearSide = {centre[0], centre[1], centre[2] + 5};
        drawOutside();
        int x, y;
        paneOf(farSide, x, y);
        const int far = redOnly(x, y, 1);
        paneOf(nearSide, x, y);
        const int near = redOnly(x, y, 1);
        if (c.first == 105.0f) {
            EXPECT_LT(centre[2], -425.0f) << "beyond the far plane";
            EXPECT_GT(far, 0) << "the moon's far side, beyond the far plane, in red";
            EXPECT_EQ(0, near) << "its near side in its own colour";
        } else {
            EXPECT_EQ(0, far) << "the moon within the volume: nothing red";
        }
    }
    // The tilted bar of scene 3: tilted by 40 degrees about x, the lower edge
    // of its far end comes to a depth of 408.7, beyond the far plane at 400.
    // Seen from the right, the end of its right wall is red there.
    onLabMenu(3);
    for (float tilt : {0.0f, 40.0f}) {
        rotationX = tilt;
        onLabDisplay();
        onLabDisplay();  // the light after the turn, as the second frame has it
        drawOutside();
        const Vec3 corner = {50, 22, -405};
        int x, y;
        paneOf(corner, x, y);
        const int red = redOnly(x, y, 2);
        // On the red bar, the hatching's white stripes are what reads.
        const int white = redOnly(x, y, 2, clippedWhite);
        if (tilt > 0) {
            EXPECT_GT(red, 0) << "the tilted bar's clipped corner";
            EXPECT_GT(white, 0) << "its white stripes, seen on the red bar";
            EXPECT_LT(red + white, 25) << "and the bar's own colour between them";
        } else {
            EXPECT_EQ(0, red) << "the bar at rest: nothing there";
            EXPECT_EQ(0, white);
        }
    }
}

// Scene 1's box, glOrtho(-100, 100, 100, -100, -200, 200): eye z from 200 to
// -200, its corners 245 from its centre, the eye's origin. The nucleus (radius
// 10) moved to z = -205 by its chain's first call lies half beyond the far
// plane. The red shows where the observer stands: far off behind the far
// plane (2 radii), just behind it (0.9 radii, z = -220.5, outside the box but
// within its sphere) and inside the box (0.61 radii, z = 149.5, looking down
// -z at it). With the nucleus at -100, inside, nothing is red from anywhere.
TEST_F(Outside, WhatLiesBeyondIsRedFromNearTheVolumeAndFromInsideIt) {
    onLabMenu(1);
    labKey(' ', false);
    onLabDisplay();
    const Observer observers[] = {{180, 0, 2.0f}, {180, 0, 0.9f}, {0, 0, 0.61f}};
    for (const Observer& observer : observers) {
        lab.outside.observer = observer;
        EXPECT_EQ(0, harness::outsidePixelsOf(clippedRed)) << observer.azimuth << ", " << observer.distance;
    }
    harness::onPage("T>>-205E");  // the nucleus's glTranslatef(0, 0, -205)
    ASSERT_FLOAT_EQ(-205.0f, lab.notes.shown.objects[0].modelview[14]);
    for (const Observer& observer : observers) {
        lab.outside.observer = observer;
        EXPECT_GT(harness::outsidePixelsOf(clippedRed), 20) << observer.azimuth << ", " << observer.distance;
    }
}

TEST_F(Outside, TheObserverChangesNothingButItself) {
    onLabMenu(5);
    onLabDisplay();
    labKey(' ', false);
    onLabDisplay();
    const FrameNotes before = lab.notes.shown;
    const float earth = earthAngle, moon = moonAngle;
    drawOutside();
    const unsigned long long first = harness::frameHash();
    glutSetWindow(lab.panes.outside);
    onOutsideMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    onOutsideMotion(160, 130);
    onOutsideMouse(GLUT_LEFT_BUTTON, GLUT_UP, 160, 130);
    onOutsideMouse(3, GLUT_DOWN, 100, 100);  // the wheel: nearer
    labKey('+', false);
    glutSetWindow(lab.panes.scene);
    const Observer turned = lab.outside.observer;
    EXPECT_NE(defaultObserver().azimuth, turned.azimuth);
    EXPECT_NE(defaultObserver().elevation, turned.elevation);
    EXPECT_LT(turned.distance, defaultObserver().distance);
    drawOutside();
    EXPECT_NE(first, harness::frameHash()) << "the outside view turned";
    EXPECT_EQ(0, std::memcmp(&before, &lab.notes.shown, sizeof before)) << "the notes as they were";
    EXPECT_EQ(earth, earthAngle);
    EXPECT_EQ(moon, moonAngle);
    onLabDisplay();
    EXPECT_EQ(0, std::memcmp(&before, &lab.notes.shown, sizeof before)) << "and the scene's frame";
    // + over the page sizes the page, not the observer.
    labKey('+', false);
    EXPECT_EQ(turned.distance, lab.outside.observer.distance);
    glutSetWindow(lab.panes.outside);
    labSpecialKey(GLUT_KEY_HOME, false, 0, 0);
    glutSetWindow(lab.panes.scene);
    EXPECT_EQ(defaultObserver().azimuth, lab.outside.observer.azimuth);
    EXPECT_EQ(defaultObserver().distance, lab.outside.observer.distance);
    drawOutside();
    EXPECT_EQ(first, harness::frameHash()) << "Home: as at first";
}

// The matrix the grid of scene 7 is drawn under in the outside view, all of it.
std::vector<float> gridUnderObserver() {
    const std::vector<harness::GlCall> calls = harness::recordCalls(drawOutside);
    for (const harness::GlCall& call : calls)
        if (call.kind == harness::GlCall::Begin && call.mode == GL_LINES) {
            float m[16];
            multiplyMatrices(call.projection, call.modelview, m);
            return std::vector<float>(m, m + 16);
        }
    return {};
}

TEST_F(Outside, SceneSevensWorldStaysPutAsItsCameraWalks) {
    onLabMenu(7);
    onLabDisplay();
    ASSERT_TRUE(lab.outside.worldSpace);
    const std::vector<float> before = gridUnderObserver();
    for (int k = 0; k < 10; ++k) onLabSpecialKey(GLUT_KEY_UP, 0, 0);
    onLabSpecialKey(GLUT_KEY_LEFT, 0, 0);
    onLabDisplay();
    const std::vector<float> walked = gridUnderObserver();
    ASSERT_EQ(16u, walked.size());
    for (int e = 0; e < 16; ++e)
        EXPECT_NEAR(before[size_t(e)], walked[size_t(e)], 2e-4 * (1 + std::fabs(before[size_t(e)])))
            << "in the world the grid does not move, element " << e;
    // In the camera's eye space it moves with the walk.
    labKey('w', false);
    EXPECT_FALSE(lab.outside.worldSpace);
    const std::vector<float> eye = gridUnderObserver();
    double moved = 0;
    for (int e = 0; e < 16; ++e) moved += std::fabs(eye[size_t(e)] - walked[size_t(e)]);
    EXPECT_GT(moved, 1e-2);
}

}  // namespace

namespace {

// Pixels of exactly that colour in the whole outside pane.
int pixelsOfColour(const unsigned char* colour) {
    glutSetWindow(lab.panes.outside);
    const int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    glutSetWindow(lab.panes.scene);
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) count += redOnly(x, y, 0, colour);
    return count;
}

// The moon's origin followed: a dot where its centre lies, seen through
// whatever is in front, its line of sight from the eye; beyond the far
// plane (earth angle 105, moon angle 315), the far face outlined as well.
TEST_F(Outside, ThePointFollowedIsMarkedWithTheFaceThatClipsIt) {
    onLabMenu(5);
    lab.outside.observer = {90, 0, 2.6f};
    onLabDisplay();
    drawOutside();
    EXPECT_EQ(0, pixelsOfColour(followedColour)) << "nothing selected, nothing followed";
    for (int k = 0; k < 3; ++k) labKey('\t', false);
    int marked[2] = {0, 0};
    int at = 0;
    for (const auto& c : {std::make_pair(105.0f, 315.0f), std::make_pair(90.0f, 270.0f)}) {
        earthAngle = c.first;
        moonAngle = c.second;
        onLabDisplay();
        const ObjectNote* moon = &lab.notes.shown.objects[2];
        ASSERT_STREQ("Луна", moon->object->label);
        drawOutside();
        const Vec3 centre = {moon->modelview[12], moon->modelview[13], moon->modelview[14]};
        int x, y;
        paneOf(centre, x, y);
        EXPECT_GT(redOnly(x, y, 2, followedColour), 4) << "the dot at the moon's centre";
        marked[at++] = pixelsOfColour(followedColour);
    }
    // The far face's outline: its four edges across the pane.
    EXPECT_GT(marked[0], marked[1] + 200) << "beyond the far plane, the far face outlined";
}



// Scene 5 paused at frame 20: the sun hides all of the moon from the eye,
// and the outside view outlines it; at frame 0 every object shows, and
// nothing is outlined.
TEST_F(Outside, WhatTheEyeCannotSeeBehindAnotherObjectIsOutlined) {
    onLabMenu(5);
    lab.outside.observer = {90, 0, 2.6f};
    labKey(' ', false);
    onLabDisplay();
    drawOutside();
    EXPECT_EQ(0, pixelsOfColour(hiddenColour)) << "frame 0: all in sight";
    for (int k = 0; k < 20; ++k) labKey('n', false), onLabDisplay();
    ASSERT_EQ(20, lab.notes.shown.frame);
    drawOutside();
    const ObjectNote* moon = harness::noteNamed("Луна");
    ASSERT_NE(nullptr, moon);
    int x, y;
    const Vec3 centre = {moon->modelview[12], moon->modelview[13], moon->modelview[14]};
    paneOf(centre, x, y);
    EXPECT_GT(redOnly(x, y, 4, hiddenColour), 0) << "the moon's edges dotted";
    EXPECT_GT(pixelsOfColour(hiddenColour), 20);
    EXPECT_TRUE(harness::glErrors().empty());
}

}  // namespace
