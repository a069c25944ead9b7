// Every scene's animation rule over a long run: each angle stays bounded and
// after any number of frames is exactly where counting frames puts it, so it
// still advances by its own step where an unbounded float would have frozen
// (+ 0.5 stops changing a float at 2^23, + 1.5 at 2^25).

#include <gtest/gtest.h>

#include <cstdint>

#include "scenes/atomScenes.h"
#include "scenes/solarSystem.h"
#include "scenes/sphereWorld.h"
#include "scenes/torusScene.h"

namespace {

// The angle after n frames, n > 0, as the design counts them.
float cyclic(std::int64_t n, float step, int framesPerTurn) {
    return step * float(n % framesPerTurn);  // 0, step, ..., then 0 again
}
float intoTurn(std::int64_t n, int tenthsPerStep) {
    const std::int64_t tenths = n * tenthsPerStep % 3600;
    return tenths == 0 ? 360.0f : float(tenths) / 10;  // reduced into (0, 360]
}

const struct Rule {
    const char* name;
    void (*advance)();
    float* angle;
    float (*after)(std::int64_t frames);
} rules[] = {
    // 37 frames a turn: 360 is kept for one frame, then 0.
    {"atom", advanceAtomAngle, &atomAngle, [](std::int64_t n) { return cyclic(n, 10, 37); }},
    {"perspective atom", advancePerspectiveAtomAngle, &perspectiveAtomAngle,
     [](std::int64_t n) { return cyclic(n, 10, 37); }},
    // Never 360: 72 and 24 frames a turn.
    {"earth", advanceEarthAngle, &earthAngle, [](std::int64_t n) { return cyclic(n, 5, 72); }},
    {"moon", advanceMoonAngle, &moonAngle, [](std::int64_t n) { return cyclic(n, 15, 24); }},
    {"torus", advanceTorusAngle, &torusAngle, [](std::int64_t n) { return intoTurn(n, 15); }},
    {"torus group", advanceWorldAngle, &worldAngle, [](std::int64_t n) { return intoTurn(n, 5); }},
};

TEST(Animation, EveryAngleStaysExactAndBoundedForAHundredMillionFrames) {
    const std::int64_t checkpoints[] = {1, 36, 37, 73, 240, 721, 1 << 23, 1 << 25, 100000000};
    for (const Rule& rule : rules) {
        *rule.angle = 0.0f;
        std::int64_t frames = 0;
        for (std::int64_t checkpoint : checkpoints) {
            for (; frames < checkpoint; ++frames) rule.advance();
            ASSERT_EQ(rule.after(frames), *rule.angle) << rule.name << " after " << frames;
        }
        rule.advance();
        EXPECT_EQ(rule.after(frames + 1), *rule.angle) << rule.name << ": one more step";
        *rule.angle = 0.0f;
    }
}

}  // namespace
