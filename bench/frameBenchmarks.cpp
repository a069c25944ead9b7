// Cost of one frame of each scene, in the viewer and in the lab (with the
// lab's notes and its page of matrices, and the C++ allocations a frame
// makes, which should be none), and of the math the scenes run on the CPU.
// Run with scripts/bench, which gives the process a private X display. Compare
// figures within one run only: they are ratios, not promises about a machine.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/sceneState.h"
#include "app/shell.h"
#include "lab/pure/matrixPage.h"
#include "lab/pure/pageLayout.h"
#include "lab/pure/panes.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labShownFrame.h"
#include "lab/stateful/labState.h"
#include "lab/stateful/matrixNotes.h"
#include "lab/stateful/sceneCoverage.h"
#include "math/referenceFrame.h"
#include "math/vectorMath.h"
#include "platform/glHeaders.h"
#include "scenes/litTorus.h"
#include "scenes/torusScene.h"

namespace {

long long allocations = 0;  // operator new calls so far

}  // namespace

// Counts the C++ allocations; a benchmark process has no use for running on
// after memory runs out. (GCC takes the replacement pair, malloc inside new
// and free inside delete, for a mismatch once both are inlined.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    std::abort();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

void ignoreDisplay() {}

int viewerWindow = 0;  // the viewer's window, as main makes it

// The lab's window with the outside view, made once for every benchmark of it.
void makeLab() {
    static bool made = false;
    if (made) return;
    glutInitWindowSize(defaultSceneSize + defaultPageWidth, 2 * defaultSceneSize);
    LabOptions options;
    options.outside = 1;
    startLab(options);
    made = true;
}

// One frame of the lab's scene pane with its notes, the page pane drawn from
// them (the page composed, laid out and drawn) and the outside view, as after
// every frame of scenes 1 to 6.
void labFrame(benchmark::State& state) {
    makeLab();
    glutSetWindow(lab.panes.scene);
    LabOptions options;
    options.outside = 1;
    resetLab(options);
    onLabMenu(int(state.range(0)));
    onReshape(defaultSceneSize, defaultSceneSize);
    auto frame = [] {
        glutSetWindow(lab.panes.scene);
        onLabDisplay();
        glutSetWindow(lab.panes.page);
        onPageDisplay();
        glutSetWindow(lab.panes.outside);
        onOutsideDisplay();
    };
    frame();  // the first frame may set up what later ones reuse
    const long long before = allocations;
    long long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    glFinish();
    state.counters["allocations a frame"] = double(allocations - before) / double(frames);
    glutSetWindow(lab.panes.scene);
    stopNotes();
}
BENCHMARK(labFrame)->DenseRange(1, 7)->Unit(benchmark::kMicrosecond);

// What a paused frame adds: counting what the scene pane shows of each
// object, the frame drawn five or six times more with the stencil buffer
// and read back each time.
void coverageCount(benchmark::State& state) {
    makeLab();
    glutSetWindow(lab.panes.scene);
    LabOptions options;
    options.outside = 1;
    resetLab(options);
    onLabMenu(int(state.range(0)));
    onReshape(defaultSceneSize, defaultSceneSize);
    onLabDisplay();
    FrameCoverage coverage;
    for (auto _ : state) measureCoverage(frameShownCounted(), coverage);
    glFinish();
    if (!coverage.valid) state.SkipWithError("nothing counted");
    stopNotes();
}
BENCHMARK(coverageCount)->DenseRange(1, 7)->Unit(benchmark::kMicrosecond);

// One whole frame as the display handler draws it: preset, render, swap.
void sceneFrame(benchmark::State& state) {
    glutSetWindow(viewerWindow);
    onMenu(int(state.range(0)));
    onReshape(300, 300);
    for (auto _ : state) onDisplay();
    glFinish();
}
BENCHMARK(sceneFrame)->DenseRange(1, 7)->Unit(benchmark::kMicrosecond);

void litTorusMesh(benchmark::State& state) {
    for (auto _ : state) drawLitTorus(0.35f, 0.15f, 40, 20);
    glFinish();
}
BENCHMARK(litTorusMesh)->Unit(benchmark::kMicrosecond);

void rotationMatrix(benchmark::State& state) {
    Mat44 m;
    float angle = 0.0f;
    for (auto _ : state) {
        makeRotation(angle, 0.3f, 1.0f, -0.2f, m);
        benchmark::DoNotOptimize(m);
        angle += 0.001f;
    }
}
BENCHMARK(rotationMatrix);

void pointTransform(benchmark::State& state) {
    Mat44 m;
    makeRotation(0.5f, 0.0f, 1.0f, 0.0f, m);
    m[14] = -2.5f;
    Vec3 v = {0.5f, 0.1f, 0.05f}, result;
    for (auto _ : state) {
        transformPoint(v, m, result);
        benchmark::DoNotOptimize(result);
        v[0] += 1e-7f;
    }
}
BENCHMARK(pointTransform);

void cameraTurn(benchmark::State& state) {
    ReferenceFrame frame;
    resetFrame(frame);
    for (auto _ : state) {
        turnFrame(frame, 0.1f);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(cameraTurn);

// A line of a megabyte (a question as long as a file may be) wrapped whole
// to a page pane 500 pixels wide, at the page's text size: linear in its
// length, within a frame's time.
void wrapMegabyteLine(benchmark::State& state) {
    std::string text(1 << 20, 'x');
    for (size_t k = 7; k < text.size(); k += 8) text[k] = ' ';
    const int end = int(text.size());
    for (auto _ : state) {
        int rows = 0;
        for (int start = 0; start < end; ++rows) {
            start += fittingLength(text.c_str(), start, end, 500, 13);
            while (start < end && text[size_t(start)] == ' ') ++start;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(wrapMegabyteLine)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        std::fprintf(stderr,
                     "The benchmarks draw with real OpenGL: run them with scripts/bench.\n");
        return 1;
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(300, 300);
    viewerWindow = glutCreateWindow("matrix-transforms benchmarks");
    glutDisplayFunc(ignoreDisplay);
    initRenderState();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
