// What the lab writes and what it is given: PNG files written whole under
// any legal name, never replacing what is not a file, never an earlier save,
// nothing left behind by a signal; frames too large for memory refused; the
// command line's sizes checked before the window system sees them; and the
// page hidden and shown again and again without the memory growing.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <malloc.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "lab/pure/chainFile.h"
#include "lab/pure/frames.h"
#include "lab/pure/labOptions.h"
#include "lab/pure/pngFile.h"
#include "lab/stateful/lab.h"
#include "lab/stateful/labState.h"
#include "platform/fileReplace.h"
#include "platform/glHeaders.h"
#include "tests/labHarness.h"

namespace {

// A folder of the test's own, removed with what is in it afterwards.
class Folder {
public:
    Folder() {
        char pattern[] = "/tmp/labFilesXXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~Folder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        DIR* folder = opendir(path_.c_str());
        while (dirent* entry = readdir(folder))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        closedir(folder);
        return names;
    }

private:
    std::string path_;
};

// Two small frames that differ.
std::vector<unsigned char> pixels(unsigned char shade) {
    return std::vector<unsigned char>(4 * 4 * 4, shade);
}

std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool isPng(const std::string& bytes) {
    return bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

TEST(LabFiles, AnyLegalNameIsWrittenWholeAndNothingElseIsLeft) {
    Folder folder;
    const std::vector<unsigned char> frame = pixels(200);
    std::string why;
    for (size_t length : {1u, 249u, 255u}) {
        const std::string path = folder / std::string(length, 'a');
        EXPECT_TRUE(writePng(path.c_str(), frame.data(), 4, 4, why)) << length << ": " << why;
        EXPECT_TRUE(isPng(contents(path))) << length;
        ASSERT_TRUE(writePng(path.c_str(), frame.data(), 4, 4, why)) << "replaced: " << why;
    }
    EXPECT_EQ(3u, folder.entries().size()) << "no temporary left beside them";
}

TEST(LabFiles, WhatIsNotARegularFileIsWrittenIntoOrRefusedNeverReplaced) {
    Folder folder;
    const std::vector<unsigned char> frame = pixels(90);
    std::string why;
    // A device: written into, and still a device.
    EXPECT_TRUE(writePng("/dev/null", frame.data(), 4, 4, why)) << why;
    struct stat status;
    ASSERT_EQ(0, stat("/dev/null", &status));
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    // A named pipe: its reader gets the PNG, and the pipe stays.
    const std::string pipe = folder / "pipe.png";
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    const std::string copy = folder / "copy";
    const pid_t reader = fork();
    if (reader == 0) {
        const int in = open(pipe.c_str(), O_RDONLY);
        const int out = open(copy.c_str(), O_WRONLY | O_CREAT, 0600);
        char buffer[4096];
        for (ssize_t n; (n = read(in, buffer, sizeof buffer)) > 0;)
            if (write(out, buffer, size_t(n)) != n) _exit(1);
        _exit(0);
    }
    EXPECT_TRUE(writePng(pipe.c_str(), frame.data(), 4, 4, why)) << why;
    int status2 = 0;
    waitpid(reader, &status2, 0);
    EXPECT_TRUE(isPng(contents(copy)));
    ASSERT_EQ(0, stat(pipe.c_str(), &status));
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the pipe is not replaced by a file";
    // A folder: refused in one line.
    EXPECT_FALSE(writePng(folder.path().c_str(), frame.data(), 4, 4, why));
    EXPECT_NE(std::string::npos, why.find("it is a folder")) << why;
    EXPECT_EQ(std::string::npos, why.find('\n'));
    // A link to a file: the file gets the picture, the link stays a link.
    const std::string target = folder / "target.png", link = folder / "link.png";
    std::ofstream(target) << "old";
    ASSERT_EQ(0, symlink(target.c_str(), link.c_str()));
    EXPECT_TRUE(writePng(link.c_str(), frame.data(), 4, 4, why)) << why;
    ASSERT_EQ(0, lstat(link.c_str(), &status));
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_TRUE(isPng(contents(target)));
    // A link to nothing yet: the picture is made where it points, and the link stays.
    const std::string absent = folder / "absent.png", dangling = folder / "dangling.png";
    ASSERT_EQ(0, symlink("absent.png", dangling.c_str()));
    EXPECT_TRUE(writePng(dangling.c_str(), frame.data(), 4, 4, why)) << why;
    ASSERT_EQ(0, lstat(dangling.c_str(), &status));
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link is not replaced by a file";
    EXPECT_TRUE(isPng(contents(absent)));
    // A pipe nobody reads: refused at once, not waited on.
    const std::string unread = folder / "unread.png";
    ASSERT_EQ(0, mkfifo(unread.c_str(), 0600));
    EXPECT_FALSE(writePng(unread.c_str(), frame.data(), 4, 4, why));
    EXPECT_EQ("cannot write " + unread + ": it is a pipe that nobody reads", why);
    // A file that is there, in a folder where nothing new can be made: said so.
    if (stat("/proc/version", &status) == 0) {
        EXPECT_FALSE(canWriteFile("/proc/version", why));
        EXPECT_TRUE(why.find("no file can be made beside it") != std::string::npos ||
                    why.find("Permission denied") != std::string::npos)
            << why;
    }
    // A folder that is not there: refused, and checked before anything is drawn.
    const std::string missing = folder / "missing/x.png";
    EXPECT_FALSE(canWriteFile(missing.c_str(), why));
    EXPECT_NE(std::string::npos, why.find("cannot write " + missing)) << why;
    for (const std::string& name : folder.entries())
        EXPECT_NE(0u, name.rfind(".mt-", 0)) << "a temporary is left: " << name;
}

TEST(LabFiles, ASaveNeverReplacesAnEarlierOne) {
    Folder folder;
    char previous[4096];
    ASSERT_NE(nullptr, getcwd(previous, sizeof previous));
    ASSERT_EQ(0, chdir(folder.path().c_str()));
    std::string chosen, why;
    const std::vector<unsigned char> first = pixels(10), second = pixels(250);
    EXPECT_TRUE(writePngUnderFreeName("scene5-0000", first.data(), 4, 4, chosen, why)) << why;
    EXPECT_EQ("scene5-0000.png", chosen);
    const std::string firstBytes = contents("scene5-0000.png");
    EXPECT_TRUE(writePngUnderFreeName("scene5-0000", second.data(), 4, 4, chosen, why)) << why;
    EXPECT_EQ("scene5-0000-2.png", chosen);
    EXPECT_TRUE(writePngUnderFreeName("scene5-0000", second.data(), 4, 4, chosen, why)) << why;
    EXPECT_EQ("scene5-0000-3.png", chosen);
    EXPECT_EQ(firstBytes, contents("scene5-0000.png")) << "the first save is kept";
    EXPECT_NE(firstBytes, contents("scene5-0000-2.png"));
    EXPECT_EQ(3u, folder.entries().size());
    ASSERT_EQ(0, chdir(previous));
}

TEST(LabFiles, ASignalWhileAFileIsWrittenLeavesNothingBehind) {
    for (int signal : {SIGTERM, SIGINT}) {
        Folder folder;
        const std::string path = folder / "shot.png";
        const pid_t child = fork();
        if (child == 0) {
            std::string why;
            std::FILE* file = beginFile(path.c_str(), why);
            if (file == nullptr) _exit(3);
            std::fputs("half a PNG", file);
            std::fflush(file);
            raise(signal);
            _exit(4);  // not reached: the signal ends the program
        }
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(signal, WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_TRUE(folder.entries().empty()) << folder.entries().size() << " files left";
    }
}

TEST(LabFiles, AFrameTooLargeForMemoryIsRefusedInOneLine) {
    Frame frame;
    std::string why;
    EXPECT_FALSE(allocateFrame(200000, 200000, frame, why));
    EXPECT_EQ(nullptr, frame.rgba);
    EXPECT_EQ("not enough memory for a 200000 x 200000 frame", why);
    ASSERT_TRUE(allocateFrame(300, 300, frame, why));
    releaseFrame(frame);
    EXPECT_EQ(nullptr, frame.rgba);
}

// A chain file is read only where it is a regular file of a bounded size:
// a folder, a device or a pipe is refused before a byte is read (a pipe with
// no writer would block), a file larger than any chain file unread.
TEST(LabFiles, AChainFileIsARegularFileOfBoundedSize) {
    Folder folder;
    const std::string fifo = folder / "pipe";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const std::string large = folder / "large.chain";
    {
        std::ofstream out(large, std::ios::binary);
        const std::string line(1023, ' ');
        for (size_t k = 0; k <= maxChainFileBytes / 1024; ++k) out << line << '\n';
    }
    const std::string empty = folder / "empty.chain";
    std::ofstream(empty, std::ios::binary).close();
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {folder.path(), folder.path() + ": not a regular file"},
        {"/dev/null", "/dev/null: not a regular file"},
        {"/dev/zero", "/dev/zero: not a regular file"},
        {fifo, fifo + ": not a regular file"},
        {large, large + ": larger than 1024 KiB, more than any chain file"},
        {folder / "missing", folder / "missing" + ": cannot read it: No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string text, why;
        EXPECT_FALSE(readChainText(c.path.c_str(), text, why)) << c.path;
        EXPECT_EQ(c.why, why);
        EXPECT_TRUE(text.size() <= maxChainFileBytes + 1) << c.path;
    }
    std::string text, why;
    EXPECT_TRUE(readChainText(empty.c_str(), text, why)) << why;
    EXPECT_TRUE(text.empty());
    int scene = 0;
    EXPECT_FALSE(chainFileScene(text, 0, scene, why)) << "an empty file has nothing to edit";
    EXPECT_EQ("no object's chain and no projection in it: nothing to edit", why);
}

TEST(LabOptions, ReadsTheLabsOwnOptionsAfterTheToolkits) {
    const char* good[] = {"lab",          "-geometry",     "400x400", "--scene",  "5",
                          "--paused",     "--no-matrices", "--lang",  "en",       "--keys",
                          "up,left,left", "--screenshot-window",  "out.png", "--frames", "0",
                          "--observer",   "-30.5,89,0.3", "--presenter", "--click", "125,0"};
    LabOptions options;
    int toolkitArgc = 0;
    std::string error;
    ASSERT_EQ(ParseOutcome::run,
              parseLabOptions(20, const_cast<char**>(good), toolkitArgc, options, error))
        << error;
    EXPECT_EQ(3, toolkitArgc);
    EXPECT_EQ(5, options.scene);
    EXPECT_TRUE(options.paused);
    EXPECT_FALSE(options.matrices);
    EXPECT_TRUE(options.presenter);
    EXPECT_TRUE(options.english);
    EXPECT_EQ((std::vector<int>{GLUT_KEY_UP, GLUT_KEY_LEFT, GLUT_KEY_LEFT}), options.keys);
    EXPECT_EQ("out.png", options.windowShot);
    EXPECT_EQ(0, options.frames);
    EXPECT_TRUE(options.observerGiven);
    EXPECT_FLOAT_EQ(-30.5f, options.observer[0]);
    EXPECT_FLOAT_EQ(89.0f, options.observer[1]);
    EXPECT_FLOAT_EQ(0.3f, options.observer[2]);
    EXPECT_TRUE(options.clickGiven);
    EXPECT_EQ(125, options.click[0]);
    EXPECT_EQ(0, options.click[1]);
}

TEST(LabOptions, RefusesWhatItCannotUseWithAOneLineReason) {
    const std::vector<std::vector<const char*>> bad = {
        {"--scene"},          {"--scene", "0"},   {"--scene", "8"}, {"--scene", "2x"},
        {"--scene", ""},      {"--lang", "de"},   {"--lang"},       {"--frames", "-1"},
        {"--frames", "-4"},   {"--frames", "3"},  {"--screenshot"}, {"--screenshot", ""},
        {"--keys", "up,,up"}, {"--keys", "jump"}, {"--bogus"},      {"--paused", "-iconic"},
        {"--screenshot", "a.png", "--screenshot-window", "b.png"},
        // The observer above the pole would have no up; too near it is inside the volume.
        {"--observer"},       {"--observer", "10,20"},     {"--observer", "10,20,3,4"},
        {"--observer", "10,90,3"},  {"--observer", "10,-90,3"}, {"--observer", "10,20,0.2"},
        {"--observer", "10,20,41"}, {"--observer", "10,20,nan"}, {"--observer", "inf,20,3"},
        {"--observer", "10;20;3"},  {"--observer", "10,20,3x"}, {"--presenter", "yes"},
        {"--click"}, {"--click", "10"}, {"--click", "10,"}, {"--click", ",10"}, {"--click", "-1,5"},
        {"--click", "5,1.5"}, {"--click", "5,5,5"}, {"--click", "16384,0"}, {"--click", "0x10,4"},
        // Paused at a frame: as far as j goes at once.
        {"--paused", "--frames", "3601"}, {"--exercises"},
    };
    for (const auto& arguments : bad) {
        std::vector<const char*> argv = {"lab"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        LabOptions options;
        int toolkitArgc = 0;
        std::string error;
        std::string shown;
        for (const char* a : arguments) shown += std::string(a) + " ";
        EXPECT_EQ(ParseOutcome::error,
                  parseLabOptions(int(argv.size()), const_cast<char**>(argv.data()), toolkitArgc,
                                  options, error))
            << shown;
        EXPECT_FALSE(error.empty()) << shown;
        EXPECT_EQ(std::string::npos, error.find('\n')) << shown;
    }
}

TEST(LabOptions, TakesOnlyGeometriesTheWindowSystemAndGlCanServe) {
    const struct {
        const char* value;
        bool good;
    } cases[] = {
        {"300x300", true},  {"800x300+0+0", true}, {"+10+10", true},     {"=640x480", true},
        {"-0-0", true},     {"1x1", true},         {"16384x16384", true}, {"0x0", false},
        {"0x300", false},   {"300x0", false},      {"100", false},       {"100x", false},
        {"99999999x99999999", false}, {"16385x10", false}, {"abc", false}, {"100x100+", false},
        {"+5", false},      {"100x100+1+2+3", false},
    };
    for (const auto& c : cases) {
        const char* argv[] = {"lab", "-geometry", c.value};
        std::string error;
        EXPECT_EQ(c.good, checkGeometry(3, const_cast<char**>(argv), error)) << c.value;
        if (!c.good) {
            EXPECT_NE(std::string::npos, error.find(c.value)) << error;
            EXPECT_EQ(std::string::npos, error.find('\n'));
        }
    }
    const char* alone[] = {"lab", "-geometry"};
    std::string error;
    EXPECT_FALSE(checkGeometry(2, const_cast<char**>(alone), error));
}

TEST(LabOptions, TellsAGeometryWithASizeFromAPositionAlone) {
    const struct {
        const char* value;
        bool size;
    } cases[] = {{"400x300", true}, {"400x300+10+10", true}, {"=640x480", true},
                 {"+0+0", false},   {"-10+20", false},       {"=+5+5", false}};
    for (const auto& c : cases) {
        const char* argv[] = {"lab", "-display", ":0", "-geometry", c.value};
        EXPECT_EQ(c.size, geometryGivesSize(5, const_cast<char**>(argv))) << c.value;
    }
    const char* none[] = {"lab", "-iconic"};
    EXPECT_FALSE(geometryGivesSize(2, const_cast<char**>(none)));
}

// AddressSanitizer keeps freed memory back to find late uses of it, so that
// the resident size grows with every allocation: there its leak check at exit
// stands in for the measure.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool residentSizeMeans = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool residentSizeMeans = false;
#else
constexpr bool residentSizeMeans = true;
#endif
#else
constexpr bool residentSizeMeans = true;
#endif

// What the lab holds: the allocator first gives back what it keeps free,
// which it does or not by the order of the driver's large allocations and
// the page's small ones.
long residentKilobytes() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    long pages = 0, resident = 0;
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) return 0;
    if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(file);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Lets the toolkit handle what the key asked of the window system.
void settle() {
    for (int k = 0; k < 20; ++k) glutMainLoopEvent();
}

using LabPage = harness::LabTest;

TEST_F(LabPage, HiddenAndShownFiveHundredTimesTheMemoryStays) {
    const LabPanes before = lab.panes;
    settle();
    long start = 0;
    for (int press = 0; press < 500; ++press) {
        labKey('m', false);
        settle();
        if (press == 49) start = residentKilobytes();  // after the driver's own first growth
        ASSERT_EQ(press % 2 == 1, lab.panes.pageShown) << "press " << press;
    }
    settle();
    EXPECT_EQ(before.window, lab.panes.window);
    EXPECT_EQ(before.scene, lab.panes.scene) << "the same panes, not new windows";
    EXPECT_EQ(before.page, lab.panes.page);
    if (residentSizeMeans) {
        EXPECT_LT(residentKilobytes() - start, 8 * 1024) << "kilobytes grown";
    }
    // The window system answers the last resize in its own time.
    glutSetWindow(lab.panes.window);
    for (int wait = 0; wait < 200 && glutGet(GLUT_WINDOW_WIDTH) != 800; ++wait) {
        usleep(10000);
        glutMainLoopEvent();
        glutSetWindow(lab.panes.window);
    }
    EXPECT_EQ(800, glutGet(GLUT_WINDOW_WIDTH)) << "the window back at its size with the page";
    glutSetWindow(lab.panes.scene);
}

}  // namespace
