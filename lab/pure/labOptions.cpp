/*
 * Turns the command line into LabOptions in one pass from left to right, checking each value as it
 * is read and the combinations of options after the pass. parseLabOptions splits argv at the first
 * argument that begins with "--" and hands the boundary back as toolkitArgc. geometryGivesSize and
 * checkGeometry take that boundary and read only the arguments before it, so they need argv as it
 * was before glutInit takes its options out. Nothing is printed here: a refusal comes back as a
 * result, with a one-line message where the function has an error parameter.
 */
#include "lab/pure/labOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/sceneTable.h"
#include "platform/glHeaders.h"

// The two literals are joined at compile time, so MATRIX_TRANSFORMS_VERSION has to be a string
// literal itself.
const char* const labVersion = "matrix-transforms-lab " MATRIX_TRANSFORMS_VERSION;

// The limits are written out in this text, while the checks below use sceneCount and
// mostFramesAtStart: a change to either has to be made here too.
const char* const labUsage =
    "usage: matrix-transforms-lab [toolkit options] [lab options]\n"
    "  toolkit options such as -display DISPLAY and -geometry WxH+X+Y come first\n"
    "  --scene N          show scene N (1 to 7) at start\n"
    "  --paused           start with the animation paused\n"
    "  --no-matrices      start with the page of matrices hidden\n"
    "  --presenter        the page in large type, only the projection and the object\n"
    "                     selected (P)\n"
    "  --outside, --no-outside  start with the outside view shown or hidden (shown in a\n"
    "                     window of 900 x 600 or more)\n"
    "  --observer A,E,D   the outside view from azimuth A and elevation E (degrees) at\n"
    "                     D radii of the viewing volume (Home: the default view)\n"
    "  --chain FILE       start with the edits of FILE: calls as p prints them\n"
    "  --exercises FILE   the exercises of FILE, from the first (e alone: the lab's own)\n"
    "  --reset-progress   forget which exercises are done (the old record kept beside)\n"
    "  --lang ru|en       Russian (the default) or English\n"
    "  --keys K,K,...     press arrow keys at start: up, down, left, right\n"
    "  --click X,Y        click the scene pane at pixel X, Y from its top left corner once\n"
    "                     the frame is drawn: the object there and its point followed\n"
    "  --screenshot FILE  draw frames 0 to K, save the scene's frame K as a PNG file, exit\n"
    "  --screenshot-window FILE  the same for the whole window, every pane\n"
    "  --frames K         the frame the screenshots show (default 0, the first); with\n"
    "                     --paused, the frame shown paused at start (up to 3600)\n"
    "  --help             this text\n"
    "  --version          the version\n"
    "keys (h, ? or F1 lists them all in the window):\n"
    "      Space pause, n next frame, b the frame before, j and a number a frame, r reset,\n"
    "      m page, o outside view, p print, s save a PNG,\n"
    "      f full screen, + and - text size (over the outside view: nearer, farther), d digits,\n"
    "      Tab next object, Page Up and Page Down scroll, w world or eye space (scene 7),\n"
    "      P presenter's page,\n"
    "      on the page: arrows choose an argument, [ ] step it, digits and Enter set it\n"
    "      (Enter first: the whole call),\n"
    "      x swap calls, Delete a call off, Backspace and R as in the lesson, g its outline;\n"
    "      c the chain call by call, C played through; a click on the scene follows its point;\n"
    "      e and E exercises, a answer, i hint, v show the answer;\n"
    "      Home the outside view as at first; a drag turns the outside view;\n"
    "      arrow keys and the right-button menu as in the viewer\n";

namespace {

// Reads the whole of text as a decimal number from low to high. result is written only on success,
// so an option's default survives a refused value. Null and empty text are refused.
bool wholeNumber(const char* text, long low, long high, int& result) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would refuse a good
    // number.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // A stop before the end refuses "7x", and also "abc", where strtol leaves end at the start.
    // The range is checked before the value is narrowed to int, so low and high must fit in one.
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    result = int(value);
    return true;
}

}  // namespace

// Cuts text at its commas and looks each piece up in the table: "up,left" gives two codes in that
// order. text must not be null. On false, result may still hold the keys read before the bad one.
bool parseArrowKeys(const char* text, std::vector<int>& result) {
    const struct {
        const char* name;
        int code;
    } names[] = {{"up", GLUT_KEY_UP},
                 {"down", GLUT_KEY_DOWN},
                 {"left", GLUT_KEY_LEFT},
                 {"right", GLUT_KEY_RIGHT}};
    result.clear();
    const char* start = text;
    while (true) {
        const char* comma = std::strchr(start, ',');
        // The lengths are compared as well because strncmp over the piece's length alone would
        // take "le" for "left", and an empty piece for every name. So "up," fails at the empty
        // piece after its comma.
        const size_t length = comma == nullptr ? std::strlen(start) : size_t(comma - start);
        bool known = false;
        for (const auto& name : names)
            if (length == std::strlen(name.name) && std::strncmp(start, name.name, length) == 0) {
                result.push_back(name.code);
                known = true;
            }
        if (!known) return false;
        if (comma == nullptr) return true;
        start = comma + 1;
    }
}

// Each -geometry overwrites the answer, so the last one decides: "400x300" followed by "+0+0"
// gives false.
bool geometryGivesSize(int toolkitArgc, char** argv) {
    bool given = false;
    for (int k = 1; k + 1 < toolkitArgc; ++k) {
        if (std::strcmp(argv[k], "-geometry") != 0) continue;
        const char* value = argv[k + 1];
        if (*value == '=') ++value;
        given = *value >= '0' && *value <= '9';
    }
    return given;
}

namespace {

// A whole number of digits at text, moved past; false when there is none or
// it exceeds limit.
bool readNumber(const char*& text, long limit, long& result) {
    // Checked before result is touched, so a sign or a space is refused here, unlike in strtol.
    if (*text < '0' || *text > '9') return false;
    result = 0;
    while (*text >= '0' && *text <= '9') {
        result = result * 10 + (*text++ - '0');
        // Testing after each digit keeps result below ten times the limit plus ten, so a long run
        // of digits cannot overflow. On this return text is left in the middle of the number, and
        // goodGeometry then gives up at once.
        if (result > limit) return false;
    }
    return true;
}

// One -geometry value: [=][WxH][{+-}X{+-}Y].
bool goodGeometry(const char* text, std::string& error) {
    // Kept whole for the messages, since text moves on as it is read.
    const std::string shown = text;
    if (*text == '=') ++text;
    if (*text >= '0' && *text <= '9') {
        long width = 0, height = 0;
        // The order matters, as each step moves text: for "400x300" the width stops at the x,
        // ++text steps over it, and the height is read from "300". A zero passes readNumber and is
        // refused by the test below.
        const bool sized = readNumber(text, largestWindowSide, width) &&
                           (*text == 'x' || *text == 'X') && readNumber(++text, largestWindowSide, height);
        if (!sized || width < 1 || height < 1) {
            error = "-geometry takes a size WxH from 1x1 to " + std::to_string(largestWindowSide) +
                    "x" + std::to_string(largestWindowSide) + ", not \"" + shown + "\"";
            return false;
        }
    }
    if (*text != '\0') {
        long offset = 0;
        // A place needs both offsets: "+10" alone fails in the second round, where the text has
        // ended. Only the form is checked, so the sign and the value are not kept.
        for (int k = 0; k < 2; ++k) {
            if ((*text != '+' && *text != '-') || !readNumber(++text, 1000000, offset)) {
                error = "-geometry takes WxH+X+Y (a size, a place or both), not \"" + shown + "\"";
                return false;
            }
        }
        if (*text != '\0') {
            error = "-geometry takes WxH+X+Y (a size, a place or both), not \"" + shown + "\"";
            return false;
        }
    }
    return true;
}

// "A,E,D": three numbers, the elevation within -89..89, the distance within 0.3..40.
bool observerPlace(const char* text, float result[3]) {
    // Collected apart from result, which is written only once all three numbers are found good.
    float values[3];
    const char* p = text;
    for (int k = 0; k < 3; ++k) {
        char* end = nullptr;
        errno = 0;
        values[k] = std::strtof(p, &end);
        // strtof also reads "inf" and "nan", which isfinite turns away; end == p means no number
        // was there.
        if (end == p || errno != 0 || !std::isfinite(values[k])) return false;
        if (k < 2 && *end != ',') return false;
        if (k == 2 && *end != '\0') return false;
        // Steps over the comma. After the third number it points past the terminator, but is not
        // read again.
        p = end + 1;
    }
    if (values[1] < -89 || values[1] > 89 || values[2] < 0.3f || values[2] > 40) return false;
    for (int k = 0; k < 3; ++k) result[k] = values[k];
    return true;
}

}  // namespace

bool checkGeometry(int toolkitArgc, char** argv, std::string& error) {
    for (int k = 1; k < toolkitArgc; ++k) {
        if (std::strcmp(argv[k], "-geometry") != 0) continue;
        // The toolkit's part ends at the first "--", so in "-geometry --paused" the option has no
        // value.
        if (k + 1 >= toolkitArgc) {
            error = "-geometry needs a size or a place, WxH+X+Y";
            return false;
        }
        if (!goodGeometry(argv[k + 1], error)) return false;
        // Skips the value just checked, so that it is not looked at as an option.
        ++k;
    }
    return true;
}

// Only the options given are written, so result should come in holding its defaults. toolkitArgc
// is set before any option is read and holds on error too. Where an option is repeated, the later
// value replaces the earlier.
ParseOutcome parseLabOptions(int argc, char** argv, int& toolkitArgc, LabOptions& result,
                             std::string& error) {
    int first = 1;
    while (first < argc && std::strncmp(argv[first], "--", 2) != 0) ++first;
    // With "lab -display D --scene 3" this is 3. Without any "--" argument it equals argc, and the
    // loop below does not run.
    toolkitArgc = first;
    // Kept apart from result.frames, whose default 0 is also a value that can be asked for.
    bool framesGiven = false;
    for (int k = first; k < argc; ++k) {
        const std::string option = argv[k];
        const char* value = k + 1 < argc ? argv[k + 1] : nullptr;
        // Fills error itself, so a branch only has to return. A branch that uses value then steps
        // k once more, or the value would be read as the next option.
        auto needsValue = [&](const char* what) {
            if (value != nullptr) return true;
            error = option + " needs " + what;
            return false;
        };
        if (option == "--help") {
            result.help = true;
        } else if (option == "--version") {
            result.version = true;
        } else if (option == "--paused") {
            result.paused = true;
        } else if (option == "--reset-progress") {
            result.resetProgress = true;
        } else if (option == "--no-matrices") {
            result.matrices = false;
        } else if (option == "--presenter") {
            result.presenter = true;
        } else if (option == "--outside" || option == "--no-outside") {
            // Neither option leaves 0, the choice by window size; with both, the last one wins.
            result.outside = option == "--outside" ? 1 : -1;
        } else if (option == "--observer") {
            if (!needsValue("azimuth, elevation and distance")) return ParseOutcome::error;
            if (!observerPlace(value, result.observer)) {
                error = std::string("--observer takes A,E,D: azimuth, elevation from -89 to 89 "
                                    "(degrees) and a distance from 0.3 to 40 radii, not \"") +
                        value + "\"";
                return ParseOutcome::error;
            }
            result.observerGiven = true;
            ++k;
        } else if (option == "--scene") {
            if (!needsValue("a scene number")) return ParseOutcome::error;
            if (!wholeNumber(value, 1, sceneCount, result.scene)) {
                error = std::string("--scene takes a number from 1 to 7, not \"") + value + "\"";
                return ParseOutcome::error;
            }
            result.sceneGiven = true;
            ++k;
        } else if (option == "--chain") {
            if (!needsValue("a file")) return ParseOutcome::error;
            // Only the name is kept here; the file is not opened while parsing.
            result.chainFile = value;
            ++k;
        } else if (option == "--exercises") {
            if (!needsValue("a file")) return ParseOutcome::error;
            result.exerciseFile = value;
            ++k;
        } else if (option == "--lang") {
            if (!needsValue("ru or en")) return ParseOutcome::error;
            if (std::strcmp(value, "ru") != 0 && std::strcmp(value, "en") != 0) {
                error = std::string("--lang takes ru or en, not \"") + value + "\"";
                return ParseOutcome::error;
            }
            result.english = std::strcmp(value, "en") == 0;
            ++k;
        } else if (option == "--keys") {
            if (!needsValue("a list of arrow keys")) return ParseOutcome::error;
            if (!parseArrowKeys(value, result.keys)) {
                error = std::string(
                            "--keys takes up, down, left and right, separated by commas, "
                            "not \"") +
                        value + "\"";
                return ParseOutcome::error;
            }
            ++k;
        } else if (option == "--click") {
            if (!needsValue("a pixel X,Y of the scene pane")) return ParseOutcome::error;
            const std::string text = value;
            const size_t comma = text.find(',');
            // "120,45" is cut at its first comma into 120 and 45. "5," leaves an empty piece and
            // "1,2,3" leaves "2,3", both refused by wholeNumber. Pixels count from 0, hence the
            // limit one below the largest side.
            if (comma == std::string::npos ||
                !wholeNumber(text.substr(0, comma).c_str(), 0, largestWindowSide - 1, result.click[0]) ||
                !wholeNumber(text.substr(comma + 1).c_str(), 0, largestWindowSide - 1, result.click[1])) {
                error = std::string("--click takes X,Y: two whole numbers of pixels from the scene "
                                    "pane's top left corner, not \"") +
                        value + "\"";
                return ParseOutcome::error;
            }
            result.clickGiven = true;
            ++k;
        } else if (option == "--screenshot" || option == "--screenshot-window") {
            if (!needsValue("a file name")) return ParseOutcome::error;
            // An empty name has to be refused here, because the checks after the loop read an
            // empty string as no screenshot asked for.
            if (*value == '\0') {
                error = option + " needs a file name";
                return ParseOutcome::error;
            }
            (option == "--screenshot" ? result.screenshot : result.windowShot) = value;
            ++k;
        } else if (option == "--frames") {
            if (!needsValue("a frame number")) return ParseOutcome::error;
            if (!wholeNumber(value, 0, 1000000, result.frames)) {
                error =
                    std::string("--frames takes a number from 0 to 1000000, not \"") + value + "\"";
                return ParseOutcome::error;
            }
            framesGiven = true;
            ++k;
        } else {
            error = "unknown option \"" + option + "\"";
            // An argument without the dashes, such as -geometry after --paused, falls to the lab's
            // part, so the message adds where it belongs.
            if (option.compare(0, 2, "--") != 0)
                error += " (toolkit options go before the lab's own)";
            return ParseOutcome::error;
        }
    }
    // The combinations are judged after the loop, so the order of options makes no difference:
    // "--frames 5 --paused" passes as "--paused --frames 5" does.
    const bool screenshot = !result.screenshot.empty() || !result.windowShot.empty();
    if (framesGiven && !screenshot && !result.paused) {
        error = "--frames goes with --paused, --screenshot or --screenshot-window";
        return ParseOutcome::error;
    }
    // The lower limit holds only for a paused start: 5000 is refused with --paused alone, but
    // accepted once a screenshot is asked for.
    if (framesGiven && !screenshot && result.frames > mostFramesAtStart) {
        error = "--frames with --paused goes up to " + std::to_string(mostFramesAtStart) + ", not \"" +
                std::to_string(result.frames) + "\"";
        return ParseOutcome::error;
    }
    if (!result.screenshot.empty() && !result.windowShot.empty()) {
        error = "--screenshot and --screenshot-window go one at a time";
        return ParseOutcome::error;
    }
    // Reached only when everything else was good: "--help" with an unknown option is still an
    // error. Help goes before version when both are given.
    if (result.help) return ParseOutcome::help;
    if (result.version) return ParseOutcome::version;
    return ParseOutcome::run;
}
