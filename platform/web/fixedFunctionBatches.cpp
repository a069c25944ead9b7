// The web layer's vertices to WebGL: packed, and drawn at once where they
// share a state (platform/web/fixedFunction.h).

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

std::ptrdiff_t bufferBytes = 0, orderBufferBytes = 0;  // the room each has

// The program's attributes after the position, as Vertex holds them: where
// each lies in a Vertex and how many floats it has.
struct AttributeField {
    size_t offset;
    int size;
};
constexpr AttributeField attributeFields[] = {
    {offsetof(Vertex, normal), 3},
    {offsetof(Vertex, color), 4},
    {offsetof(Vertex, texCoord), 2},
    {offsetof(Vertex, along), 1},
};
constexpr int attributeCount = 1 + int(std::size(attributeFields));  // with the position, location 0

bool arrayOn[attributeCount] = {true};  // which attributes WebGL reads from the buffer
std::vector<float> packed;             // the vertices as the buffer gets them

const float* field(const Vertex& v, size_t offset) {
    return reinterpret_cast<const float*>(reinterpret_cast<const char*>(&v) + offset);
}

// Only what differs from vertex to vertex goes into the buffer, and of the
// position only x, y and z where every w is 1 (WebGL's own w then). An
// attribute the same for every vertex, or one the program does not read
// in this draw, is given once as a constant, with the first vertex's value:
// the program sees the same numbers. An unlit outline's vertex is then 12
// bytes, not 56. WebGL is told where each attribute lies in packed.
void packVertices(const std::vector<Vertex>& list, bool read[attributeCount - 1]) {
    bool varies[attributeCount - 1] = {};
    bool allW1 = true;
    const Vertex& first = list.front();
    for (const Vertex& v : list) {
        allW1 = allW1 && v.position[3] == 1.0f;
        for (int a = 0; a < attributeCount - 1; ++a) {
            const AttributeField& f = attributeFields[a];
            varies[a] = varies[a] || std::memcmp(field(v, f.offset), field(first, f.offset),
                                                 size_t(f.size) * sizeof(float)) != 0;
        }
    }
    const int positionSize = allW1 ? 3 : 4;
    int stride = positionSize;
    for (int a = 0; a < attributeCount - 1; ++a)
        if (read[a] && varies[a]) stride += attributeFields[a].size;
    packed.resize(list.size() * size_t(stride));
    float* out = packed.data();
    for (const Vertex& v : list) {
        out = std::copy_n(v.position, positionSize, out);
        for (int a = 0; a < attributeCount - 1; ++a)
            if (read[a] && varies[a])
                out = std::copy_n(field(v, attributeFields[a].offset), attributeFields[a].size, out);
    }
    const GLsizei bytes = GLsizei(stride * sizeof(float));
    emscripten_glVertexAttribPointer(0, positionSize, GL_FLOAT, GL_FALSE, bytes, nullptr);
    size_t offset = size_t(positionSize) * sizeof(float);
    for (int a = 0; a < attributeCount - 1; ++a) {
        const GLuint location = GLuint(a + 1);
        const bool on = read[a] && varies[a];
        if (on) {
            emscripten_glVertexAttribPointer(location, attributeFields[a].size, GL_FLOAT, GL_FALSE, bytes,
                                             reinterpret_cast<void*>(offset));
            offset += size_t(attributeFields[a].size) * sizeof(float);
        } else {
            float value[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            std::copy_n(field(first, attributeFields[a].offset), attributeFields[a].size, value);
            emscripten_glVertexAttrib4fv(location, value);
        }
        if (on != arrayOn[location]) {
            if (on) emscripten_glEnableVertexAttribArray(location);
            else emscripten_glDisableVertexAttribArray(location);
            arrayOn[location] = on;
        }
    }
}

// The vertices drawn as they stand, or where order is given, in that order.
void drawNow(GLenum mode, bool polygons, const std::vector<Vertex>& list,
             const std::vector<std::uint16_t>& order = {}) {
    Attributes& state = context->state;
    const bool lines = mode == GL_LINES;
    const bool textured = state.texturing && state.boundTexture != 0;
    const bool polygonStippled = polygons && state.polygonStipple;
    const bool lineStippled = lines && state.lineStipple;
    Program& p = useProgram((state.lighting ? lighting : 0u) | (textured ? texturing : 0u) |
                            (polygonStippled ? polygonStippling : 0u) |
                            (lineStippled ? lineStippling : 0u) | (state.depthClamp ? depthClamping : 0u));
    loadUniforms(p);
    send(p.pointSize, 1, 1, &state.pointSize);
    if (polygonStippled) {
        loadStipple();
        const float origin[2] = {float(windowRect[0]), float(windowRect[1])};
        send(p.windowOrigin, 2, 1, origin);
    }
    if (lineStippled) {
        float bits[16];
        for (int k = 0; k < 16; ++k) bits[k] = (state.stipplePattern >> k) & 1 ? 1.0f : 0.0f;
        send(p.linePattern, 1, 16, bits);
        const float factor = float(state.stippleFactor);
        send(p.lineFactor, 1, 1, &factor);
    }
    bool read[attributeCount - 1] = {
        state.lighting && state.light0.enabled,  // the normal
        true,                                    // the colour
        textured,                                // the texture coordinate
        lineStippled,                            // the distance along a stippled line
    };
    packVertices(list, read);
    fill(GL_ARRAY_BUFFER, bufferBytes, std::ptrdiff_t(packed.size() * sizeof(float)), packed.data());
    if (order.empty()) return emscripten_glDrawArrays(mode, 0, GLsizei(list.size()));
    fill(GL_ELEMENT_ARRAY_BUFFER, orderBufferBytes, std::ptrdiff_t(order.size() * sizeof order[0]),
         order.data());
    emscripten_glDrawElements(mode, GLsizei(order.size()), GL_UNSIGNED_SHORT, nullptr);
}

// Every primitive goes to WebGL as separate triangles, lines or points, each
// as the driver makes them of a strip, fan, loop or quad; those drawn one
// after another in the same state are drawn at once: a sphere's strips, each
// a glBegin and glEnd of its own, go to WebGL in one upload and one draw,
// where each WebGL call costs the page far more than a driver's. Each vertex
// goes once, and the order in which they are drawn beside it: an outlined
// strip's vertex begins up to six lines.
// What they are drawn in is kept with them; every function below that
// reaches WebGL itself draws them first, so WebGL's own state is still
// theirs when they are drawn.
constexpr size_t batchVertices = 65536;  // as many as a 16-bit order can name
struct Batch {
    bool pending = false;
    GLenum mode = GL_TRIANGLES;  // GL_TRIANGLES, GL_LINES or GL_POINTS: primitives that join
    bool polygons = false;       // of polygons (the polygon stipple applies)
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> order;  // the vertices in drawing order
    Attributes state;      // the attributes they are drawn with
    Matrix modelview;      // the matrices on the stacks' tops
    Matrix projection;
    int windowRect[4];     // the window they are drawn in
};
Batch batch;

bool sameMatrix(const Matrix& a, const Matrix& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0 && a.anglePreserving == b.anglePreserving;
}

// Byte for byte: a difference only in padding draws them apart, never together.
// The current colour, normal and texture coordinate are not compared: each
// vertex holds its own.
bool sameDrawState(GLenum mode, bool polygons) {
    if (batch.mode != mode || batch.polygons != polygons) return false;
    Attributes now;
    std::memcpy(&now, &context->state, sizeof now);
    std::memcpy(now.color, batch.state.color, sizeof now.color);
    std::memcpy(now.normal, batch.state.normal, sizeof now.normal);
    std::memcpy(now.texCoord, batch.state.texCoord, sizeof now.texCoord);
    return std::memcmp(&batch.state, &now, sizeof now) == 0 &&
           sameMatrix(batch.modelview, context->topModelview()) &&
           sameMatrix(batch.projection, context->topProjection()) &&
           std::memcmp(batch.windowRect, windowRect, sizeof windowRect) == 0;
}
}  // namespace

// The pending primitives drawn, in the state they were given in.
void flushBatch() {
    Attributes& state = context->state;
    if (!batch.pending) return;
    batch.pending = false;
    const Attributes now = state;
    const Matrix modelviewNow = context->topModelview();
    const Matrix projectionNow = context->topProjection();
    int rectNow[4];
    std::memcpy(rectNow, windowRect, sizeof rectNow);
    std::memcpy(&state, &batch.state, sizeof state);
    context->topModelview() = batch.modelview;
    context->topProjection() = batch.projection;
    std::memcpy(windowRect, batch.windowRect, sizeof windowRect);
    drawNow(batch.mode, batch.polygons, batch.vertices, batch.order);
    state = now;
    context->topModelview() = modelviewNow;
    context->topProjection() = projectionNow;
    std::memcpy(windowRect, rectNow, sizeof rectNow);
    batch.vertices.clear();
    batch.order.clear();
}

// drawnOrder as count vertices' order: each in turn, whole primitives only
// (a primitive's last line or triangle left short is not drawn, nor joined
// to the next primitive's first vertex).
void inTurn(size_t count, int perPrimitive) {
    drawnOrder.resize(count - count % size_t(perPrimitive));
    for (size_t i = 0; i < drawnOrder.size(); ++i) drawnOrder[i] = int(i);
}

// The primitive, as separate triangles, lines or points (mode) of list's
// vertices in drawnOrder, joins the batch.
void submit(GLenum mode, const std::vector<Vertex>& list, bool polygons) {
    Attributes& state = context->state;
    if (drawnOrder.empty()) return;
    if (list.size() > batchVertices) {  // more than an order can name: drawn alone, vertex by vertex
        flushBatch();
        std::vector<Vertex> inOrder;
        for (int k : drawnOrder) inOrder.push_back(list[size_t(k)]);
        return drawNow(mode, polygons, inOrder);
    }
    const bool joins = batch.pending && batch.vertices.size() + list.size() <= batchVertices &&
                       sameDrawState(mode, polygons);
    if (!joins) flushBatch();
    const size_t first = batch.vertices.size();
    batch.vertices.insert(batch.vertices.end(), list.begin(), list.end());
    for (int k : drawnOrder) batch.order.push_back(std::uint16_t(first + size_t(k)));
    if (joins) return;
    batch.pending = true;
    batch.mode = mode;
    batch.polygons = polygons;
    std::memcpy(&batch.state, &state, sizeof state);
    batch.modelview = context->topModelview();
    batch.projection = context->topProjection();
    std::memcpy(batch.windowRect, windowRect, sizeof windowRect);
}

}  // namespace fixedFunction
