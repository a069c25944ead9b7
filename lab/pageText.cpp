/*
 * Composes the page as plain text and announces it when it has changed, looking at most every 250
 * ms while the frames run and on each call while they are paused.
 */
#include "lab/pageText.h"

#include "lab/labExercises.h"
#include "lab/labPaneDrawing.h"
#include "lab/labState.h"
#include "lab/matrixNotes.h"
#include "lab/matrixPage.h"
#include "platform/glHeaders.h"
#include "platform/windowSystem.h"

std::string printedText() {
    // Composed apart from the pane's page, which stays as laid out for the pane.
    Page page;
    composePage(frameNotes, previousNotes, printOptions(printScript()), page);
    const std::string summary = exerciseSummary(printScript());
    return printedPage(page) + (summary.empty() ? "" : "\n" + summary);
}

void followPageText() {
    constexpr int runningEveryMs = 250;
    if (!pageTextWanted()) return;
    const int now = glutGet(GLUT_ELAPSED_TIME);
    if (!frames.paused && now - pageState.textAt < runningEveryMs) return;
    pageState.textAt = now;
    std::string text = printedText();
    if (text == pageState.text) return;
    // Stored before it is announced, so that the pointer passed on is into pageState and not into
    // a local.
    pageState.text = std::move(text);
    announcePageText(pageState.text.c_str());
}
