// The menu font, stand-in variant: built where the program cannot supply the
// toolkit's text routines (Windows, macOS) or when the build leaves the font
// out. The toolkit's menu has Latin-1 glyphs only, so the menu shows the
// transliterated labels.

#include "platform/menuFont.h"

bool menuFontServesMenu() {
    return false;
}

void openMenuFontAhead() {}
