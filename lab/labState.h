// The lab's state, in one room below all the others: the window and its
// panes, the frames shown, the selection, the page, the outside view and
// what is being captured, each a named struct of its own. Every other room of
// the lab (labWindow, labShownFrame, labCapture, labScreenshots, labEditing,
// labPaneDrawing, labInput, labPlay, labExercises, lab) keeps no state of its own.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/sceneTable.h"
#include "lab/chainEdits.h"
#include "lab/chainPlay.h"
#include "lab/exerciseCheck.h"
#include "lab/exerciseProgress.h"
#include "lab/frames.h"
#include "lab/labOptions.h"
#include "lab/labText.h"
#include "lab/page.h"
#include "lab/outsidePane.h"
#include "lab/pageLayout.h"
#include "lab/panes.h"
#include "lab/sceneCoverage.h"

struct ChainEditsFile;

constexpr int pageRefreshMs = 33;  // the panes follow at most 30 frames a second

// How the lab was started, and the edits each start makes.
struct LabStart {
    LabOptions options;
    const ChainEditsFile* edits;  // --chain, or null
    const ExerciseSet* exerciseSet;  // --exercises, or null
    bool clickPending;            // --click, until the first frame is drawn
};

// The window's size, and the panes' sizes it is made of outside full
// screen: m, o and f change what is shown, and the window's size follows
// from these alone, so that any order of them comes back to where it began.
enum class Choice { automatic, shown, hidden };
constexpr size_t mostSizesAsked = 1024;  // unanswered: a window manager may refuse some

struct WindowState {
    int width, height;              // as last reshaped, or asked for
    int columnWidth, rowHeight;     // the scene pane's, outside full screen
    int pageWidth;                  // the page's, beside it
    // The sizes the lab asked for that the window system has yet to answer,
    // oldest first: its answers come in order, and one of them is no user's size.
    std::deque<PaneRect> asked;
    int restoreX, restoreY;         // the window's place before full screen
    bool outsideBeforeFullScreen;   // whether the window's size showed the outside view then
    int widthBeforeFullScreen, heightBeforeFullScreen;  // the window's size then
    Choice outsideChoice;           // o, --outside, --no-outside; else by the window's size
    bool pageHeld, outsideHeld;     // a mouse button held down over the pane
    int helpSizeDrawn;              // the help pane's size when last drawn (resizedSince)
};

constexpr size_t maxFrameHistory = 36000;  // 3 MB a scene: ten minutes at 60 frames a second

struct ShownFrame {
    bool valid;                // a frame of this scene has been drawn since the last reset
    int scene;                 // whose frame it is
    int frame;                 // its number in that scene
    float before[2];           // the scene's animation angles it was drawn with
    float startModelview[16];  // the modelview it started from (the bar's light goes through it)
};

// The frames: the one shown, pause, step and the ghost.
struct FrameState {
    bool paused;
    bool stepRequested;        // n: the next frame, though paused
    bool saveRequested;        // s: the frame shown goes to a PNG file
    ShownFrame shown;
    int drawn[sceneCount];     // frames that advanced each scene
    // How each scene's last frames began, oldest first, so that a frame
    // drawn before can be shown again exactly (b, j): up to maxFrameHistory.
    std::deque<ShownFrame> history[sceneCount];
    bool typingFrame;          // j: a frame number being typed
    std::string frameEntry;    // what has been typed
    bool drawingAgain;         // the scene's routines draw the frame shown again: no swap, no clear
    bool ghostShown;           // g: the lesson's picture outlined behind an edited one
    bool drawingGhost;         // the scene's routines draw that outline: no swap, no clear
    int sizeDrawn;             // the scene pane's size at its last frame (resizedSince)
    FrameCoverage coverage;    // what the scene pane shows of each object: counted while paused
    // The arrow keys pressed in each scene since it began (r, a start; the
    // menu too, which puts the view angles back, but not scene 7's camera),
    // in order, so that an address can give the same view; at most
    // mostKeysKept, beyond which none are kept.
    std::vector<int> keysPressed[sceneCount];
    bool keysOverflow[sceneCount];
    std::string address;       // the state as the page's address last gave it
    int addressAt = 0;         // when it was last followed, ms since the start
};
constexpr size_t mostKeysKept = 200;

// What is selected on the page for editing, and a value being typed or dragged.
struct Selection {
    int object;            // the object whose chain is shown call by call, or -1
    bool projection;       // Tab past the last object: the projection's call
    int call;              // the call of the chain whose argument is edited, or -1
    int argument;
    bool entering;         // a value being typed for the selected argument
    std::string entry;     // what has been typed
    EditRefusal refusal;   // why the last edit was refused, shown on the page for a while
    int refusedAt;         // when, toolkit time in ms
    bool follow;           // the page scrolls to the selected call when next drawn
    bool dragging;         // a drag on an argument of the page
    int dragX;             // where it was last seen
    bool dragFine;         // Shift held as it began: a tenth of the change
    bool dragTried;        // the drag has changed the argument: one try at a target
    bool picked;           // a click on the scene pane picked a point of the selected object
    double pickedPoint[3]; // that point, in the object's own coordinates; else its origin is followed

    // Nothing selected, nothing typed or dragged, nothing refused.
    void clear();
};

struct PageState {
    PageView view;
    bool fullPrecision;    // d: every digit
    bool presenter;        // P: only the projection and the selected object, in large type
    Page page;             // composed anew for every page frame
    PageLayout layout;
    std::string noteText;     // the line under the title: the projection's edits left out
    std::string refusalText;  // why the last edit was refused
    int drawnAt;           // toolkit time of the page's last frame, ms
    int costMs;            // how long that frame took
    bool behind;           // a scene frame since then waits to be shown
    int sizeDrawn;
    std::string text;      // the page as text, as the page's text view was last given it
    int textAt = 0;        // when that was last followed, ms since the start
};

struct OutsideState {
    Observer observer;
    bool worldSpace;       // w: scene 7 shown in the world, or in its camera's eye space
    bool dragging;
    int dragX, dragY;      // where the drag was last seen
    int drawnAt;           // toolkit time of its last frame, ms
    int costMs;
    bool behind;
    int sizeDrawn;
};

// A pane's next swap read back, and the screenshot the options ask for.
struct CaptureState {
    int readWindow;        // the window whose next swap is read, or 0
    Frame frame;           // what it read
    std::string problem;   // why the last read failed
    bool sceneReshaped;    // the toolkit has told the scene pane its size
    int startedAt;         // when the screenshot began to wait for it, ms
    int exitStatus;
};

// The exercise shown, its set, and what the student has done in it.
struct ExerciseState {
    ExerciseSet set;          // --exercises, or the lab's own once e is pressed
    bool hasSet;
    bool ownSet;              // the lab's own: a start that gave none keeps it
    int active;               // the exercise shown, or -1
    bool typing;              // a: an answer being typed
    std::string entry;        // what has been typed
    std::vector<double> typed;  // the last answer checked
    std::string badNumber;    // a piece of it that was no number
    bool checked;             // an answer has been checked since the exercise began
    AnswerVerdict verdict;    // and what it was found
    bool solved;              // answered right, or its target reached
    bool doneBefore;          // its record said done as it began
    bool revealed;            // v: the answer shown
    int hintsShown;
    EditSnapshot start;       // the calls as the exercise's start left them, taken as it starts
    TargetVerdict target;     // where the student's edits have brought a target
    int editsTried;           // edits the student made by hand, each a try at a target
    int editsCounted;         // of those, the ones counted as tries so far
    Progress progress;
    bool progressLoaded;
    std::string progressProblem;  // why progress could not be kept, shown on the page
    std::vector<PageLine> block;  // the page's lines of the exercise, composed with the page
    HiddenAnswer answer;          // what the page hides while an ask is open

    // Whether an ask is open: shown, neither answered nor shown answered.
    bool askOpen() const;

    // The exercise shown, or null.
    const Exercise* shown() const;
    // Whether it hides the picture now: the scene pane covered, and the
    // outside view without the scene, until it is answered or shown.
    bool pictureHidden() const;
};

extern LabStart labStart;
extern LabPanes panes;
extern WindowState windowState;
extern FrameState frames;
extern Selection selection;
extern PageState pageState;
extern OutsideState outside;
extern CaptureState capture;
extern ChainPlay play;  // c and C
extern ExerciseState exercises;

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
