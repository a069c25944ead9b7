/*
 * Prints the primitives that GL feedback returns for the bar at rotationY 90, for reading by eye;
 * no expectation checks them.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "app/sceneState.h"
#include "app/shell.h"
#include "scenes/barScenes.h"
#include "tests/glHarness.h"
TEST(Dbg, X) {
    harness::restartViewer();
    onMenu(2);
    rotationY = 90;
    const auto primitives = harness::captureFeedback(GL_3D, drawOrthoBar);
    for (const auto& p : primitives) {
        printf("token %x n=%zu:", p.token, p.vertices.size());
        // Feedback gives window coordinates: x and y in pixels, z as depth within 0 to 1, hence
        // its extra decimals.
        for (auto& v : p.vertices) printf(" (%.1f %.1f %.3f)", v.x, v.y, v.z);
        printf("\n");
    }
}
