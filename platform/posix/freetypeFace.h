// The one FreeType face both text routines draw with: a sans-serif that has
// Cyrillic glyphs (DejaVu Sans on Debian), loaded once: on first use, or ahead
// on a thread of its own while the toolkit makes the menu.
//
// FreeType and fontconfig are opened then too, not when the program starts:
// every library loaded at start makes the GL driver's own loading in
// glutInit slower, and the text is first wanted only once the window exists.
//
// Where it works: systems with FreeType and fontconfig as shared libraries
// (Linux and other X11 systems). Known limit: without them, or without a face
// that covers Cyrillic, the face is null and the callers fall back to Latin
// letters.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

// The face, or null when none with Cyrillic could be loaded; where it is
// being opened ahead, once that is done.
FT_Face cyrillicFace();
// Begins loading the face on a thread of its own, so that it loads while the
// toolkit does something slower that does not need it (makes the menu's
// window); cyrillicFace() waits for it.
void openCyrillicFaceAhead();

// The FreeType calls the text routines make, from the library opened with
// the face: usable once cyrillicFace() has given a face.
FT_Error setPixelSizes(FT_Face face, FT_UInt width, FT_UInt height);
FT_Error loadChar(FT_Face face, FT_ULong code, FT_Int32 flags);
