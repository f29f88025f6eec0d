/*
 * Turns a queue of events into the state that readers see during one frame. input() polls the
 * backend, clears what lasts a single frame, then applies the queued events in order. An event
 * that would hide an earlier one, such as a release in the same frame as its press, is refused by
 * apply() and stays in pending_ for the next frame. Code that looks once a frame can thus see both
 * the press and the release, at the price of a short delay.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/input/input_backend.h"

namespace engine {
namespace {

// Used whenever no source is set, so input() can read pressure_ without a null check.
NoPressure noPressure;

template <typename Touches>
auto* findIn(Touches& touches, int id) {
    auto it = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; });
    return it == touches.end() ? nullptr : &*it;
}

bool isTouch(InputEvent::Kind k) {
    using K = InputEvent::Kind;
    return k == K::TouchBegan || k == K::TouchMoved || k == K::TouchEnded || k == K::TouchCanceled;
}

}  // namespace

Input::Input(Vec2 screenSize) : pressure_(&noPressure), screen_(screenSize) {}

void Input::setPressureSource(PressureSource* source) { pressure_ = source ? source : &noPressure; }

void Input::input() {
    // Comes before pending_ is taken, so that events queued by the poll count in this frame.
    if (backend_) backend_->poll(*this);
    // What came since the last frame, from the backend and from components alike.
    if (!recordingHeld_) {
        for (InputRecording* r : recordings_) r->endFrame();
    }
    beginFrame();

    // Once an event waits, the later events of the same touch or key wait
    // behind it so that their order holds.
    std::vector<InputEvent> events;
    // Leaves pending_ empty, so that refused events can be queued again during the loop.
    events.swap(pending_);
    std::set<int> waitingTouches;
    std::set<std::string> waitingKeys;
    bool backWaiting = false;
    for (InputEvent& e : events) {
        const bool touch = isTouch(e.kind);
        const bool key = e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp;
        // Down, up, down of one key arriving together take three frames: the first down applies,
        // the up is refused and the second down waits behind it; next frame the up applies and the
        // down is refused; the third frame takes it.
        const bool waiting = (touch && waitingTouches.count(e.id)) || (key && waitingKeys.count(e.key)) ||
                             (e.kind == InputEvent::Kind::Back && backWaiting);
        if (!waiting && apply(e)) continue;
        if (touch) waitingTouches.insert(e.id);
        if (key) waitingKeys.insert(e.key);
        if (e.kind == InputEvent::Kind::Back) backWaiting = true;
        pending_.push_back(std::move(e));
    }

    // Read after the events, so a touch that began in this frame has its pressure too.
    for (Touch& t : touches_) t.pressure = pressure_->pressure(t.id).force;
    if (!primaryId_) {
        // Only a touch beginning now can become primary. When the primary finger lifts, another
        // that is already down does not take over.
        auto first = std::find_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Began; });
        if (first != touches_.end()) primaryId_ = first->id;
    }
    if (const Touch* p = primary()) lastPointer_ = p->position;
}

void Input::clear() {
    // Drops everything without reporting a release; letGo() is the way to have ends and key-ups
    // seen.
    pending_.clear();
    touches_.clear();
    primaryId_.reset();
    held_.clear();
    beginFrame();
}

void Input::letGo() {
    for (const Touch& t : touches_) {
        // Goes through the queue like a real release, so readers see the touch end when a later
        // input() applies it.
        if (t.down()) push(InputEvent::at(InputEvent::Kind::TouchEnded, t.position, t.id));
    }
    for (const std::string& key : held_) push(InputEvent::keyEvent(InputEvent::Kind::KeyUp, key));
}

void Input::beginFrame() {
    // While givingBack_ is set the keys remain taken until a frame begins, not just until the
    // request.
    if (givingBack_) keysTaken_ = givingBack_ = false;
    // Ended touches were kept for one frame to be read. They have to go before the loop below,
    // which would turn them into resting fingers.
    std::erase_if(touches_, [](const Touch& t) { return !t.down(); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = Vec2(0);
    }
    // Comes after the erasing, so the primary id lasts through the frame in which its touch ended.
    if (primaryId_ && !findTouch(*primaryId_)) primaryId_.reset();
    wentDown_.clear();
    wentUp_.clear();
    back_ = false;
    windowLeft_ = false;
    controllerChanges_.clear();
    wheel_ = Vec2(0);
}

bool Input::apply(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::TouchBegan:
        case InputEvent::Kind::TouchMoved:
        case InputEvent::Kind::TouchEnded:
        case InputEvent::Kind::TouchCanceled:
            if (e.id == kMouseId) mouse_ = e.position;
            return applyTouch(e);
        case InputEvent::Kind::MouseMoved:
            mouse_ = e.position;
            return true;
        case InputEvent::Kind::Wheel:
            // Adds up, as several wheel events may fall in one frame.
            wheel_ += e.position;
            return true;
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            return applyKey(e);
        case InputEvent::Kind::Back:
            // A second press of back waits, so that two presses are not seen as one.
            if (back_) return false;
            back_ = true;
            return true;
        case InputEvent::Kind::Resized:
            screen_ = e.position;
            return true;
        case InputEvent::Kind::WindowLeft:
            windowLeft_ = true;
            return true;
        case InputEvent::Kind::ControllerConnected:
        case InputEvent::Kind::ControllerDisconnected:
            controllerChanges_.push_back({e.kind == InputEvent::Kind::ControllerConnected, e.key});
            return true;
    }
    return true;
}

bool Input::applyTouch(const InputEvent& e) {
    Touch* t = findTouch(e.id);
    if (e.kind == InputEvent::Kind::TouchBegan) {
        if (!t) {
            touches_.push_back({e.id, TouchPhase::Began, e.position, Vec2(0), 1});
            return true;
        }
        // The same finger down again: it has to be seen up first.
        if (!t->down()) return false;
    }
    if (!t || !t->down()) return true;  // nothing to move or end: dropped
    const bool ending = e.kind == InputEvent::Kind::TouchEnded || e.kind == InputEvent::Kind::TouchCanceled;
    // Waits a frame; otherwise the end would overwrite Began before anyone saw it.
    if (ending && t->phase == TouchPhase::Began) return false;
    // Adds up over the frame: moves from x = 10 to 14 and on to 20 give a delta of 10. A repeated
    // TouchBegan for a finger still down also gets here and counts as a move.
    t->delta += e.position - t->position;
    t->position = e.position;
    if (ending) {
        t->phase = e.kind == InputEvent::Kind::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
    } else if (t->phase == TouchPhase::Stationary && t->delta != Vec2(0)) {
        // A touch that began in this frame stays Began even if it moves; only its delta shows the
        // movement.
        t->phase = TouchPhase::Moved;
    }
    return true;
}

bool Input::applyKey(const InputEvent& e) {
    if (e.kind == InputEvent::Kind::KeyDown) {
        // A key released in this frame goes down again in the next, so the two are seen apart.
        if (wentUp_.count(e.key)) return false;
        if (!held_.insert(e.key).second) return true;  // auto-repeat
        wentDown_.insert(e.key);
        // Sets the flag directly, so a Back event later in the same frame is refused and waits.
        if (e.key == "escape") back_ = true;
        return true;
    }
    if (wentDown_.count(e.key)) return false;
    // An up for a key that is not held is dropped and not reported.
    if (held_.erase(e.key)) wentUp_.insert(e.key);
    return true;
}

Touch* Input::findTouch(int id) { return findIn(touches_, id); }

const Touch* Input::touch(int id) const { return findIn(touches_, id); }

const Touch* Input::primary() const { return primaryId_ ? touch(*primaryId_) : nullptr; }

bool Input::pointerDown() const {
    const Touch* p = primary();
    return p && p->phase == TouchPhase::Began;
}

bool Input::pointerHeld() const {
    const Touch* p = primary();
    return p && p->down();
}

bool Input::pointerUp() const {
    const Touch* p = primary();
    // Holds for one frame, since beginFrame() removes the ended touch.
    return p && !p->down();
}

Vec2 Input::pointerPosition() const {
    if (const Touch* p = primary()) return p->position;
    // Without a primary touch the mouse counts, and before any mouse position is known, the place
    // where the last primary touch was seen.
    return mouse_.value_or(lastPointer_);
}

}  // namespace engine
