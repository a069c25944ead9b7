#include "tests/labHarness.h"
#include "app/shell.h"
#include <cstdio>
using Dump = harness::LabTest;
TEST_F(Dump, Layout) {
    onLabMenu(5);
    for (int k = 0; k < 3; ++k) onLabDisplay();
    layOutLabPage(500, 300);
    const PageLayout& l = labPageLayout();
    std::printf("size %d lh %d view %d %d %d %d content %d %d\n", l.pixelSize, l.metrics.lineHeight, l.viewX, l.viewY, l.viewWidth, l.viewHeight, l.contentWidth, l.contentHeight);
    for (int b = 0; b < l.count && b < 40; ++b) std::printf("%d cell %d: %d %d %d %d %s\n", l.boxes[b].line, l.boxes[b].cell, l.boxes[b].x, l.boxes[b].y, l.boxes[b].width, l.boxes[b].height, l.boxes[b].shown ? "shown" : "");
}
