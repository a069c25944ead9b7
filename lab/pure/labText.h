// The lab's words in its three scripts: Russian, Russian transliterated for a
// pane that has no Cyrillic glyphs, and English.
#pragma once

#include "scenes/notes.h"

enum class Script { russian, transliterated, english };

struct LabText {
    const char* windowTitle;
    const char* frame;
    const char* paused;
    const char* projection;
    const char* stackDepth;
    const char* ownMatrix;
    const char* openGlModelview;
    const char* viewMatrix;
    const char* light;           // heading of a light's block: "Свет 0"
    const char* directional;     // w = 0
    const char* pointLight;      // w = 1
    const char* lightModelview;  // the matrix the position went through
    const char* lightEye;        // the position as GL keeps it
    const char* callMatrix;      // an expanded chain: the call's own matrix
    const char* productSoFar;    // and the product up to it
    const char* degree;          // after an angle in degrees: "°"
    const char* dash;            // between a heading and what follows it
    const char* storage;         // how a matrix sits in memory
    const char* help;            // the key that shows every key
    const char* wholePage;       // the presenter's page: the key back to the whole page
    const char* selecting;       // how to expand an object's chain
    const char* moreAbove;       // scroll marks
    const char* moreBelow;
    const char* outsideView;     // the outside pane's name
    const char* worldSpace;      // after it, for the sphere world shown in the world
    const char* eyeSpace;        // or in the camera's eye space
    const char* was;             // before an edited argument's lesson value
    const char* refused;         // before why an edit was refused
    // A point followed through the pipeline (lab/pure/pointPath.h).
    const char* pointPath;       // its heading
    const char* pickedPath;      // for a point picked in the scene pane: "... %s ..."
    const char* played;          // "%d of %d": the chain played call by call (c, C)
    const char* inObject;        // the stages, each before its coordinates
    const char* afterCall;       // "after call %d"
    const char* inEye;
    const char* inClip;
    const char* held;            // a clip test that holds: "held, by"
    const char* failed;          // one that fails: "failed, by"
    const char* inNdc;
    const char* inWindow;
    const char* inPixel;
    const char* behindEye;       // w <= 0: no division
    const char* insideVolume;    // every test held
    const char* clippedBy;       // before the planes that clip it
    const char* planes[6];       // by ClipPlane
    // What the scene pane shows of an object (lab/stateful/sceneCoverage.h), in pixels.
    const char* inScenePane;     // its heading
    const char* shownOf;         // "shown: %d of the %d px it covers"
    const char* coversNothing;   // it covers no pixel
    const char* hiddenBehind;    // "hidden behind %s: %d px"
    const char* hiddenByUnnamed;  // "%d px": behind what no mark names
    const char* hiddenOutlined;  // where none of it shows: how the outside view marks it
    const char* cutOffBy;        // "the %s plane cuts off %d px"
    const char* cutBehind;       // "%d px": cut off by the far plane, behind what is drawn
    const char* beyondEdge;      // "beyond the %s edge of the viewport (%s): %d %%"
    const char* edges[4];        // by Edge, as beyondEdge names them
    const char* turnedAway;      // "%d px": faces turned away, culled, that would show
    const char* countedPaused;   // while the scene runs nothing is counted
    const char* notCounted;      // paused, where the pane cannot be counted
    const char* notAllShown;     // under another object's heading, before the reasons
    const char* behindShort;     // "behind %s"
    const char* cutShort;        // "cut by the %s plane"
    const char* edgeShort;       // "beyond the %s edge"
    const char* refusals[13];    // why, by EditRefusal
    // Exercises (lab/stateful/labExercises.h).
    const char* exerciseSet;     // before a set's title in the summary p prints
    const char* summaryLine;     // "%d. %s: %s, tries %d"
    const char* exerciseDone;
    const char* exerciseOpen;
    const char* summaryTotal;    // "done: %d of %d"
    const char* exerciseHeading; // "Exercise %d of %d: %s"
    const char* doneBefore;      // after it, where done in an earlier try
    const char* answerHow;       // "a: answer, %s, Enter"
    const char* answerMatrix;    // what to type for a matrix
    const char* answerProduct;   // for a product after call %d: 16 numbers, or %d after each call
    const char* answerElement;   // for one element
    const char* answerPoint[5];  // for a point, by PointStage
    const char* answerEntry;     // before what is typed
    const char* rightAnswer;
    const char* wrongAnswer;     // "wrong (try %d): ..."
    const char* partsAfter;      // "... after call %d"
    const char* countWrong;      // "numbers wanted: %d, typed: %d"
    const char* notANumber;      // "\"%s\" is not a number"
    const char* theAnswer;       // before the right values, revealed
    const char* hintLine;        // "hint %d: %s"
    const char* hidden;          // where the exercise hides what it asks
    const char* targetIs;        // "target: %s"
    const char* targetNow;       // "now %s, still %s to go"
    const char* targetReached;
    const char* editsCount;      // "edits: %d"
    const char* editsMost;       // "edits: %d, at most %d"
    const char* editNotAllowed;  // "%s, call %d, argument %d: not an edit this exercise allows"
    const char* projectionEditNotAllowed;  // "the projection, argument %d: ..."
    const char* outsideTests;    // "outside the volume: %s"
    const char* exerciseKeys;    // the keys of an exercise
    const char* stages[5];       // by PointStage: "in eye coordinates", ...
    const char* progressNotKept; // the progress file could not be written: "%s"
    const char* unanswerable;    // the frame has not what the exercise asks: a file's mistake
};

const LabText& labText(Script script);

// A scene's menu label (scene 1 to 7) in the script.
const char* sceneLabel(int scene, Script script);

// An object's label in the script.
const char* labelOf(const NamedObject& object, Script script);
