// The help: every key and mouse action of the lab, in the page's language,
// shown by h, ? or F1 over the whole window and laid out to fit it. The key
// routines' tables are checked against these rows, so that no key goes
// without its line.
#pragma once

#include <string>
#include <vector>

#include "lab/pure/labText.h"
#include "platform/pageFont.h"

struct HelpRow {
    const char* keys[3];  // as shown, by script (Russian, transliterated, English); null in a heading
    const char* what[3];  // what they do, or a heading's title
    int codes[6];         // the key codes it explains (see specialKeyCode), 0 after the last
};

extern const HelpRow helpRows[];
extern const int helpRowCount;

struct HelpPiece {
    enum Kind { title, heading, keys, what } kind;
    std::string text;
    int x, y;  // its box's top left, pixels from the pane's top left
};

struct HelpLayout {
    int pixelSize;
    PageFontMetrics metrics;
    bool fits;  // every row within the pane (at the least size a pane too small may cut rows)
    std::vector<HelpPiece> pieces;
};

// The help for a pane of that size: the largest text that lets every row
// fit, in as few columns as that size allows.
void layoutHelp(Script script, int width, int height, HelpLayout& result);
void drawHelp(const HelpLayout& layout, int width, int height);
