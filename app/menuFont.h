// The toolkit draws its pop-up menu itself with bitmap fonts that hold only
// Latin-1 glyphs, so Cyrillic labels would come out as mojibake. Where the
// toolkit's menu code calls glutBitmapString and glutBitmapLength through the
// dynamic linker (freeglut as Debian builds it), the program's own definitions
// of both take their place: they decode UTF-8 and draw with a real font.
#pragma once

// True once the toolkit has measured text through the program's definition
// and a font with Cyrillic glyphs has loaded. Ask after the menu entries are
// added: the toolkit measures each new entry as it is added. False where the
// toolkit's calls never reach the program (a toolkit linked with
// -Bsymbolic-functions, a static toolkit, a Windows DLL) or no font loaded.
bool menuFontServesMenu();
