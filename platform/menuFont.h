// Cyrillic menu labels in a toolkit whose menu fonts hold Latin-1 only.
//
// The toolkit draws its pop-up menu itself with bitmap fonts of Latin-1
// glyphs, so Cyrillic labels would come out as mojibake. Where the toolkit's
// menu code calls glutBitmapString and glutBitmapLength through the dynamic
// linker (freeglut as Debian builds it), the program's own definitions of
// both take their place: they decode UTF-8 and draw with a real font.
//
// Two variants: posix/menuFontFreetype.cpp (Linux and other X11 systems) and
// menuFontNone.cpp (everywhere else, and builds that leave the font out).
// Where the toolkit's calls never reach the program (a toolkit linked with
// -Bsymbolic-functions, as Ubuntu builds its packages, a static toolkit, a
// Windows DLL) the menu falls back to the transliterated labels.
#pragma once

// True once the toolkit has measured text through the program's definition
// and a font with Cyrillic glyphs has loaded. Ask after the menu entries are
// added: the toolkit measures each new entry as it is added.
bool menuFontServesMenu();

// Begins loading the font while the toolkit makes the menu's window, which
// takes longer and does not need it: call just before glutCreateMenu. The
// toolkit's first measuring of an entry waits for it.
void openMenuFontAhead();
