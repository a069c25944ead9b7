// The two lighting presets, read back with glGet.

#include <gtest/gtest.h>

#include <array>

#include "app/lighting.h"
#include "platform/glHeaders.h"
#include "tests/glHarness.h"

namespace {

using Rgba = std::array<float, 4>;

// Reads a four-component parameter of light 0. The callers ask for just the ambient and diffuse
// colours and the position; a scalar parameter would fill one float and leave the rest of v
// uninitialised. GL_POSITION comes back in eye coordinates, as GL stored it when the light was
// placed.
Rgba light0(GLenum parameter) {
    Rgba v;
    glGetLightfv(GL_LIGHT0, parameter, v.data());
    return v;
}

Rgba modelAmbient() {
    Rgba v;
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, v.data());
    return v;
}

// Holds one value, so name must be a state that GL returns as a single integer.
GLint integer(GLenum name) {
    GLint v;
    glGetIntegerv(name, &v);
    return v;
}

using Lighting = harness::ViewerTest;

TEST_F(Lighting, DirectionalPresetSetsEverythingInOneGo) {
    configureLighting(true);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_EQ((Rgba{0.45f, 0.45f, 0.45f, 1}), modelAmbient());
    EXPECT_EQ((Rgba{0.25f, 0.25f, 0.25f, 1}), light0(GL_AMBIENT));
    EXPECT_EQ((Rgba{0.25f, 0.25f, 0.25f, 1}), light0(GL_DIFFUSE));
    // The w of 0 makes this a direction. The exact match also needs an identity modelview when the
    // preset runs, since GL transforms the position as it is set.
    EXPECT_EQ((Rgba{-50, 25, 250, 0}), light0(GL_POSITION));
    EXPECT_EQ(GL_FRONT, integer(GL_COLOR_MATERIAL_FACE));
    EXPECT_EQ(GL_AMBIENT_AND_DIFFUSE, integer(GL_COLOR_MATERIAL_PARAMETER));
    EXPECT_TRUE(harness::glErrors().empty());
}

TEST_F(Lighting, SolarPresetLeavesLightZerosAmbientAlone) {
    configureSolarLighting(true);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    EXPECT_EQ((Rgba{0.2f, 0.2f, 0.2f, 1}), modelAmbient());
    EXPECT_EQ((Rgba{0, 0, 0, 1}), light0(GL_AMBIENT)) << "a new context's value";
    EXPECT_EQ((Rgba{0.8f, 0.8f, 0.8f, 1}), light0(GL_DIFFUSE));
    EXPECT_EQ((Rgba{0, 0, 0, 1}), light0(GL_POSITION));
    EXPECT_EQ(GL_AMBIENT_AND_DIFFUSE, integer(GL_COLOR_MATERIAL_PARAMETER));

    // The directional preset writes an ambient of 0.25 first, so a solar preset that set this
    // value, even to GL's default of 0, would show here.
    configureLighting(true);
    configureSolarLighting(true);
    EXPECT_EQ((Rgba{0.25f, 0.25f, 0.25f, 1}), light0(GL_AMBIENT))
        << "kept from the directional preset";
}

TEST_F(Lighting, OffSwitchesLightingOffAndNothingElse) {
    for (void (*preset)(bool) : {configureLighting, configureSolarLighting}) {
        // Both rounds start from the directional values, which differ from the solar ones (0.45
        // against 0.2, 0.25 against 0.8), so an off call that wrote its own colours would fail
        // below.
        configureLighting(true);
        preset(false);
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
        EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
        EXPECT_EQ((Rgba{0.45f, 0.45f, 0.45f, 1}), modelAmbient());
        EXPECT_EQ((Rgba{0.25f, 0.25f, 0.25f, 1}), light0(GL_DIFFUSE));
    }
}

TEST_F(Lighting, LightPositionGoesThroughTheCurrentModelviewMatrix) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90, 0, 1, 0);  // x goes to -z, z to x
    configureLighting(true);
    // The quarter turn maps (x, y, z) to (z, y, -x), so (-50, 25, 250) is stored as (250, 25, 50).
    const Rgba p = light0(GL_POSITION);
    EXPECT_NEAR(250, p[0], 1e-3);
    EXPECT_NEAR(25, p[1], 1e-3);
    EXPECT_NEAR(50, p[2], 1e-3);
    EXPECT_EQ(0, p[3]);
    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(GL_MODELVIEW, mode) << "no preset selects a matrix";
    glLoadIdentity();
}

}  // namespace
