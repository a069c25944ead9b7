// The lit torus mesh: the vertex stream in order, its figures, and the
// shading its normals give.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/glHeaders.h"
#include "scenes/litTorus.h"
#include "scenes/sphereWorld.h"
#include "tests/glHarness.h"

namespace {

using LitTorus = harness::ViewerTest;

struct Vertex {
    float s, t, normal[3], position[3];
};
struct Strip {
    std::vector<Vertex> vertices;
};

// Parses the recorded calls, checking that every vertex comes as texture
// coordinate, normal, position.
std::vector<Strip> stripsOf(const std::vector<harness::GlCall>& calls) {
    std::vector<Strip> strips;
    Vertex pending{};
    int step = 0;  // 0 texture coordinate, 1 normal, 2 position
    for (const harness::GlCall& call : calls) {
        switch (call.kind) {
            case harness::GlCall::Begin:
                EXPECT_EQ(GLenum(GL_TRIANGLE_STRIP), call.mode);
                strips.emplace_back();
                break;
            case harness::GlCall::End: EXPECT_EQ(0, step); break;
            case harness::GlCall::TexCoord:
                EXPECT_EQ(0, step);
                pending.s = call.value[0];
                pending.t = call.value[1];
                step = 1;
                break;
            case harness::GlCall::Normal:
                EXPECT_EQ(1, step);
                for (int c = 0; c < 3; ++c) pending.normal[c] = call.value[c];
                step = 2;
                break;
            case harness::GlCall::Vertex:
                EXPECT_EQ(2, step);
                for (int c = 0; c < 3; ++c) pending.position[c] = call.value[c];
                strips.back().vertices.push_back(pending);
                step = 0;
                break;
            case harness::GlCall::Colour:
            case harness::GlCall::Other: ADD_FAILURE() << "the mesh sets no colour: " << call.text;
        }
    }
    return strips;
}

TEST_F(LitTorus, SphereWorldsTorusHasFortyStripsOfFortyTwoVertices) {
    const auto strips = stripsOf(harness::recordCalls([] { drawLitTorus(0.35f, 0.15f, 40, 20); }));
    ASSERT_EQ(40u, strips.size());
    for (const Strip& strip : strips) ASSERT_EQ(42u, strip.vertices.size());

    const Vertex& first = strips[0].vertices[0];
    EXPECT_FLOAT_EQ(0.5f, first.position[0]);
    EXPECT_EQ(0.0f, first.position[1]);
    EXPECT_EQ(0.0f, first.position[2]);
    EXPECT_EQ(1.0f, first.normal[0]);
    EXPECT_EQ(0.0f, first.normal[1]);
    EXPECT_EQ(0.0f, first.normal[2]);
    EXPECT_EQ(0.0f, first.s);
    EXPECT_EQ(0.0f, first.t);

    for (size_t i = 0; i < strips.size(); ++i) {
        for (size_t k = 0; k < 42; ++k) {
            const Vertex& v = strips[i].vertices[k];
            const size_t ring = i + k % 2, j = k / 2;
            EXPECT_EQ(float(double(ring) / 40), v.s);
            EXPECT_EQ(float(double(j) / 20), v.t);
            // On the torus: (|xy| - R)^2 + z^2 = r^2; the normal points from
            // the tube's centre circle to the vertex, at unit length.
            const double rho = std::hypot(v.position[0], v.position[1]);
            EXPECT_NEAR(0.15 * 0.15, (rho - 0.35) * (rho - 0.35) + v.position[2] * v.position[2],
                        1e-6);
            const double cx = v.position[0] * 0.35 / rho, cy = v.position[1] * 0.35 / rho;
            EXPECT_NEAR((v.position[0] - cx) / 0.15, v.normal[0], 1e-5);
            EXPECT_NEAR((v.position[1] - cy) / 0.15, v.normal[1], 1e-5);
            EXPECT_NEAR(v.position[2] / 0.15, v.normal[2], 1e-5);
            EXPECT_NEAR(1.0,
                        std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] +
                                  v.normal[2] * v.normal[2]),
                        1e-6);
        }
    }
    // The seams repeat the first positions with coordinate 1.
    const Vertex& lastRing = strips[39].vertices[1];
    EXPECT_EQ(1.0f, lastRing.s);
    EXPECT_NEAR(0.5f, lastRing.position[0], 1e-6);
    EXPECT_NEAR(0.0f, lastRing.position[1], 1e-6);
    EXPECT_EQ(1.0f, strips[0].vertices[41].t);
}

TEST_F(LitTorus, FeedsBackSixteenHundredTrianglesFacingOutwards) {
    resizeSphereWorld(300, 300);  // seen as in the sphere world, 2.5 ahead
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0, 0, -2.5f);
    glDisable(GL_CULL_FACE);
    const auto all = harness::captureFeedback(GL_3D, [] { drawLitTorus(0.35f, 0.15f, 40, 20); });
    glEnable(GL_CULL_FACE);
    const auto kept = harness::captureFeedback(GL_3D, [] { drawLitTorus(0.35f, 0.15f, 40, 20); });
    const auto centre = harness::captureFeedback(GL_3D, [] {
        glBegin(GL_POINTS);
        glVertex3f(0.35f, 0, 0);
        glEnd();
    });
    glPopMatrix();
    EXPECT_EQ(1600u, all.size());
    EXPECT_LT(kept.size(), all.size());
    EXPECT_GT(kept.size(), 600u);
    // Face-on, the triangles facing outwards towards the viewer are those in
    // front of the plane of the tube's centre circle.
    ASSERT_EQ(1u, centre.size());
    for (const auto& p : kept) {
        float z = 0;
        for (const auto& v : p.vertices) z += v.z / p.vertices.size();
        EXPECT_LE(z, centre[0].vertices[0].z + 1e-6f);
    }
}

TEST_F(LitTorus, DegenerateCountsSendNoVertex) {
    const struct {
        int numMajor, numMinor;
        int strips;
    } cases[] = {{0, 20, 0}, {-3, 20, 0}, {40, 0, 40}, {40, -2, 40}, {0, 0, 0}};
    for (const auto& c : cases) {
        int begins = 0, others = 0;
        static int major, minor;
        major = c.numMajor;
        minor = c.numMinor;
        for (const auto& call :
             harness::recordCalls([] { drawLitTorus(0.35f, 0.15f, major, minor); })) {
            if (call.kind == harness::GlCall::Begin) {
                ++begins;
            } else if (call.kind != harness::GlCall::End) {
                ++others;
            }
        }
        EXPECT_EQ(c.strips, begins) << c.numMajor << ", " << c.numMinor;
        EXPECT_EQ(0, others) << c.numMajor << ", " << c.numMinor;
        EXPECT_TRUE(harness::glErrors().empty());
    }
}

TEST_F(LitTorus, LitColoursFollowTheNormals) {
    // A light straight from the viewer with diffuse 1 and no ambient: each
    // vertex's brightness is the z of its normal. Seen face-on through an
    // orthographic view of 150 pixels a unit, a vertex at distance rho from
    // the axis has cos phi = (rho - R) / r, so its normal's z is sqrt(1 - cos^2).
    glPushAttrib(GL_LIGHTING_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT | GL_VIEWPORT_BIT);
    glViewport(0, 0, 300, 300);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const GLfloat none[] = {0, 0, 0, 1}, white[] = {1, 1, 1, 1}, fromViewer[] = {0, 0, 1, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glLightfv(GL_LIGHT0, GL_AMBIENT, none);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_POSITION, fromViewer);
    glDisable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT, GL_AMBIENT, none);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const auto primitives =
        harness::captureFeedback(GL_3D_COLOR, [] { drawLitTorus(0.35f, 0.15f, 40, 20); });
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();

    int checked = 0;
    for (const auto& p : primitives)
        for (const auto& v : p.vertices) {
            const double rho = std::hypot(v.x - 150, v.y - 150) / 150;
            const double cosPhi = std::min(1.0, std::abs(rho - 0.35) / 0.15);
            EXPECT_NEAR(std::sqrt(1 - cosPhi * cosPhi), v.colour[0], 0.02) << "at rho " << rho;
            ++checked;
        }
    EXPECT_GT(checked, 1000);
}

}  // namespace
