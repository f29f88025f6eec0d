#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/input/input_event.h"
#include "engine/input/input_recording.h"
#include "engine/input/pressure_source.h"
#include "engine/input/touch.h"

namespace engine {

class InputBackend;

// This frame's touches, pointer, keys and back key. Add it as the first
// system: its input phase turns the events pushed since the last frame into
// the state that every later phase of the frame reads.
//
// Each touch and each key changes state at most once per frame, so no tap or
// key press is lost between two frames: an event that would undo this
// frame's change (the end of a touch that began this frame, the release of
// a key that went down this frame) waits for the next frame, and so does
// everything queued after it for the same touch or key.
class Input : public System {
public:
    static constexpr int kMouseId = -1;  // touch id of the mouse's primary button

    explicit Input(Vec2 screenSize = {1280, 800});

    // Neither is owned. Without a backend events arrive only through push();
    // without a pressure source every finger reads as NoPressure does.
    void setBackend(InputBackend* backend) { backend_ = backend; }
    InputBackend* backend() const { return backend_; }
    void setPressureSource(PressureSource* source);
    const PressureSource& pressureSource() const { return *pressure_; }

    // Applied at the next input phase.
    void push(InputEvent event) {
        if (!recordingHeld_) {
            for (InputRecording* r : recordings_) r->take(event);
        }
        pending_.push_back(std::move(event));
    }
    // An event the engine makes from other input (a key working a button as
    // a finger would): applied as any other, but kept out of recordings,
    // since playing the recording back makes it again.
    void pushDerived(InputEvent event) { pending_.push_back(std::move(event)); }
    // Keeps every event pushed, frame by frame, in `into` until told to stop;
    // several recordings can run side by side.
    void record(InputRecording& into) { recordings_.push_back(&into); }
    void stopRecording(const InputRecording& into) { std::erase(recordings_, &into); }
    // While held, recordings take no events and no frames.
    void holdRecording(bool held) { recordingHeld_ = held; }
    bool recordingHeld() const { return recordingHeld_; }

    // Forgets every touch, key and waiting event at once, with no event: input
    // as at the start, before something replays a run from its beginning.
    void clear();
    // Lets go of every touch and key still down, through events applied at the
    // next input phase (and recorded), as a player who takes their hands off.
    void letGo();

    void input() override;

    // Touches, in the order they began; ended ones stay for the frame they ended in.
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(int id) const;

    // The primary pointer: the mouse button or the first finger down.
    bool pointerDown() const;  // went down this frame
    bool pointerHeld() const;  // down now
    bool pointerUp() const;    // went up this frame
    Vec2 pointerPosition() const;
    // Where the mouse is, pressed or not; none until a mouse reports.
    std::optional<Vec2> mousePosition() const { return mouse_; }
    // This frame's scroll of the mouse wheel, in notches: x to the right, y
    // away from the player; every turn since the last frame adds up.
    Vec2 wheel() const { return wheel_; }

    // Who reads the keys: a page over everything that reads them itself
    // takes them (takeKeys), and until it gives them back the rest of the
    // game hears no key and no back key, so nothing under the page moves.
    // They come back with the next frame, so that the key that closed the
    // page does nothing more.
    enum class Reader { Game, Taker };
    void takeKeys(bool taken) {
        givingBack_ = !taken && keysTaken_;
        if (taken) keysTaken_ = true;
    }
    bool keysTaken() const { return keysTaken_; }

    // Keys by lowercase name.
    bool key(const std::string& name, Reader r = Reader::Game) const { return hears(r) && held_.count(name) > 0; }
    bool keyDown(const std::string& name, Reader r = Reader::Game) const { return hears(r) && wentDown_.count(name) > 0; }
    bool keyUp(const std::string& name, Reader r = Reader::Game) const { return hears(r) && wentUp_.count(name) > 0; }
    // Every key that went down this frame, for the one that took them.
    const std::set<std::string>& takenKeysDown() const { return wentDown_; }
    // The back key (or Escape) went down this frame.
    bool backDown(Reader r = Reader::Game) const { return hears(r) && back_; }
    // The window lost its focus or was minimised this frame.
    bool windowLeft() const { return windowLeft_; }
    // Game controllers plugged in or pulled out this frame, in order.
    struct ControllerChange {
        bool connected;
        std::string name;
    };
    const std::vector<ControllerChange>& controllerChanges() const { return controllerChanges_; }

    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 size) { screen_ = size; }

private:
    bool hears(Reader r) const { return !keysTaken_ || r == Reader::Taker; }
    void beginFrame();
    bool apply(const InputEvent& event);
    bool applyTouch(const InputEvent& event);
    bool applyKey(const InputEvent& event);
    Touch* findTouch(int id);
    const Touch* primary() const;

    InputBackend* backend_ = nullptr;
    std::vector<InputRecording*> recordings_;
    bool recordingHeld_ = false;
    PressureSource* pressure_;
    std::vector<InputEvent> pending_;
    std::vector<Touch> touches_;
    std::optional<int> primaryId_;
    Vec2 lastPointer_{0};
    std::optional<Vec2> mouse_;
    Vec2 wheel_{0};
    std::set<std::string> held_, wentDown_, wentUp_;
    bool back_ = false;
    bool keysTaken_ = false;
    bool givingBack_ = false;
    bool windowLeft_ = false;
    std::vector<ControllerChange> controllerChanges_;
    Vec2 screen_;
};

}  // namespace engine
