// Where each scene puts its objects away from the start pose: view angles
// about both axes, animation angles other than 0, a camera walked and turned.
// The expected placements are composed here in double precision from the
// design's own steps, one rotation and translation at a time.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/shell.h"
#include "platform/glHeaders.h"
#include "scenes/atomScenes.h"
#include "scenes/solarSystem.h"
#include "scenes/sphereWorld.h"
#include "scenes/torusScene.h"
#include "scenes/viewAngles.h"
#include "tests/affine.h"
#include "tests/glHarness.h"

namespace {

using Placements = harness::ViewerTest;

// The modelview matrices of the primitives begun while draw ran.
std::vector<harness::GlCall> begins(void (*draw)()) {
    // Keeps the begins in the order they were drawn, so tests can take rings[0] as the first ring
    // and primitives[0] as the first primitive. The counts the tests expect rely on spheres not
    // showing up here: an atom frame yields 3 begins beside its 4 spheres.
    std::vector<harness::GlCall> found;
    for (harness::GlCall& call : harness::recordCalls(draw))
        if (call.kind == harness::GlCall::Begin) found.push_back(call);
    return found;
}

TEST_F(Placements, AtomElectronsFollowViewAnglesAndTheirOwnAngle) {
    const struct {
        int scene;
        float x, y, angle;
    } cases[] = {{1, 30, -45, 130}, {1, 0, 70, 250}, {1, -60, 0, 40},
                 {4, 25, 110, 300}, {4, -90, 0, 10}, {4, 0, -35, 200}};
    for (const auto& c : cases) {
        const std::string what = "scene " + std::to_string(c.scene) + " at (" +
                                 std::to_string(c.x) + ", " + std::to_string(c.y) + "), angle " +
                                 std::to_string(c.angle);
        // The scene is chosen before the angles are written, so the case's own values are in force
        // when onDisplay draws.
        onMenu(c.scene);
        rotationX = c.x;
        rotationY = c.y;
        (c.scene == 1 ? atomAngle : perspectiveAtomAngle) = c.angle;
        const Affine mModel =
            translation(0, 0, c.scene == 1 ? -100 : -250) * turnX(c.x) * turnY(c.y);
        // The second and third rings are the first one tilted by 120 degrees either way about Z,
        // inside the already turned model.
        const Affine mRing2 = mModel * turnZ(120), mRing3 = mModel * turnZ(-120);
        // The nucleus, then one electron per ring, in drawing order. At angle 0 the start offsets
        // and the 90 degree phases put the electrons at (90, 0, 0), (0, 0, 70) and (-60, 0, 0) in
        // their own ring's axes, so a lost phase or a swapped radius moves a sphere.
        const Affine expected[4] = {
            mModel,
            mModel * turnY(c.angle) * translation(90, 0, 0),
            mRing2 * turnY(c.angle + 90) * translation(-70, 0, 0),
            mRing3 * turnY(c.angle - 90) * translation(0, 0, 60),
        };
        // Spheres are recorded apart from the begins; clearing first makes the count of 4 stand
        // for this frame alone.
        harness::clearRecords();
        const std::vector<harness::GlCall> rings = begins(onDisplay);
        // Stops here on a wrong count, since the loop below indexes the records directly.
        ASSERT_EQ(4u, harness::sphereCalls().size()) << what;
        for (int k = 0; k < 4; ++k)
            expectPoint(expected[k], harness::sphereCalls()[size_t(k)].centre, 1e-3,
                        what + ", sphere " + std::to_string(k));
        ASSERT_EQ(3u, rings.size()) << what;
        expectMatrix(mModel, rings[0].modelview, 1e-4, what + ", ring 1");
        expectMatrix(mRing2, rings[1].modelview, 1e-4, what + ", ring 2");
        expectMatrix(mRing3, rings[2].modelview, 1e-4, what + ", ring 3");
    }
}

// Each placement is built on the one before it, so an error in the earth's step also shows in the
// moon. With tilt 0, earth 45 and moon 180 the earth is at (74.25, 0, -374.25), and the moon,
// turned back towards the sun, is 75 from it at (53.03, 0, -353.03).
TEST_F(Placements, MoonBuildsOnTheEarthAndTheEarthOnTheTiltedSun) {
    const struct {
        float x, y, earth, moon;
    } cases[] = {{35, 60, 125, 285}, {-80, 0, 250, 30}, {0, -120, 45, 180}};
    onMenu(5);
    for (const auto& c : cases) {
        const std::string what = "tilt " + std::to_string(c.x) + ", earth " +
                                 std::to_string(c.earth) + ", moon " + std::to_string(c.moon);
        rotationX = c.x;
        rotationY = c.y;  // read by no part of this scene
        earthAngle = c.earth;
        moonAngle = c.moon;
        const Affine mSun = translation(0, 0, -300);
        const Affine mTilted = mSun * turnX(c.x);
        const Affine mEarth = mTilted * turnY(c.earth) * translation(105, 0, 0);
        const Affine mMoon = mEarth * turnY(c.moon) * translation(30, 0, 0);
        harness::clearRecords();
        const std::vector<harness::GlCall> rings = begins(onDisplay);
        ASSERT_EQ(3u, harness::sphereCalls().size()) << what;
        // The tilt turns the sun about its own centre, so its expected place is the same in every
        // case.
        expectPoint(mSun, harness::sphereCalls()[0].centre, 1e-3, what + ", sun");
        expectPoint(mEarth, harness::sphereCalls()[1].centre, 1e-3, what + ", earth");
        expectPoint(mMoon, harness::sphereCalls()[2].centre, 1e-3, what + ", moon");
        ASSERT_EQ(2u, rings.size()) << what;
        expectMatrix(mTilted, rings[0].modelview, 1e-4, what + ", the earth's ring");
        expectMatrix(mEarth, rings[1].modelview, 1e-4, what + ", the moon's ring");
        GLfloat light[4];
        // OpenGL hands back the light's position in eye coordinates, as transformed by the
        // modelview matrix when it was set. It is therefore compared with the sun's translation
        // column, (0, 0, -300), whatever the tilt.
        glGetLightfv(GL_LIGHT0, GL_POSITION, light);
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(mSun.m[12 + r], light[r], 1e-3) << what << ", light 0 at the sun";
    }
}

// The cases with both angles non-zero, such as (20, -35), are the ones that tell X-then-Y from the
// opposite order; with one angle at 0 both orders give the same matrix.
TEST_F(Placements, BarTurnsAboutXThenY) {
    const struct {
        int scene;
        float x, y;
    } cases[] = {{2, 20, -35}, {2, -70, 0}, {2, 0, 150}, {3, 15, 40}, {3, 0, -25}, {3, -10, 0}};
    for (const auto& c : cases) {
        const std::string what = "scene " + std::to_string(c.scene) + " at (" +
                                 std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
        onMenu(c.scene);
        rotationX = c.x;
        rotationY = c.y;
        const Affine expected =
            translation(0, 0, c.scene == 3 ? -300 : 0) * turnX(c.x) * turnY(c.y);
        const std::vector<harness::GlCall> groups = begins(onDisplay);
        // The bar is drawn in two primitives, and both must carry the same matrix.
        ASSERT_EQ(2u, groups.size()) << what;
        for (const harness::GlCall& group : groups)
            expectMatrix(expected, group.modelview, 1e-4, what);
        // The frame leaves the bar's matrix for the next frame's light.
        expectMatrix(expected, harness::modelviewMatrix().data(), 1e-4, what + ", at the end");
    }
}

TEST_F(Placements, SphereWorldSeenFromAWalkedAndTurnedCamera) {
    onMenu(7);
    for (int k = 0; k < 5; ++k) onSpecialKey(GLUT_KEY_UP, 0, 0);
    for (int k = 0; k < 3; ++k) onSpecialKey(GLUT_KEY_LEFT, 0, 0);
    for (int k = 0; k < 4; ++k) onSpecialKey(GLUT_KEY_UP, 0, 0);
    onSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    // Five steps of 0.1 down -z, two net left turns of 0.1 radian, with four
    // steps taken after the third turn; then the view from there.
    const double heading = 0.3, x = -0.4 * std::sin(heading), z = -0.5 - 0.4 * std::cos(heading);
    // The last four steps went along heading 0.3, but the closing right turn leaves the camera
    // looking along 0.2, so position and view need different angles. The position comes to about
    // (-0.118, -0.882) in x and z.
    const double finalHeading = 0.2;
    // The inverse of the camera's placement: the position is taken away first, then the heading is
    // undone, converted to the degrees turnY takes.
    const Affine mView = turnY(-finalHeading * 180 / M_PI) * translation(-x, 0, -z);
    // Checked before any drawing, so a fault in the key handling is not mistaken for one in the
    // scene.
    EXPECT_NEAR(x, camera.origin[0], 1e-5);
    EXPECT_NEAR(z, camera.origin[2], 1e-5);

    for (float angle : {0.0f, 37.5f, 200.0f}) {
        const std::string what = "worldAngle " + std::to_string(angle);
        worldAngle = angle;
        harness::clearRecords();
        const std::vector<harness::GlCall> primitives = begins(onDisplay);
        // The 50 scattered spheres come first and the small orbiting one last, at index 50.
        ASSERT_EQ(51u, harness::sphereCalls().size());
        for (size_t i = 0; i < 50; ++i)
            expectPoint(mView * translation(spheres[i].origin[0], 0, spheres[i].origin[2]),
                        harness::sphereCalls()[i].centre, 1e-4,
                        what + ", sphere " + std::to_string(i));
        const Affine mGroup = mView * translation(0, 0, -2.5);
        // The small sphere circles the torus's centre against the torus's spin and at twice its
        // angle: at worldAngle 37.5 it stands at -75 degrees while the torus is at 37.5.
        expectPoint(mGroup * turnY(-2 * angle) * translation(1, 0, 0),
                    harness::sphereCalls()[50].centre, 1e-4, what + ", the small sphere");
        ASSERT_EQ(1u + 40u, primitives.size()) << "the grid and the torus's strips";
        expectMatrix(mView, primitives[0].modelview, 1e-5, what + ", the grid");
        for (size_t k = 1; k < primitives.size(); ++k)
            expectMatrix(mGroup * turnY(angle), primitives[k].modelview, 1e-5,
                         what + ", torus strip " + std::to_string(k));
    }
}

TEST_F(Placements, WireframeTorusVerticesTurnedByTheViewersOwnMatrix) {
    // Every vertex of every strip: ring i then ring i + 1 at each tube step j,
    // turned by the spin about Y and moved to z = -2.5; OpenGL's matrix stays
    // the identity.
    onMenu(6);
    for (float angle : {0.0f, 60.0f, 181.5f, 333.0f}) {
        torusAngle = angle;
        const Affine mTurn = translation(0, 0, -2.5) * turnY(angle);
        // Starts at -1 so that the first begin makes it strip 0; k counts the vertices within the
        // current strip.
        int strip = -1, k = 0;
        for (const harness::GlCall& call : harness::recordCalls(onDisplay)) {
            if (call.kind == harness::GlCall::Begin) {
                ++strip;
                k = 0;
                // A tolerance of 0, because the matrix must be exactly the identity: the turn
                // belongs in the vertices themselves.
                expectMatrix(identity(), call.modelview, 0, "the modelview matrix");
                continue;
            }
            if (call.kind != harness::GlCall::Vertex) continue;
            // Even k lies on ring strip and odd k on the next ring, while k / 2 in whole numbers
            // is the tube step. Strip 3, vertex 7 is thus ring 4, step 3: theta 36 degrees, phi 54
            // degrees. Strip 39 reaches ring 40, a full circle, which closes the torus onto ring
            // 0.
            const double theta = (strip + k % 2) * 2 * M_PI / 40, phi = (k / 2) * 2 * M_PI / 20;
            // The distance from the torus's axis, from 0.2 on the inside of the tube to 0.5 on the
            // outside.
            const double d = 0.35 + 0.15 * std::cos(phi);
            const Affine mVertex =
                mTurn * translation(std::cos(theta) * d, std::sin(theta) * d, 0.15 * std::sin(phi));
            expectPoint(mVertex, call.value, 1e-5,
                        "angle " + std::to_string(angle) + ", strip " + std::to_string(strip) +
                            ", vertex " + std::to_string(k));
            ++k;
        }
        // The last index counted from 0, so 40 strips were begun; this also fails if nothing was
        // drawn and the loop checked no vertex.
        EXPECT_EQ(39, strip);
    }
}

}  // namespace
