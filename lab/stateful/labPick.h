// A click on the scene pane: the object in front there selected, and the
// point of it under the pointer followed through the pipeline on the page.
#pragma once

// A press of the left button on the scene pane, which is current, at (x, y)
// from its top left corner.
void sceneClick(int x, int y);
// --click, once the frame it picks from is drawn: said in one line where the
// pixel lies outside the pane or nothing is drawn there; false for outside.
bool clickAtStart();
