// The web layer's primitives as the driver makes them: polygons as
// triangles, outlined edge by edge in line mode, and lines with their
// stipple's distance along (platform/web/fixedFunction.h).

#include "platform/web/fixedFunction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/glHeaders.h"
#include "platform/web/webGl.h"

namespace fixedFunction {

namespace {

std::vector<Vertex> stippled;        // a stippled line's vertices, each with its distance along

// --- primitives -------------------------------------------------------------

// A triangle's three corners and which of its edges show in line mode.
struct Triangle {
    int corner[3];
    bool edge[3];  // edge k runs from corner k to corner k + 1
};

// Polygon primitives as the triangles the driver makes of them.
void triangulate(GLenum mode, int count, std::vector<Triangle>& triangles) {
    triangles.clear();
    const auto add = [&](int a, int b, int c, bool e0, bool e1, bool e2) {
        triangles.push_back({{a, b, c}, {e0, e1, e2}});
    };
    switch (mode) {
        case GL_TRIANGLES:
            for (int i = 0; i + 2 < count; i += 3) add(i, i + 1, i + 2, true, true, true);
            break;
        case GL_TRIANGLE_STRIP:
            for (int i = 0; i + 2 < count; ++i)
                add(i + (i & 1), i + 1 - (i & 1), i + 2, true, true, true);
            break;
        case GL_TRIANGLE_FAN:
            for (int i = 1; i + 1 < count; ++i) add(0, i, i + 1, true, true, true);
            break;
        case GL_QUADS:
            // Split along the diagonal from the second corner to the fourth,
            // which line mode leaves out.
            for (int i = 0; i + 3 < count; i += 4) {
                add(i, i + 1, i + 3, true, false, true);
                add(i + 1, i + 2, i + 3, true, true, false);
            }
            break;
        case GL_QUAD_STRIP:
            // Each quad split along the diagonal from its first corner to its last.
            for (int i = 0; i + 3 < count; i += 2) {
                add(i + 2, i, i + 3, true, false, true);
                add(i, i + 1, i + 3, true, true, false);
            }
            break;
        case GL_POLYGON:
            // A fan about the first corner, each triangle ending there; only
            // the polygon's own sides are edges.
            for (int i = 0; i + 2 < count; ++i)
                add(i + 1, i + 2, 0, true, i + 3 == count, i == 0);
            break;
        default: break;
    }
}

// Kept from primitive to primitive, so that a frame of small strips does
// not allocate for each.
struct PolygonScratch {
    std::vector<Triangle> triangles;
    std::vector<float> screen;  // each vertex's x and y after the divide by w
    std::vector<bool> visible;  // whether it lies in front of the eye (w > 0)
};
PolygonScratch scratch;
}  // namespace

void drawPolygons(GLenum mode) {
    Attributes& state = context->state;
    const bool filled = state.polygonMode[0] == GL_FILL && state.polygonMode[1] == GL_FILL;
    std::vector<Triangle>& triangles = scratch.triangles;
    triangulate(mode, int(vertices.size()), triangles);
    if (filled) {
        // Their triangles, corner for corner as the driver makes them.
        for (const Triangle& t : triangles)
            for (int k : t.corner) drawnOrder.push_back(k);
        return submit(GL_TRIANGLES, vertices, true);
    }
    // Line or point mode: each triangle culled here (WebGL does not cull
    // lines), then outlined from its third corner round to its second.
    float mvp[16];
    multiply(context->topProjection().m, context->topModelview().m, mvp);
    std::vector<float>& screen = scratch.screen;
    std::vector<bool>& visible = scratch.visible;
    screen.resize(vertices.size() * 2);
    visible.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float* p = vertices[i].position;
        float clip[4];
        for (int r = 0; r < 4; ++r)
            clip[r] = mvp[r] * p[0] + mvp[4 + r] * p[1] + mvp[8 + r] * p[2] + mvp[12 + r] * p[3];
        visible[i] = clip[3] > 0.0f;
        screen[i * 2] = clip[0] / clip[3];
        screen[i * 2 + 1] = clip[1] / clip[3];
    }
    GLenum webMode = GL_LINES;
    for (const Triangle& t : triangles) {
        const int a = t.corner[0], b = t.corner[1], c = t.corner[2];
        const float area = (screen[a * 2] - screen[c * 2]) * (screen[b * 2 + 1] - screen[c * 2 + 1]) -
                           (screen[a * 2 + 1] - screen[c * 2 + 1]) * (screen[b * 2] - screen[c * 2]);
        const bool front = (area > 0.0f) == (state.frontFace == GL_CCW);
        if (state.cullFace) {
            if (area == 0.0f || !(visible[a] && visible[b] && visible[c])) continue;
            if (state.cullMode == GL_FRONT_AND_BACK) continue;
            if (front == (state.cullMode == GL_FRONT)) continue;
        }
        const GLenum fillMode = state.polygonMode[front ? 0 : 1];
        if (fillMode == GL_POINT) {
            webMode = GL_POINTS;
            for (int k : t.corner) drawnOrder.push_back(k);
            continue;
        }
        const int order[3] = {2, 0, 1};  // the third edge first, as the driver outlines
        for (int e : order) {
            if (!t.edge[e]) continue;
            drawnOrder.push_back(t.corner[e]);
            drawnOrder.push_back(t.corner[(e + 1) % 3]);
        }
    }
    submit(webMode, vertices);
}

namespace {

// drawnOrder as each line's two ends in turn, of count vertices given to
// mode, as the driver draws a strip and a loop.
void lineOrder(GLenum mode, size_t count) {
    if (mode == GL_LINES) return inTurn(count, 2);
    for (size_t i = 1; i < count; ++i) {
        drawnOrder.push_back(int(i - 1));
        drawnOrder.push_back(int(i));
    }
    if (mode == GL_LINE_LOOP && count >= 2) {
        drawnOrder.push_back(int(count - 1));
        drawnOrder.push_back(0);
    }
}
}  // namespace

// Lines, with each vertex's distance along its line in pixels where they are
// stippled: the pattern starts again at each line of GL_LINES and runs on
// along a strip or loop (a loop closed by its first vertex once more).
void drawLines(GLenum mode) {
    Attributes& state = context->state;
    if (!state.lineStipple) {
        lineOrder(mode, vertices.size());
        return submit(GL_LINES, vertices);
    }
    stippled = vertices;
    if (mode == GL_LINE_LOOP && stippled.size() >= 2) {
        stippled.push_back(stippled.front());
        mode = GL_LINE_STRIP;
    }
    lineOrder(mode, stippled.size());
    float mvp[16];
    multiply(context->topProjection().m, context->topModelview().m, mvp);
    const auto window = [&mvp, &state](const Vertex& v, float& x, float& y) {
        float clip[4];
        for (int r = 0; r < 4; ++r)
            clip[r] = mvp[r] * v.position[0] + mvp[4 + r] * v.position[1] + mvp[8 + r] * v.position[2] +
                      mvp[12 + r] * v.position[3];
        const float w = clip[3] != 0.0f ? clip[3] : 1.0f;
        x = (clip[0] / w + 1.0f) * 0.5f * float(state.viewport[2]);
        y = (clip[1] / w + 1.0f) * 0.5f * float(state.viewport[3]);
    };
    float px = 0, py = 0, along = 0;
    for (size_t i = 0; i < stippled.size(); ++i) {
        float x, y;
        window(stippled[i], x, y);
        const bool starts = i == 0 || (mode == GL_LINES && i % 2 == 0);
        along = starts ? 0.0f : along + std::fmax(std::fabs(x - px), std::fabs(y - py));
        stippled[i].along = along;
        px = x;
        py = y;
    }
    submit(GL_LINES, stippled);
}

}  // namespace fixedFunction
