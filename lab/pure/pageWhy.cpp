/*
 * Writes the blocks that explain one object: its point stage by stage, what the scene pane shows
 * of it, and a one-line summary of what keeps it from being seen whole. The numbers come ready
 * from followPoint and from the coverage in the options; the code here picks which of them deserve
 * a line and words them through LabText. An object's index serves both the notes and the coverage,
 * so the two must list objects in the same order.
 */
#include "lab/pure/pageWhy.h"

#include <cmath>
#include <string>

#include "lab/pure/coverage.h"
#include "lab/pure/numberText.h"
#include "lab/pure/pageLines.h"
#include "lab/pure/pointPath.h"

namespace {

// The clip test of the plane at each edge of the viewport.
const char* const edgeTests[4] = {"-w <= x", "x <= w", "-w <= y", "y <= w"};

}  // namespace

void addPointPath(Page& page, const ObjectNote& note, const FrameNotes& notes, int index,
                  const double* picked, bool full, const LabText& text) {
    PointPath path;
    const double origin[3] = {0.0, 0.0, 0.0};
    // With nothing picked, the path followed is that of the object's own origin.
    followPoint(note, picked != nullptr ? picked : origin, notes.projection, notes.viewport, path);
    addLine(page, PageLine::headingLine, true, index,
            picked != nullptr ? formatted(text.pickedPath, formatPoint(picked, 3, full).c_str())
                              : std::string(text.pointPath));
    addLine(page, PageLine::textLine, false, index,
            std::string("  ") + text.inObject + " " + formatPoint(path.object, 4, full));
    // Steps count from 0 but are shown from 1: afterStep[0] is the point after call 1.
    for (int s = 0; s < path.steps; ++s)
        addLine(page, PageLine::textLine, false, index,
                "  " + formatted(text.afterCall, s + 1) + ": " + formatPoint(path.afterStep[s], 4, full));
    addLine(page, PageLine::textLine, false, index,
            std::string("  ") + text.inEye + " " + formatPoint(path.eye, 4, full));
    addLine(page, PageLine::textLine, false, index,
            std::string("  ") + text.inClip + " " + formatPoint(path.clip, 4, full));
    // Entry for entry in the order of path.margin and text.planes; addCoverage indexes text.planes
    // by ClipPlane, so this order has to agree with that enum too.
    const char* const tests[6] = {"-w <= x", "x <= w", "-w <= y", "y <= w", "-w <= z", "z <= w"};
    std::string clippedBy;
    for (int plane = 0; plane < 6; ++plane) {
        const double margin = path.margin[plane];
        // A margin of exactly 0 holds, as the tests are <=. The sign is told by the word, so only
        // the magnitude is printed: -2.5 reads as failed by 2.5.
        addLine(page, PageLine::textLine, false, index,
                std::string("    ") + tests[plane] + " (" + text.planes[plane] + "): " +
                    (margin >= 0.0 ? text.held : text.failed) + " " +
                    formatNumber(std::fabs(margin), full));
        // The separator comes before each name, a space for the first and a comma after that, so
        // the list can be appended directly to text.clippedBy.
        if (margin < 0.0) clippedBy += std::string(clippedBy.empty() ? " " : ", ") + text.planes[plane];
    }
    addLine(page, PageLine::textLine, false, index,
            std::string("  ") + (path.inside ? text.insideVolume : text.clippedBy + clippedBy));
    // Normalized, window and pixel coordinates follow from the division by w, which gives no
    // meaningful position for a point behind the eye, so the path ends here.
    if (!path.inFront) {
        addLine(page, PageLine::textLine, false, index, std::string("  ") + text.behindEye);
        return;
    }
    addLine(page, PageLine::textLine, false, index,
            std::string("  ") + text.inNdc + " " + formatPoint(path.ndc, 3, full));
    addLine(page, PageLine::textLine, false, index,
            std::string("  ") + text.inWindow + " " + formatPoint(path.window, 3, full));
    addLine(page, PageLine::textLine, false, index,
            std::string("  ") + text.inPixel + " " + formatted("(%d, %d)", path.pixel[0], path.pixel[1]));
}

void addCoverage(Page& page, const FrameNotes& notes, int index, const PageOptions& options,
                 const LabText& text) {
    addLine(page, PageLine::headingLine, true, index, text.inScenePane);
    const FrameCoverage* measured = options.coverage;
    // The coverage may be absent or hold fewer objects than the page; this test must come before
    // objects[index] is read. The message then depends on whether the lab is paused.
    if (measured == nullptr || index >= measured->count) {
        addLine(page, PageLine::textLine, false, index,
                std::string("  ") + (options.paused ? text.notCounted : text.countedPaused));
        return;
    }
    const ObjectCoverage& object = measured->objects[index];
    const auto line = [&](const std::string& said) {
        addLine(page, PageLine::textLine, false, index, "  " + said);
    };
    if (object.covered > 0) {
        line(formatted(text.shownOf, object.shown, object.covered));
    } else {
        line(text.coversNothing);
    }
    for (int k = 0; k < measured->count; ++k)
        if (object.hiddenBy[k] > 0)
            line(formatted(text.hiddenBehind, labelOf(*notes.objects[k].object, options.script),
                           object.hiddenBy[k]));
    if (object.hiddenByUnnamed > 0) line(formatted(text.hiddenByUnnamed, object.hiddenByUnnamed));
    // Counts what named objects hide, without hiddenByUnnamed: the line about the outline needs
    // nothing shown and at least one named object in front.
    int behindOthers = 0;
    for (int k = 0; k < measured->count; ++k) behindOthers += object.hiddenBy[k];
    if (object.shown == 0 && behindOthers > 0) line(text.hiddenOutlined);
    if (object.cutByNear > 0)
        line(formatted(text.cutOffBy, text.planes[int(ClipPlane::near)], object.cutByNear));
    if (object.cutByFar > 0)
        line(formatted(text.cutOffBy, text.planes[int(ClipPlane::far)], object.cutByFar));
    if (object.cutByFarBehind > 0) line(formatted(text.cutBehind, object.cutByFarBehind));
    // One index serves Edge, text.edges and edgeTests, so all three keep the same order. An edge
    // whose percentage comes out as 0 gets no line.
    for (int e = 0; e < 4; ++e) {
        const int percent = percentBeyond(object, Edge(e));
        if (percent > 0) line(formatted(text.beyondEdge, text.edges[e], edgeTests[e], percent));
    }
    if (object.turnedAway > 0) line(formatted(text.turnedAway, object.turnedAway));
}

void addNotAllShown(Page& page, const FrameNotes& notes, int index, const PageOptions& options,
                    const LabText& text) {
    const FrameCoverage* measured = options.coverage;
    // Without a measurement this adds nothing, where addCoverage adds a line saying so.
    if (measured == nullptr || index >= measured->count) return;
    const ObjectCoverage& object = measured->objects[index];
    std::string reasons;
    const auto add = [&reasons](const std::string& reason) {
        reasons += (reasons.empty() ? " " : "; ") + reason;
    };
    for (int k = 0; k < measured->count; ++k)
        if (object.hiddenBy[k] > 0)
            add(formatted(text.behindShort, labelOf(*notes.objects[k].object, options.script)));
    if (object.cutByNear > 0) add(formatted(text.cutShort, text.planes[int(ClipPlane::near)]));
    // Both far counts are summed so that the far plane is named once; addCoverage gives each its
    // own line.
    if (object.cutByFar + object.cutByFarBehind > 0)
        add(formatted(text.cutShort, text.planes[int(ClipPlane::far)]));
    for (int e = 0; e < 4; ++e)
        if (object.beyondEdge[e] > 0) add(formatted(text.edgeShort, text.edges[e]));
    // No reasons, no line. Faces turned away and parts hidden by unnamed things are not among the
    // reasons gathered above, so they alone do not bring up this line.
    if (!reasons.empty())
        addLine(page, PageLine::textLine, false, index, std::string("  ") + text.notAllShown + reasons);
}
