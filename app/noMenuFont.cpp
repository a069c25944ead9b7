// Built without the program's own menu font: the toolkit's menu has Latin-1
// glyphs only, so the menu shows the transliterated labels.

#include "app/menuFont.h"

bool menuFontServesMenu() {
    return false;
}
