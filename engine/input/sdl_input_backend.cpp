/*
 * Turns SDL events into the engine's own: handle sorts each one to a helper, which queues what it
 * means, and poll hands the queue to Input. Keyboard keys, controller buttons, sticks and triggers
 * share press and release, which track who holds each key name. Positions of fingers and of the
 * held mouse button are remembered while they are down, so that losing the focus can cancel them
 * where they last were. SDL counts y from the top, so positions are flipped on the way in.
 */
#include "engine/input/sdl_input_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// The gap between the two limits keeps a stick resting near one of them from pressing and
// releasing over and over. A push to 17000 presses, a drop to 14000 changes nothing, and 11000
// lets go.
constexpr int kAxisPressed = 16384;   // half way
constexpr int kAxisReleased = 11500;  // back under about a third: let go

// tolower needs a value in unsigned char's range; a negative char would be undefined behaviour.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The key a stick or trigger makes when pushed that way, if any.
const char* axisKey(int axis, int direction) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return direction < 0 ? "pad left stick left" : "pad left stick right";
        // SDL's vertical axes grow downwards, so negative is up.
        case SDL_CONTROLLER_AXIS_LEFTY: return direction < 0 ? "pad left stick up" : "pad left stick down";
        case SDL_CONTROLLER_AXIS_RIGHTX: return direction < 0 ? "pad right stick left" : "pad right stick right";
        case SDL_CONTROLLER_AXIS_RIGHTY: return direction < 0 ? "pad right stick up" : "pad right stick down";
        // A trigger rests at zero and only goes positive, so the other direction has no key.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return direction > 0 ? "pad left trigger" : nullptr;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return direction > 0 ? "pad right trigger" : nullptr;
        default: return nullptr;
    }
}

}  // namespace

bool isKeyName(const std::string& name) {
    if (name.starts_with("pad ")) {
        const std::string part = name.substr(4);
        if (SDL_GameControllerGetButtonFromString(part.c_str()) != SDL_CONTROLLER_BUTTON_INVALID) return true;
        // Tries the names axisKey gives out, so a stick or trigger name added there is known here
        // too.
        for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
            for (int direction : {-1, 1}) {
                const char* key = axisKey(axis, direction);
                if (key && name == key) return true;
            }
        }
        return false;
    }
    // SDL finds key names whatever their case, so the name is turned back and compared: "space"
    // passes, while "Space" doesn't, since events carry lowercase names.
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    return key != SDLK_UNKNOWN && lower(SDL_GetKeyName(key)) == name;
}

SdlInputBackend::SdlInputBackend(SDL_Window* window) : window_(window) {
    // A failure here costs only the controllers; keyboard, mouse and touch events don't depend on
    // this subsystem.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log("Input: no game controllers: {}", SDL_GetError());
        return;
    }
    // Controllers already plugged in announce themselves with device-added events.
    SDL_GameControllerEventState(SDL_ENABLE);
}

SdlInputBackend::~SdlInputBackend() {
    // Controllers are closed while their subsystem is still running, and it is quit only if it was
    // started.
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Vec2 SdlInputBackend::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Mouse events come in window units, which on a high-density screen are larger than pixels. With a
// 1280x800 window drawn at 2560x1600, the mouse at (0, 0) becomes (1, 1599). A window size of zero
// falls back to a scale of 1 instead of dividing by it.
Vec2 SdlInputBackend::windowToPixels(float x, float y) const {
    int ww = 0, wh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 drawable = drawableSize();
    const float sx = ww > 0 ? drawable.x / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? drawable.y / static_cast<float>(wh) : 1.0f;
    // The centre of the pixel under the pointer, counted from the bottom.
    return {(x + 0.5f) * sx, drawable.y - (y + 0.5f) * sy};
}

// KeyDown goes out only for the first holder. If two controllers hold "pad a", the second adds
// itself silently, and KeyUp waits until both have let go.
void SdlInputBackend::press(const std::string& name, long long source) {
    std::set<long long>& holders = held_[name];
    if (holders.empty()) queued_.push_back(InputEvent::keyEvent(InputEvent::Kind::KeyDown, name));
    holders.insert(source);
}

void SdlInputBackend::release(const std::string& name, long long source) {
    auto it = held_.find(name);
    // A source that doesn't hold the key is ignored. This is what happens when a key is physically
    // released after releaseAll has already let go of it.
    if (it == held_.end() || it->second.erase(source) == 0) return;
    if (it->second.empty()) {
        held_.erase(it);
        queued_.push_back(InputEvent::keyEvent(InputEvent::Kind::KeyUp, name));
    }
}

void SdlInputBackend::releaseAll(std::optional<long long> source) {
    // Gathered first, because release erases entries from held_ and would upset a loop running
    // over it.
    std::vector<std::pair<std::string, long long>> letGo;
    for (const auto& [name, holders] : held_) {
        for (long long h : holders) {
            if (!source || h == *source) letGo.emplace_back(name, h);
        }
    }
    for (const auto& [name, h] : letGo) release(name, h);
    // Without a source the touches go as well, canceled rather than ended, so they don't pass for
    // finished taps.
    if (!source) {
        for (const auto& [id, at] : touchPositions_) queued_.push_back(InputEvent::at(InputEvent::Kind::TouchCanceled, at, id));
        touchPositions_.clear();
        fingers_.clear();
        if (mouseDownAt_) queued_.push_back(InputEvent::at(InputEvent::Kind::TouchCanceled, *mouseDownAt_, Input::kMouseId));
        mouseDownAt_.reset();
    }
    // Forgetting the axis states lets a stick that is still pushed press its key again at its next
    // motion; a remembered state would count as no change.
    if (source) {
        std::erase_if(axes_, [&](const auto& a) { return a.first.first == *source; });
    } else {
        axes_.clear();
    }
}

void SdlInputBackend::axis(long long controller, int which, int value) {
    // An axis not seen before starts at 0, the centre. A value between the two limits matches no
    // branch below and keeps the old state.
    int& state = axes_[{controller, which}];
    int now = state;
    if (value >= kAxisPressed) now = 1;
    else if (value <= -kAxisPressed) now = -1;
    else if (std::abs(value) < kAxisReleased) now = 0;
    if (now == state) return;
    // The old direction is released before the new one is pressed, so a stick thrown from 20000 to
    // -20000 in one event never holds both keys.
    if (state != 0) {
        if (const char* key = axisKey(which, state)) release(key, controller);
    }
    if (now != 0) {
        if (const char* key = axisKey(which, now)) press(key, controller);
    }
    state = now;
}

void SdlInputBackend::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    const long long id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // Opening a controller that is already open only adds a reference, which is given back here so
    // that the single close later is enough.
    if (controllers_.count(id)) {
        SDL_GameControllerClose(c);
        return;
    }
    controllers_[id] = c;
    const char* name = SDL_GameControllerName(c);
    log("Input: game controller '{}' connected", name ? name : "unnamed");
    queued_.push_back(InputEvent::keyEvent(InputEvent::Kind::ControllerConnected, name ? name : "unnamed"));
}

void SdlInputBackend::closeController(long long instance) {
    auto it = controllers_.find(instance);
    if (it == controllers_.end()) return;
    // Keys are released first, so their KeyUps reach Input ahead of the disconnection. The name
    // must be read before the controller is closed.
    releaseAll(instance);
    const char* name = SDL_GameControllerName(static_cast<SDL_GameController*>(it->second));
    queued_.push_back(InputEvent::keyEvent(InputEvent::Kind::ControllerDisconnected, name ? name : "unnamed"));
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    controllers_.erase(it);
}

// Ids in use are the keys of touchPositions_, so the caller has to store a position right after
// this, or the next finger would get the same id. With 0 and 1 down, lifting 0 gives the next
// finger 0 again.
int SdlInputBackend::fingerId(std::int64_t finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // The lowest id no finger holds, as phones number their touches.
    int id = 0;
    while (touchPositions_.count(id)) ++id;
    fingers_[finger] = id;
    return id;
}

void SdlInputBackend::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            // Releases may go to another window from now on, so whatever is held is let go here,
            // ahead of WindowLeft. Minimising alone queues only WindowLeft.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll(std::nullopt);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                queued_.push_back(InputEvent::at(InputEvent::Kind::WindowLeft, Vec2(0)));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: mouseButton(e); break;
        case SDL_MOUSEMOTION: mouseMotion(e); break;
        case SDL_MOUSEWHEEL: mouseWheel(e); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(e); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: key(e); break;
        // Here `which` is a device index, while the removal below carries the instance id that
        // controllers_ is keyed by.
        case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: closeController(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: controllerButton(e); break;
        case SDL_CONTROLLERAXISMOTION: axis(e.caxis.which, e.caxis.axis, e.caxis.value); break;
        default: break;
    }
}

void SdlInputBackend::mouseButton(const SDL_Event& e) {
    // SDL also makes mouse events out of touches; those fingers come in through finger, and would
    // count twice.
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    const Vec2 at = windowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    // mouseDownAt_ pairs each begin with one end: once a lost focus has canceled the press, the
    // button's later release queues nothing.
    if (e.type == SDL_MOUSEBUTTONDOWN && !mouseDownAt_) {
        mouseDownAt_ = at;
        queued_.push_back(InputEvent::at(InputEvent::Kind::TouchBegan, at, Input::kMouseId));
    } else if (e.type == SDL_MOUSEBUTTONUP && mouseDownAt_) {
        mouseDownAt_.reset();
        queued_.push_back(InputEvent::at(InputEvent::Kind::TouchEnded, at, Input::kMouseId));
    }
}

void SdlInputBackend::mouseMotion(const SDL_Event& e) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    const Vec2 at = windowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
    queued_.push_back(InputEvent::at(InputEvent::Kind::MouseMoved, at, Input::kMouseId));
    if (mouseDownAt_) {
        // Kept current so that a cancel is reported where the mouse last was.
        mouseDownAt_ = at;
        queued_.push_back(InputEvent::at(InputEvent::Kind::TouchMoved, at, Input::kMouseId));
    }
}

void SdlInputBackend::mouseWheel(const SDL_Event& e) {
    if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
    // "Natural" scrolling reports the wheel turned the other way.
    const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    queued_.push_back(InputEvent::at(InputEvent::Kind::Wheel, sign * Vec2(e.wheel.preciseX, e.wheel.preciseY)));
}

void SdlInputBackend::finger(const SDL_Event& e) {
    using K = InputEvent::Kind;
    const Vec2 size = drawableSize();
    // Finger positions run from 0 to 1 across the window, y downwards: (0.25, 0.25) on 1280x800
    // becomes (320, 600).
    const Vec2 at{e.tfinger.x * size.x, size.y - e.tfinger.y * size.y};
    if (e.type == SDL_FINGERDOWN) {
        if (fingers_.count(e.tfinger.fingerId)) return;
        const int id = fingerId(e.tfinger.fingerId);
        touchPositions_[id] = at;
        queued_.push_back(InputEvent::at(K::TouchBegan, at, id));
        return;
    }
    auto it = fingers_.find(e.tfinger.fingerId);
    // Unknown fingers are ignored, such as one still on the screen after a lost focus canceled its
    // touch.
    if (it == fingers_.end()) return;
    const int id = it->second;
    if (e.type == SDL_FINGERMOTION) {
        touchPositions_[id] = at;
        queued_.push_back(InputEvent::at(K::TouchMoved, at, id));
    } else {
        // Frees the id for the next finger.
        touchPositions_.erase(id);
        fingers_.erase(it);
        queued_.push_back(InputEvent::at(K::TouchEnded, at, id));
    }
}

void SdlInputBackend::key(const SDL_Event& e) {
    // The system's back key becomes a Back event and never a held key, so its release means
    // nothing.
    if (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) queued_.push_back(InputEvent::at(InputEvent::Kind::Back, Vec2(0)));
        return;
    }
    const std::string name = lower(SDL_GetKeyName(e.key.keysym.sym));
    if (name.empty()) return;
    if (e.type == SDL_KEYDOWN) {
        // After releaseAll a key may still be physically down, and its repeats would otherwise
        // press it afresh.
        if (!e.key.repeat) press(name, kKeyboard);
    } else {
        release(name, kKeyboard);
    }
}

void SdlInputBackend::controllerButton(const SDL_Event& e) {
    const char* button = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
    if (!button) return;
    const std::string name = std::string("pad ") + button;
    if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        // The controller's back button is both: a Back event and the key "pad back", which can be
        // held and released.
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
            queued_.push_back(InputEvent::at(InputEvent::Kind::Back, Vec2(0)));
        }
        // The source is the controller's instance id, the same one closeController passes to
        // releaseAll.
        press(name, e.cbutton.which);
    } else {
        release(name, e.cbutton.which);
    }
}

void SdlInputBackend::poll(Input& input) {
    // The screen's size first, so that this frame's touches are laid over the right layout.
    const Vec2 size = drawableSize();
    // A size of zero is never reported, nor remembered, so a window that comes back at its former
    // size causes no Resized.
    if (window_ && size != reportedSize_ && size.x > 0 && size.y > 0) {
        reportedSize_ = size;
        input.push(InputEvent::at(InputEvent::Kind::Resized, size));
    }
    std::vector<InputEvent> events;
    events.swap(queued_);
    for (InputEvent& e : events) input.push(std::move(e));
}

}  // namespace engine
