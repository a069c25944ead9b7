// The one FreeType face both text routines draw with: a sans-serif that has
// Cyrillic glyphs (DejaVu Sans on Debian), loaded once, on first use.
//
// Where it works: systems with FreeType and fontconfig (Linux and other X11
// systems). Known limit: without a face that covers Cyrillic the result is
// null, and the callers fall back to Latin letters.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

// The face, or null when none with Cyrillic could be loaded.
FT_Face cyrillicFace();

