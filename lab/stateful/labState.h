// The lab's state, in one object below all the lab's other stateful rooms:
// the window and its panes, how it was started, the frames shown, the
// selection, the page, the outside view, what is being captured, the chain
// played, the exercise, the edits, the frame's notes and what the call
// recorder learned, each a named struct of its own with its defaults where
// it is declared. No other room of the lab keeps state of its own.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/sceneTable.h"
#include "lab/pure/chainEdits.h"
#include "lab/pure/chainPlay.h"
#include "lab/pure/coverage.h"
#include "lab/pure/exerciseCheck.h"
#include "lab/pure/exerciseState.h"
#include "lab/pure/exerciseProgress.h"
#include "lab/pure/frameNotes.h"
#include "lab/pure/frames.h"
#include "lab/pure/labOptions.h"
#include "lab/pure/labText.h"
#include "lab/pure/page.h"
#include "lab/pure/pageLayout.h"
#include "lab/pure/panes.h"
#include "lab/stateful/outsidePane.h"
#include "lab/stateful/recording.h"

struct ChainEditsFile;

constexpr int pageRefreshMs = 33;  // the panes follow at most 30 frames a second

// How the lab was started, and the edits each start makes.
struct LabStart {
    LabOptions options;
    const ChainEditsFile* edits = nullptr;     // --chain, or null
    const ExerciseSet* exerciseSet = nullptr;  // --exercises, or null
    bool clickPending = false;                 // --click, until the first frame is drawn
};

// The window's size, and the panes' sizes it is made of outside full
// screen: m, o and f change what is shown, and the window's size follows
// from these alone, so that any order of them comes back to where it began.
enum class Choice { automatic, shown, hidden };
constexpr size_t mostSizesAsked = 1024;  // unanswered: a window manager may refuse some

struct WindowState {
    int width = 0, height = 0;            // as last reshaped, or asked for
    int columnWidth = 0, rowHeight = 0;   // the scene pane's, outside full screen
    int pageWidth = 0;                    // the page's, beside it
    // The sizes the lab asked for that the window system has yet to answer,
    // oldest first: its answers come in order, and one of them is no user's size.
    std::deque<PaneRect> asked;
    int restoreX = 0, restoreY = 0;       // the window's place before full screen
    bool outsideBeforeFullScreen = false; // whether the window's size showed the outside view then
    int widthBeforeFullScreen = 0, heightBeforeFullScreen = 0;  // the window's size then
    Choice outsideChoice = Choice::automatic;  // o, --outside, --no-outside; else by the window's size
    bool pageHeld = false, outsideHeld = false;  // a mouse button held down over the pane
    // Each pane's size when last drawn (resizedSince).
    int sceneSizeDrawn = 0, pageSizeDrawn = 0, outsideSizeDrawn = 0, helpSizeDrawn = 0;
};

// What the keys go to: the lab's commands, or a number or an answer being typed.
enum class Typing {
    none,
    frame,     // j: a frame number
    argument,  // digits: a value for the selected argument, or a whole call
    answer,    // a: an exercise's answer
};

constexpr size_t maxFrameHistory = 36000;  // 3 MB a scene: ten minutes at 60 frames a second

struct ShownFrame {
    bool valid = false;           // a frame of this scene has been drawn since the last reset
    int scene = 0;                // whose frame it is
    int frame = 0;                // its number in that scene
    float before[2] = {};         // the scene's animation angles it was drawn with
    float startModelview[16] = {};  // the modelview it started from (the bar's light goes through it)
};

// The frames: the one shown, pause, step and the ghost.
struct FrameState {
    bool paused = false;
    bool stepRequested = false;  // n: the next frame, though paused
    bool saveRequested = false;  // s: the frame shown goes to a PNG file
    ShownFrame shown;
    int drawn[sceneCount] = {};  // frames that advanced each scene
    // How each scene's last frames began, oldest first, so that a frame
    // drawn before can be shown again exactly (b, j): up to maxFrameHistory.
    std::deque<ShownFrame> history[sceneCount];
    std::string frameEntry;      // j: the frame number typed
    bool drawingAgain = false;   // the scene's routines draw the frame shown again: no swap, no clear
    bool ghostShown = false;     // g: the lesson's picture outlined behind an edited one
    bool drawingGhost = false;   // the scene's routines draw that outline: no swap, no clear
    FrameCoverage coverage = {};  // what the scene pane shows of each object: counted while paused
    // The arrow keys pressed in each scene since it began (r, a start; the
    // menu too, which puts the view angles back, but not scene 7's camera),
    // in order, so that an address can give the same view; at most
    // mostKeysKept, beyond which none are kept.
    std::vector<int> keysPressed[sceneCount];
    bool keysOverflow[sceneCount] = {};
    std::string address;         // the state as the page's address last gave it
    int addressAt = -1000000;    // when it was last followed, ms since the start: the first frame's at once
};
constexpr size_t mostKeysKept = 200;

// What is selected on the page for editing, and a value being typed or dragged.
struct Selection {
    int object = -1;           // the object whose chain is shown call by call, or -1
    bool projection = false;   // Tab past the last object: the projection's call
    int call = -1;             // the call of the chain whose argument is edited, or -1
    int argument = 0;
    std::string entry;         // the value typed for the selected argument
    EditRefusal refusal = EditRefusal::none;  // why the last edit was refused, shown on the page for a while
    int refusedAt = 0;         // when, toolkit time in ms
    bool follow = false;       // the page scrolls to the selected call when next drawn
    bool dragging = false;     // a drag on an argument of the page
    int dragX = 0;             // where it was last seen
    bool dragFine = false;     // Shift held as it began: a tenth of the change
    bool dragTried = false;    // the drag has changed the argument: one try at a target
    bool picked = false;       // a click on the scene pane picked a point of the selected object
    double pickedPoint[3] = {};  // that point, in the object's own coordinates; else its origin is followed
};

struct PageState {
    PageView view = {0, 0, 0, 0, 0};
    bool fullPrecision = false;  // d: every digit
    bool presenter = false;      // P: only the projection and the selected object, in large type
    Page page;                   // composed anew for every page frame
    PageLayout layout;
    std::string noteText;        // the line under the title: the projection's edits left out
    std::string refusalText;     // why the last edit was refused
    int drawnAt = -pageRefreshMs;  // toolkit time of the page's last frame, ms
    int costMs = 0;              // how long that frame took
    bool behind = false;         // a scene frame since then waits to be shown
    std::string text;            // the page as text, as the page's text view was last given it
    int textAt = -1000000;       // when that was last followed, ms since the start
};

struct OutsideState {
    Observer observer = defaultObserver();
    bool worldSpace = true;      // w: scene 7 shown in the world, or in its camera's eye space
    bool dragging = false;
    int dragX = 0, dragY = 0;    // where the drag was last seen
    int drawnAt = -1000000;      // toolkit time of its last frame, ms
    int costMs = 0;
    bool behind = false;
};

// A pane's next swap read back, and the screenshot the options ask for.
struct CaptureState {
    int readWindow = 0;          // the window whose next swap is read, or 0
    Frame frame = {nullptr, 0, 0};  // what it read
    std::string problem;         // why the last read failed
    bool sceneReshaped = false;  // the toolkit has told the scene pane its size
    int startedAt = 0;           // when the screenshot began to wait for it, ms
    int exitStatus = 0;
};

// Everything the lab knows, in one object: the toolkit's handlers reach it,
// and the tests read it. A start (resetLab) makes it anew, keeping the window
// and its panes, which are made once, what was learned of the scenes, and
// the lab's own exercises once opened; everything else begins as declared.
struct Lab {
    LabPanes panes;
    WindowState window;
    LabStart start;
    Typing typing = Typing::none;
    FrameState frames;
    Selection selection;
    PageState page;
    OutsideState outside;
    CaptureState capture;
    ChainPlay play;  // c and C
    ExerciseState exercises;
    ChainEdits edits;  // the student's, of every scene's chains and projection
    FrameNoteBook notes;  // what the page shows of the frame shown, and of the one before
    Recording recording;  // the scenes' chains learned from their calls, and the calls watched now
    Counting counting;    // what a measurement of coverage counts while it draws
};

extern Lab lab;

// Nothing selected, no value typed or dragged, nothing refused.
void clearSelection();
// The keys back to the lab's commands, where they went to that entry.
void stopTyping(Typing entry);

// The script of the page as shown, and of what p prints.
Script pageScript();
Script printScript();

// An arrow key pressed in the scene shown, kept for the address; and none
// kept for a scene, as it begins again.
void noteViewKey(int key);
void forgetViewKeys(int scene);

// One line on standard error.
void complain(const std::string& why);

// Each pane drawn again soon.
void postScene();
void postPage();
void postOutside();

// Whether the current pane's size differs from the one it was drawn at last,
// which last keeps: the GL driver may show the first frame after a resize at
// the old size, so a pane drawn at a new size is drawn once more.
bool resizedSince(int& last);

// An edit refused (or none): said on the page for a few seconds, or until the next key.
void noteRefusal(EditRefusal why);
constexpr int refusalShownMs = 5000;
// A refusal is said until the next key.
void forgetRefusal();

// Draws in a pane, and gives the window that was current back at the end
// of the scope: InPane inScene(panes.scene). InPane here(glutGetWindow())
// gives the current window back after calls that choose others.
struct InPane {
    explicit InPane(int pane);
    ~InPane();
    InPane(const InPane&) = delete;
    InPane& operator=(const InPane&) = delete;
    int previous;
};
