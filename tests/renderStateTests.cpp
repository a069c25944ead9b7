// Every frame of every scene at every window size: no GL error, and the render
// state the scenes share is as the frame found it.

#include <gtest/gtest.h>

#include <cmath>

#include "app/sceneState.h"
#include "app/shell.h"
#include "platform/glHeaders.h"
#include "tests/glHarness.h"

namespace {

using RenderState = harness::ViewerTest;

TEST_F(RenderState, NoSceneRaisesAnErrorOrLeavesSharedStateChangedAtAnySize) {
    const struct {
        int width, height;
    } sizes[] = {{300, 300}, {600, 300}, {300, 600}, {1, 1}, {0, 0}, {0, 300}, {300, 0}, {1, 2000}};
    for (int scene = 1; scene <= 7; ++scene) {
        for (const auto& size : sizes) {
            onReshape(size.width, size.height);
            onMenu(scene);
            for (float e : harness::projectionMatrix())
                EXPECT_TRUE(std::isfinite(e))
                    << "scene " << scene << " at " << size.width << " x " << size.height;
            for (int frame = 0; frame < 3; ++frame) {
                const harness::RenderState before = harness::renderState();
                onDisplay();
                const harness::RenderState after = harness::renderState();
                const std::vector<GLenum> errors = harness::glErrors();
                EXPECT_TRUE(errors.empty())
                    << "scene " << scene << " at " << size.width << " x " << size.height
                    << ": error 0x" << std::hex << (errors.empty() ? 0 : errors[0]);
                EXPECT_TRUE(before == after)
                    << "scene " << scene << " at " << size.width << " x " << size.height;
                EXPECT_EQ(GL_MODELVIEW, after.matrixMode);
                EXPECT_EQ(1, after.modelviewDepth);
                EXPECT_EQ(1, after.projectionDepth);
            }
            // A resize in the middle of a scene, as the window system may send.
            onReshape(size.height, size.width);
            onDisplay();
            EXPECT_TRUE(harness::glErrors().empty()) << "scene " << scene << " after a resize";
        }
    }
    // The scenes that keep to the identity modelview matrix do so.
    for (int scene : {5, 6, 7}) {
        onReshape(300, 300);
        onMenu(scene);
        onDisplay();
        EXPECT_EQ(std::vector<float>({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
                  harness::modelviewMatrix())
            << "scene " << scene;
    }
}

}  // namespace
