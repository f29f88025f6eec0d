#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_backend.h"
#include "engine/input/input_event.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// Input from SDL events, handed over by the desktop loop as they arrive:
// - the mouse's left button is the touch Input::kMouseId, and fingers on a
//   touch screen are touches 0, 1, 2, ...; positions become drawable pixels
//   with the origin at the bottom left, so high-DPI windows come out right;
//   the wheel is Input::wheel(), in notches, turned back for "natural"
//   scrolling so that away from the player is always up;
// - keys are named by SDL's key names in lower case ("space", "up", "h",
//   "left shift"); Escape is the back key through Input, and so are the
//   Android back key and a controller's Back button;
// - game-controller buttons are keys named "pad " and SDL's button name
//   ("pad a", "pad start", "pad dpup"), and a stick or trigger pushed past
//   half way is a key too ("pad left stick up", "pad right trigger");
// - when the window loses focus everything held is let go, so no key or
//   button stays down while the player is elsewhere, and Input says the
//   window was left (so too when it is minimised).
// Whether SDL names a key or a controller button, stick or trigger so (in
// the forms above): for scripts, which must not press keys that do not exist.
bool isKeyName(const std::string& name);

class SdlInputBackend final : public InputBackend {
public:
    // Opens SDL's game-controller support and every controller plugged in.
    explicit SdlInputBackend(SDL_Window* window);
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    void handle(const SDL_Event& event);
    void poll(Input& input) override;

    int controllerCount() const { return static_cast<int>(controllers_.size()); }

private:
    static constexpr long long kKeyboard = -1;

    // One kind of event each.
    void mouseButton(const SDL_Event& e);
    void mouseMotion(const SDL_Event& e);
    void mouseWheel(const SDL_Event& e);
    void finger(const SDL_Event& e);
    void key(const SDL_Event& e);
    void controllerButton(const SDL_Event& e);

    Vec2 windowToPixels(float x, float y) const;
    Vec2 drawableSize() const;
    void press(const std::string& name, long long source);
    void release(const std::string& name, long long source);
    void releaseAll(std::optional<long long> source);
    void axis(long long controller, int axis, int value);
    void openController(int deviceIndex);
    void closeController(long long instance);
    int fingerId(std::int64_t finger);

    SDL_Window* window_;
    std::vector<InputEvent> queued_;
    // Who holds each named key: the keyboard or a controller's instance id.
    std::map<std::string, std::set<long long>> held_;
    std::map<long long, void*> controllers_;  // instance id -> SDL_GameController
    std::map<std::pair<long long, int>, int> axes_;  // (controller, axis) -> -1, 0 or 1: which way it is pushed
    std::map<std::int64_t, int> fingers_;   // SDL finger id -> touch id
    std::map<int, Vec2> touchPositions_;
    std::optional<Vec2> mouseDownAt_;
    Vec2 reportedSize_{0};
};

}  // namespace engine
