// Text in the toolkit's scalable Roman stroke font, for the lab's panes where
// no FreeType face serves. The font has ASCII only: the few other characters
// the lab uses are drawn as their nearest ASCII, any other as '?'. The
// routines follow the page font's (pageFont.h).
#pragma once

#include "platform/pageFont.h"

PageFontMetrics strokeMetrics(int pixelSize);
float strokeTextWidth(const char* utf8, int length, int pixelSize);
int strokeDigitHeight(int pixelSize);
void beginStrokeText(int pixelSize);
void drawStrokeText(float x, float baselineY, const char* utf8, int length);
void endStrokeText();
