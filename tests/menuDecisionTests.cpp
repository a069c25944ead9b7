// The decision to show Cyrillic menu labels, in a process of its own: until
// the toolkit has measured text through the program's own routines, the
// program must not claim that its font serves the menu, for where the
// toolkit never calls them (a toolkit linked with -Bsymbolic-functions, a
// static one, a DLL) that claim would put UTF-8 bytes into a Latin-1 menu.

#include <gtest/gtest.h>

#include "platform/glHeaders.h"
#include "platform/menuFont.h"
#include "tests/glHarness.h"

namespace {

using MenuDecision = harness::ViewerTest;

TEST_F(MenuDecision, OnlyAFontTheToolkitHasReachedServesTheMenu) {
    EXPECT_FALSE(menuFontServesMenu()) << "nothing has measured text through the program yet";
    EXPECT_FALSE(menuFontServesMenu()) << "asking twice changes nothing";
    // The toolkit measures each menu entry as it is added; here the test does.
    glutBitmapLength(GLUT_BITMAP_HELVETICA_18, reinterpret_cast<const unsigned char*>("Ж"));
    EXPECT_TRUE(menuFontServesMenu());
}

}  // namespace
