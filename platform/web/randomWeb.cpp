// rand() and srand(), web variant: the GNU C library's generator, so that the
// sphere world scatters its spheres where the Linux desktop viewer does. The
// web's own C library has another sequence; Windows's has a third (its
// desktop viewer shows another world, as the README says).
//
// The generator: 31 words seeded by 16807 x word mod (2^31 - 1), the first
// three repeated after them, then each word the sum of the ones 31 and 3
// before it; the words up to the 344th are dropped, and each draw is the
// newest word halved.

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int lag = 31;       // the older of the two words summed
constexpr int shortLag = 3;   // the newer
constexpr int kept = 34;      // words kept: enough to reach 31 back
constexpr int firstDrawn = 344;  // the first word a draw returns

std::uint32_t words[kept];  // word i at i mod 34
int count = 0;              // words made so far
bool seeded = false;        // rand() before srand() acts as srand(1)

std::uint32_t& word(int i) {
    return words[i % kept];
}

std::uint32_t makeWord() {
    word(count) = word(count - lag) + word(count - shortLag);
    return word(count++);
}

}  // namespace

extern "C" void srand(unsigned seed) {
    std::int32_t value = seed == 0 ? 1 : static_cast<std::int32_t>(seed);
    word(0) = static_cast<std::uint32_t>(value);
    for (int i = 1; i < lag; ++i) {
        // 16807 x word mod (2^31 - 1), by Schrage's method as the library does.
        const std::int32_t hi = value / 127773, lo = value % 127773;
        value = 16807 * lo - 2836 * hi;
        if (value < 0) value += 2147483647;
        word(i) = static_cast<std::uint32_t>(value);
    }
    for (int i = lag; i < kept; ++i) word(i) = word(i - lag);
    count = kept;
    seeded = true;
    while (count < firstDrawn) makeWord();
}

extern "C" int rand() {
    if (!seeded) srand(1);
    return static_cast<int>(makeWord() >> 1);
}
