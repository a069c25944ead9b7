// The page and the outside view drawn: the page composed from the frame's
// notes, laid out, scrolled and drawn; the outside view's observer, volume
// and the scene within it; and how often each follows the scene.
#pragma once

#include "lab/pure/labText.h"
#include "lab/pure/page.h"

// What the page shows now, in the script given: the selection, the value
// being typed, the last refusal.
PageOptions pageOptions(Script script);
// The page as p prints it, in the script given: every object, every argument
// that follows a variable naming it, as --chain reads them; nothing selected
// or typed, and no counts of what the picture shows.
PageOptions printOptions(Script script);
// The page shows the last scene frame's notes. Faster than a reader can
// follow (the sphere world draws some 200 frames a second) it catches up at
// most 30 times a second, and always shows the last frame once the scene stops.
void showNotes();
// The outside view follows like the page (it draws the scene twice, so in
// the sphere world it comes less often).
void showOutside();
// The outside pane, which is current, drawn now: the frame shown from the
// observer, the viewing volume, what lies outside it hatched, the eye.
void drawOutsideNow();
// The page composed and laid out for a pane of that size, scrolled to a
// call just selected.
void layOutPage(int width, int height);
// The page pane, which is current, drawn now.
void drawPageNow();
// The help pane, which is current, drawn now, laid out for its size.
void drawHelpNow();
// Scrolls by so many pixels, within what the last layout can show.
void scrollPage(int dx, int dy);
