/*
 * Composes the page as text afresh for each request, and announces it only when it differs from
 * the copy kept in lab.page.text.
 */
#include "lab/stateful/pageText.h"

#include "lab/pure/frameNotes.h"
#include "lab/pure/matrixPage.h"
#include "lab/stateful/labExercises.h"
#include "lab/stateful/labPaneDrawing.h"
#include "lab/stateful/labState.h"
#include "platform/glHeaders.h"
#include "platform/windowSystem.h"

std::string printedText() {
    // Composed apart from the pane's page, which stays as laid out for the pane.
    Page page;
    composePage(lab.notes.shown, lab.notes.previous, lab.edits, printOptions(printScript()), page);
    const std::string summary = exerciseSummary(printScript());
    return printedPage(page) + (summary.empty() ? "" : "\n" + summary);
}

void followPageText() {
    constexpr int runningEveryMs = 250;
    if (!pageTextWanted()) return;
    const int now = glutGet(GLUT_ELAPSED_TIME);
    // Paused, every call composes; running, a call 100 ms after the last composition returns here,
    // even if that one announced nothing.
    if (!lab.frames.paused && now - lab.page.textAt < runningEveryMs) return;
    lab.page.textAt = now;
    std::string text = printedText();
    if (text == lab.page.text) return;
    // Stored before announcing, since the move leaves text unspecified.
    lab.page.text = std::move(text);
    announcePageText(lab.page.text.c_str());
}
