#include "lab/stateful/callRecorder.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/sceneState.h"
#include "app/sceneTable.h"
#include "lab/pure/chainEdits.h"
#include "lab/stateful/chainCalls.h"
#include "lab/stateful/glStateSaved.h"
#include "lab/stateful/labState.h"
#include "platform/glHeaders.h"
#include "scenes/callWatch.h"
#include "scenes/viewAngles.h"

namespace {

// What the recorder keeps, in the lab's state.
Learned& learned() {
    return lab.recording.learned;
}
Watching& watching() {
    return lab.recording.watching;
}

int recordingScene() {
    return watching().learningScene != 0 ? watching().learningScene : currentScene;
}

// The learned part that begins at site in the scene, or null.
LearnedPart* partBeginningAt(int scene, const CallSite* site) {
    for (int k = 0; k < learned().partCount; ++k) {
        LearnedPart& part = learned().parts[k];
        if (part.scene == scene && part.sites[0] == site) return &part;
    }
    return nullptr;
}

// The same, made where there is none; null where there is no room.
LearnedPart* partAt(int scene, const CallSite* site) {
    if (LearnedPart* part = partBeginningAt(scene, site)) return part;
    if (learned().partCount == maxLearnedParts) return nullptr;
    LearnedPart& part = learned().parts[learned().partCount++];
    part = LearnedPart{};
    part.scene = scene;
    part.sites[0] = site;
    return &part;
}

// A number as a scene writes it, "-2.0f" or "90": false where it is none.
bool literalValue(const std::string& text, double& result) {
    if (text.empty()) return false;
    char* end = nullptr;
    result = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return false;
    return *end == '\0' || ((*end == 'f' || *end == 'F') && end[1] == '\0');
}

// An identifier or a number at the start of text, and how long it is.
size_t tokenLength(const std::string& text, size_t start) {
    size_t end = start;
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' ||
            text[end] == '.'))
        ++end;
    return end - start;
}

// What an argument is made of, from its text as written and the value it
// was issued with: factor * variable + offset for the first of the scene's
// variables it names, in the forms the scenes write ("earthAngle",
// "angle + quarterTurn", "-2.0f * worldAngle", "torusAngle *
// radiansPerDegree"); a fixed value otherwise, or where the form would not
// give the value issued.
ChainAmount learnedAmount(const char* written, double value, int scene) {
    const float issued = static_cast<float>(value);
    const ChainAmount fixed = {nullptr, 0.0, issued};
    if (written == nullptr) return fixed;
    std::string text;
    for (const char* c = written; *c != '\0'; ++c)
        if (*c != ' ') text += *c;
    size_t at = 0, length = 0;
    const float* variable = nullptr;
    for (size_t k = 0; k < text.size() && variable == nullptr; k += length > 0 ? length : 1) {
        length = tokenLength(text, k);
        if (length == 0 || !(std::isalpha(static_cast<unsigned char>(text[k])) || text[k] == '_'))
            continue;
        variable = sceneVariable(scene, text.substr(k, length).c_str());
        at = k;
    }
    if (variable == nullptr) return fixed;
    const std::string before = text.substr(0, at);
    std::string after = text.substr(at + length);
    double factor = 1.0;
    if (before == "-") {
        factor = -1.0;
    } else if (!before.empty()) {
        if (before.back() != '*' || !literalValue(before.substr(0, before.size() - 1), factor))
            return fixed;
    }
    if (!after.empty() && after[0] == '*') {
        const size_t operand = tokenLength(after, 1);
        const std::string name = after.substr(1, operand);
        double times = 0.0;
        if (name == "radiansPerDegree") {
            times = radiansPerDegree;
        } else if (!literalValue(name, times)) {
            return fixed;
        }
        factor *= times;
        after = after.substr(1 + operand);
    }
    if (!after.empty() && after[0] != '+' && after[0] != '-') return fixed;
    ChainAmount amount = {variable, factor, 0.0f};
    if (!after.empty()) {
        amount.offset = factor == 1.0 ? issued - *variable
                                      : static_cast<float>(double(issued) - factor * *variable);
    }
    return valueOf(amount) == issued ? amount : fixed;
}

ChainStep learnedStep(const WatchedCall& call, int scene) {
    ChainStep step = {ChainCall::translate, {}, call.frame, false};
    switch (call.kind) {
        case CallKind::rotate: step.call = ChainCall::rotate; break;
        case CallKind::view: step.call = ChainCall::view; break;
        case CallKind::ownRotation: step.call = ChainCall::ownRotation; break;
        default: break;
    }
    for (int a = 0; a < argumentCount(step.call); ++a)
        step.amounts[a] = learnedAmount(call.site->arguments[a], call.arguments[a], scene);
    return step;
}

// Call k of the part, as it came: learned where it is new, kept as issued.
void takeCall(LearnedPart& part, int k, const WatchedCall& call) {
    if (k == part.lesson.length) {
        part.sites[k] = call.site;
        part.lesson.steps[k] = learnedStep(call, part.scene);
        ++part.lesson.length;
    }
    part.lesson.steps[k].frame = call.frame;
    part.issued[k] = call;
}

// The part's calls that have not been issued yet: all of them, as the
// scene issued them where the part has no edits, else as its edit says; or
// the calls a part has grown by, as they came.
void issuePart(const LearnedPart& part, int count) {
    if (watching().issuedSteps == 0 && count == part.lesson.length) {
        const ChainPart& applied =
            watching().editsHeld ? part.lesson : partApplied(lab.edits, part.lesson);
        if (&applied != &part.lesson) {
            applyChain(applied);
            watching().issuedSteps = count;
            return;
        }
    }
    for (int k = watching().issuedSteps; k < count; ++k) issueCall(part.issued[k]);
    watching().issuedSteps = count;
}

// The open part ends: where fewer of its calls came than it had, the scene
// has changed, and it keeps only those that came.
void endPart() {
    LearnedPart* part = watching().open;
    watching().open = nullptr;
    if (part == nullptr || watching().openStep >= part->lesson.length) return;
    issuePart(*part, watching().openStep);
    part->lesson.length = watching().openStep;
}

void addToLevel(const ChainPart& part) {
    ObjectChain& level = watching().mirror.levels[watching().mirror.depth];
    if (level.count < maxChainParts) level.parts[level.count++] = &part;
}

// glTranslatef, glRotatef or applyViewTransform on the modelview matrix: the
// next call of the open part, a call the part grows by, or the first of
// another part. A part's calls are issued once all have come, so that its
// edit can put them in another order.
void matrixCall(const WatchedCall& call) {
    const int scene = recordingScene();
    LearnedPart* part = watching().open;
    const bool next = part != nullptr && watching().openStep < part->lesson.length &&
                      part->sites[watching().openStep] == call.site;
    const bool grows = part != nullptr && !next && watching().openStep == part->lesson.length &&
                       part->lesson.length < maxPartSteps &&
                       partBeginningAt(scene, call.site) == nullptr;
    if (!next && !grows) {
        endPart();
        part = partAt(scene, call.site);
        if (part == nullptr) {  // no room to learn it: issued as it stands
            issueCall(call);
            return;
        }
        watching().open = part;
        watching().openStep = 0;
        watching().issuedSteps = 0;
        addToLevel(part->lesson);
    }
    takeCall(*part, watching().openStep, call);
    ++watching().openStep;
    if (watching().openStep == part->lesson.length) issuePart(*part, watching().openStep);
}

// makeRotation: the program's own part begins. The lesson's matrix is made
// whatever the edits, so that every element is set; the mark rebuilds it.
void ownRotationCall(const WatchedCall& call) {
    endPart();
    issueCall(call);
    LearnedPart* part = partAt(recordingScene(), call.site);
    watching().own = part;
    if (part != nullptr) takeCall(*part, 0, call);
}

void projectionCall(const WatchedCall& call) {
    endPart();
    ProjectionCall lesson = {call.kind == CallKind::ortho ? ProjectionCall::ortho
                                                          : ProjectionCall::perspective,
                             {}};
    for (int k = 0; k < 6; ++k) lesson.arguments[k] = call.arguments[k];
    if (watching().editsHeld) {
        issueCall(call);
    } else {
        applyProjection(projectionToIssue(lab.edits, currentScene, lesson));
    }
}

// Lines and points: an orbit or the floor's grid, no surface of an object.
bool beginsLines(GLenum mode) {
    return mode == GL_POINTS || mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP;
}

void watch(const WatchedCall& call) {
    Mirror& mirror = watching().mirror;
    if (watching().drawnFor != nullptr && (call.kind != CallKind::begin || beginsLines(call.mode)))
        watching().drawnFor(nullptr);
    switch (call.kind) {
        case CallKind::translate:
        case CallKind::rotate:
        case CallKind::view:
            if (mirror.modelview) {
                matrixCall(call);
            } else {
                issueCall(call);
            }
            return;
        case CallKind::ownRotation: ownRotationCall(call); return;
        case CallKind::ortho:
        case CallKind::perspective: projectionCall(call); return;
        case CallKind::pushMatrix:
            endPart();
            if (mirror.modelview && mirror.depth + 1 < maxStackDepth) {
                mirror.levels[mirror.depth + 1] = mirror.levels[mirror.depth];
                ++mirror.depth;
            }
            break;
        case CallKind::popMatrix:
            endPart();
            if (mirror.modelview && mirror.depth > 0) --mirror.depth;
            break;
        case CallKind::loadIdentity:
            endPart();
            if (mirror.modelview) mirror.levels[mirror.depth].count = 0;
            break;
        case CallKind::matrixMode:
            endPart();
            mirror.modelview = call.mode == GL_MODELVIEW;
            break;
        case CallKind::begin: endPart(); break;
        case CallKind::clear:
            // A frame begins: on the modelview matrix its resize routine left.
            endPart();
            mirror.depth = 0;
            mirror.levels[0].count = 0;
            if (watching().clearAllowed != nullptr && !watching().clearAllowed()) return;
            break;
        case CallKind::swap:
            endPart();
            if (watching().swapAllowed != nullptr && !watching().swapAllowed()) return;
            break;
    }
    issueCall(call);
}

LearnedObject* learnedObject(const NamedObject& object) {
    for (int k = 0; k < learned().objectCount; ++k)
        if (learned().objects[k].object == &object) return &learned().objects[k];
    if (learned().objectCount == maxObjects) return nullptr;
    LearnedObject& entry = learned().objects[learned().objectCount++];
    entry = LearnedObject{&object, {}};
    return &entry;
}

bool noClear() { return false; }
bool noSwap() { return false; }

}  // namespace

void startCallRecorder(bool (*clearAllowed)(), bool (*swapAllowed)()) {
    watching().clearAllowed = clearAllowed;
    watching().swapAllowed = swapAllowed;
    watching().editsHeld = false;
    watching().open = nullptr;
    watching().own = nullptr;
    watching().mirror = Mirror{true, 0, {}};
    watching().learningScene = 0;
    callWatcher = watch;
}

void stopCallRecorder() {
    endPart();
    callWatcher = nullptr;
}

DrawnForHandler setDrawnForHandler(DrawnForHandler handler) {
    const DrawnForHandler before = watching().drawnFor;
    watching().drawnFor = handler;
    return before;
}

void objectMarked(const NamedObject& object) {
    if (watching().drawnFor != nullptr) watching().drawnFor(&object);
}

void holdEditsOff(bool held) {
    watching().editsHeld = held;
}

ObjectChain chainAtMark(const NamedObject& object, float* ownMatrix) {
    endPart();
    ObjectChain chain = watching().mirror.levels[watching().mirror.depth];
    LearnedPart* own = watching().own;
    watching().own = nullptr;
    if (ownMatrix != nullptr && own != nullptr) {
        // Its translation, elements 12 to 14, as the scene wrote them.
        if (own->lesson.length < 2) {
            own->sites[1] = nullptr;
            own->lesson.steps[1] = {ChainCall::ownTranslate,
                                    {{nullptr, 0.0, ownMatrix[12]},
                                     {nullptr, 0.0, ownMatrix[13]},
                                     {nullptr, 0.0, ownMatrix[14]},
                                     {nullptr, 0.0, 0.0f}},
                                    nullptr,
                                    false};
            own->lesson.length = 2;
        }
        const ChainPart& applied =
            watching().editsHeld ? own->lesson : partApplied(lab.edits, own->lesson);
        if (&applied != &own->lesson) applyOwnChain(applied, ownMatrix);
        if (chain.count < maxChainParts) chain.parts[chain.count++] = &own->lesson;
    }
    if (LearnedObject* entry = learnedObject(object)) entry->chain = chain;
    return chain;
}

void lightMarked() {
    endPart();
}

const ObjectChain* learnedChain(const NamedObject& object) {
    for (int k = 0; k < learned().objectCount; ++k)
        if (learned().objects[k].object == &object) return &learned().objects[k].chain;
    return nullptr;
}

void learnScene(int number) {
    const Scene& scene = sceneNumbered(number);
    float animation[2] = {};
    for (int k = 0; k < 2; ++k)
        if (scene.animation[k].value != nullptr) animation[k] = *scene.animation[k].value;
    const Watching saved = watching();
    const CallWatcher watcher = callWatcher;
    startCallRecorder(noClear, noSwap);
    watching().learningScene = number;
    watching().editsHeld = true;
    {
        const GlStateSaved state(GL_ALL_ATTRIB_BITS, GlStateSaved::withMatrices);
        scene.render();
    }
    watching() = saved;  // what it learned stays
    callWatcher = watcher;
    for (int k = 0; k < 2; ++k)
        if (scene.animation[k].value != nullptr) *scene.animation[k].value = animation[k];
}

bool learningScene() {
    return watching().learningScene != 0;
}

const float* sceneVariable(int scene, const char* name) {
    // By the name its routine's calls give it (the atom scenes share one,
    // which says angle); the arrow keys' angles are every scene's.
    if (scene >= 1 && scene <= sceneCount)
        for (const SceneVariable& variable : sceneNumbered(scene).animation)
            if (variable.value != nullptr && std::strcmp(variable.inCalls, name) == 0) return variable.value;
    const float* viewAngle = variableNamed(name);
    return viewAngle == &rotationX || viewAngle == &rotationY ? viewAngle : nullptr;
}

const ObjectChain* learnedChainOf(const NamedObject& object, int scene) {
    if (learnedChain(object) == nullptr) learnScene(scene);
    return learnedChain(object);
}
