/*
 * Gives a script runner commands that act as a player would, and queries that read the game's
 * state back as text. A typical command finds an object by name, works out a screen point, feeds
 * the scripted input and runs a fixed number of frames so the game can react before the next
 * command. The commands share one Hand, which remembers the fingers still down between press and
 * release. Queries run no frames. Mistakes in a script go to ScenarioRunner::fail with their line,
 * and the code after such a call relies on it not returning.
 */
#include "engine/app/engine_scenario_commands.h"

#include <fmt/format.h>

#include <map>
#include <memory>

#include "engine/app/scenario_runner.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/input/sdl_input_backend.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_text.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

using Args = ScenarioRunner::Args;

// Fingers held down by `press` get ids of their own, clear of the ids a
// script gives raw touches.
constexpr int kFirstPressId = 1000;

// What the finger commands share: the runner that steps the frames, the
// runtime whose objects they reach for, the input they feed and the fingers
// they hold down.
struct Hand {
    ScenarioRunner& runner;
    Runtime& rt;
    ScriptedInputBackend& input;
    // An entry lasts from the press that put a finger down to the release that lifts it.
    std::map<std::string, int> held;  // object name -> touch id
    // Only ever counts up, so a new finger is never mistaken for an earlier one: a first tap gets
    // 1000, a press after it 1001.
    int nextId = kFirstPressId;

    // Down and up are both sent before any frame runs; the callers run the frames afterwards.
    void tapAt(Vec2 at) {
        const int id = nextId++;
        input.touchBegan(at, id);
        input.touchEnded(at, id);
    }
};

// Starts at the object itself and climbs to the root; one disabled canvas on the way is enough.
// Whether the objects are active is a separate question that the callers ask themselves.
bool underDisabledCanvas(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        if (const auto* canvas = t->gameObject().getComponent<Canvas>(); canvas && !canvas->enabled()) return true;
    }
    return false;
}

// Finds the object named by the first argument and fails if it lacks the component, so callers can
// use the reference unchecked. The last parameter only words the message.
template <typename T>
T& componentOf(Runtime& runtime, const Args& a, const char* what) {
    GameObject& o = scriptObject(runtime, a, 0);
    T* c = o.getComponent<T>();
    if (!c) ScenarioRunner::fail(a.line, fmt::format("'{}' has no {}", a[0], what));
    return *c;
}

// Whether a finger on the object would reach it: the object is active, no
// canvas above it is disabled, and its button or slider takes input.
bool reachable(const GameObject& o) {
    if (!o.activeInHierarchy() || underDisabledCanvas(o)) return false;
    if (const auto* b = o.getComponent<Button>(); b && !b->isInteractable()) return false;
    if (const auto* s = o.getComponent<Slider>(); s && !s->isInteractable()) return false;
    return true;
}

// Where the finger goes on a UI object; none when it would not reach it.
std::optional<Vec2> target(Runtime& runtime, const Args& a) {
    GameObject& o = scriptObject(runtime, a, 0);
    auto* ui = runtime.system<UiSystem>();
    const std::optional<Vec2> centre = ui ? ui->screenCentre(o) : std::nullopt;
    // An object without a place on the UI is a mistake in the script and fails. One that is merely
    // out of reach gives no point, so a script can show that a disabled button does nothing.
    if (!centre) ScenarioRunner::fail(a.line, fmt::format("'{}' is not a UI object", a[0]));
    if (!reachable(o)) return std::nullopt;
    return centre;
}

// For "touch began 10 20" first is 1, as the phase comes before the coordinates.
Vec2 point(const Args& a, size_t first) { return {a.number(first), a.number(first + 1)}; }

std::string flag(bool b) { return b ? "1" : "0"; }

std::string colour(const Color& c) { return fmt::format("{},{},{},{}", c.r, c.g, c.b, c.a); }

std::string joined(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (const std::string& item : items) {
        // The separator waits until there is some text, so empty items at the start leave no
        // trace: "", "a", "b" joined with a comma gives "a,b".
        if (!out.empty()) out += separator;
        out += item;
    }
    return out;
}

void click(Hand& h, const Args& a) {
    if (auto at = target(h.rt, a)) h.tapAt(*at);
    // The frames run even when no touch was sent, so a script's timing does not depend on whether
    // the button could be reached.
    h.runner.runFrames(2);
}

void press(Hand& h, const Args& a) {
    // The name is the key to the finger, so a second press before the release would lose the first
    // finger's id and leave it down.
    if (h.held.count(a[0])) ScenarioRunner::fail(a.line, fmt::format("'{}' is already pressed", a[0]));
    if (auto at = target(h.rt, a)) {
        const int id = h.nextId++;
        // Recorded only when a touch really began; the release of a press that reached nothing
        // just runs its frame.
        h.held[a[0]] = id;
        h.input.touchBegan(*at, id);
    }
    h.runner.runFrames(1);
}

void release(Hand& h, const Args& a) {
    GameObject& o = scriptObject(h.rt, a, 0);
    auto held = h.held.find(a[0]);
    if (held != h.held.end()) {
        // The finger lifts where it went down, even if the object has moved or gone.
        const Touch* t = h.rt.system<Input>()->touch(held->second);
        // If the input no longer knows the touch, the object's present centre is used, or the
        // origin when it has none.
        h.input.touchEnded(t ? t->position : h.rt.system<UiSystem>()->screenCentre(o).value_or(Vec2(0)),
                           held->second);
        h.held.erase(held);
    }
    h.runner.runFrames(1);
}

void slide(Hand& h, const Args& a) {
    Slider& s = componentOf<Slider>(h.rt, a, "slider");
    const float value = a.number(1);
    // Used only to ask whether a finger would reach the slider; the points touched come from the
    // slider itself.
    if (!target(h.rt, a)) {
        // As many frames as the full drag below takes.
        h.runner.runFrames(3);
        return;
    }
    // Down on the handle, then a frame later across to the value, as a
    // finger drags; a move queued with the press would only move the press.
    const int id = h.nextId++;
    h.input.touchBegan(s.screenPointForValue(s.value()), id);
    h.runner.runFrames(1);
    h.input.touchMoved(s.screenPointForValue(value), id);
    h.runner.runFrames(1);
    h.input.touchEnded(s.screenPointForValue(value), id);
    h.runner.runFrames(1);
}

// Works on bare screen coordinates, with no object looked up and no check that anything there
// takes input.
void tap(Hand& h, const Args& a) {
    h.tapAt(point(a, 0));
    h.runner.runFrames(2);
}

// For objects in the world rather than the UI: the position is projected through the main camera
// to find where to tap.
void tapObject(Hand& h, const Args& a) {
    GameObject& o = scriptObject(h.rt, a, 0);
    auto* render = h.rt.system<RenderSystem>();
    const Camera* camera = render ? render->mainCamera() : nullptr;
    if (!camera) ScenarioRunner::fail(a.line, "no camera shows the scene");
    const Vec3 at = camera->worldToScreenPoint(o.transform().position());
    // A point behind the camera still projects to some x and y, so only the depth tells that it
    // cannot be seen.
    if (at.z <= 0) ScenarioRunner::fail(a.line, fmt::format("'{}' is behind the camera", a[0]));
    // An inactive object gets no tap, though the frames still pass.
    if (o.activeInHierarchy()) h.tapAt({at.x, at.y});
    h.runner.runFrames(2);
}

void touch(Hand& h, const Args& a) {
    const Vec2 at = point(a, 1);
    // Without an id the finger is 0, so "touch began 10 20" and then "touch moved 30 20" are the
    // same finger.
    const int id = a.size() == 4 ? a.integer(3) : 0;
    // Ids from 1000 up are handed out by nextId; a script using one could move or lift a finger
    // held by press.
    if (id >= kFirstPressId) ScenarioRunner::fail(a.line, fmt::format("touch ids go up to {}", kFirstPressId - 1));
    if (a[0] == "began") {
        h.input.touchBegan(at, id);
    } else if (a[0] == "moved") {
        h.input.touchMoved(at, id);
    } else if (a[0] == "ended") {
        h.input.touchEnded(at, id);
    } else {
        ScenarioRunner::fail(a.line, "use 'touch began|moved|ended X Y [ID]'");
    }
    h.runner.runFrames(1);
}

void key(Hand& h, const Args& a) {
    if (a.size() == 1 && a[0] == "back") {
        h.input.back();
    } else if (a.size() == 2 && !isKeyName(a[0])) {
        ScenarioRunner::fail(a.line, fmt::format("there is no key '{}' (keys go by their names in lower case: "
                                                 "\"space\", \"left shift\", \"pad a\")",
                                                 a[0]));
    } else if (a.size() == 2 && a[1] == "down") {
        h.input.keyDown(a[0]);
    } else if (a.size() == 2 && a[1] == "up") {
        h.input.keyUp(a[0]);
    } else {
        ScenarioRunner::fail(a.line, "use 'key back' or 'key NAME down|up'");
    }
    h.runner.runFrames(1);
}

// The window losing the player, as a desktop reports it.
void window(Hand& h, const Args& a) {
    if (a[0] != "unfocused" && a[0] != "minimised") ScenarioRunner::fail(a.line, "use 'window unfocused' or 'window minimised'");
    // Both words lead to the same call, so the game sees no difference between them.
    h.input.leaveWindow();
    h.runner.runFrames(1);
}

// A game controller plugged in or pulled out.
void controller(Hand& h, const Args& a) {
    if (a[0] != "connected" && a[0] != "disconnected") {
        ScenarioRunner::fail(a.line, "use 'controller connected \"NAME\"' or 'controller disconnected \"NAME\"'");
    }
    // Other words have already failed, so comparing with one of the two is enough.
    h.input.plugController(a[0] == "connected", a[1]);
    h.runner.runFrames(1);
}

// Notches away from the player (up), or towards them when negative.
void wheel(Hand& h, const Args& a) {
    h.input.wheel({0, a.number(0)});
    h.runner.runFrames(1);
}

void addFingerCommands(ScenarioRunner& runner, Runtime& rt, ScriptedInputBackend& input) {
    // Each registered command holds a share of the Hand, which keeps it alive after this function
    // returns and lets release find the finger that press put down.
    auto hand = std::make_shared<Hand>(Hand{runner, rt, input, {}});
    const auto add = [&runner, &hand](const char* name, size_t minArgs, size_t maxArgs,
                                      void (*command)(Hand&, const Args&)) {
        // The stored function copies the pointer and the command; the references captured by add
        // itself are good only until this function ends.
        runner.addCommand(name, minArgs, maxArgs, [hand, command](const Args& a) { command(*hand, a); });
    };
    // The numbers are the fewest and most arguments. The commands index their arguments without
    // checking the count and rely on these bounds.
    add("click", 1, 1, click);
    add("press", 1, 1, press);
    add("release", 1, 1, release);
    add("slider", 2, 2, slide);
    add("tap", 2, 2, tap);
    add("tapobj", 1, 1, tapObject);
    add("touch", 3, 4, touch);
    add("key", 1, 2, key);
    add("wheel", 1, 1, wheel);
    add("window", 1, 1, window);
    add("controller", 2, 2, controller);
}

void addReadOuts(ScenarioRunner& runner, Runtime& rt, const RecordingAudioBackend* audio) {
    runner.addQuery("text", 1, [&rt](const Args& a) -> std::string {
        GameObject& o = scriptObject(rt, a, 0);
        if (const auto* t = o.getComponent<UiText>()) return t->text;
        if (const auto* t = o.getComponent<ScreenText>()) return t->text;
        ScenarioRunner::fail(a.line, fmt::format("'{}' has no text", a[0]));
    });
    runner.addQuery("active", 1, [&rt](const Args& a) { return flag(scriptObject(rt, a, 0).activeInHierarchy()); });
    runner.addQuery("canvas", 1, [&rt](const Args& a) {
        const Canvas& c = componentOf<Canvas>(rt, a, "canvas");
        // The component's own switch says nothing about its object, which may be inactive through
        // a parent, so both must hold for a 1.
        return flag(c.enabled() && c.gameObject().activeInHierarchy());
    });
    runner.addQuery("image", 1, [&rt](const Args& a) {
        const UiImage& i = componentOf<UiImage>(rt, a, "image");
        return flag(i.enabled() && i.gameObject().activeInHierarchy());
    });
    runner.addQuery("fill", 1, [&rt](const Args& a) {
        return fmt::format("{}", componentOf<UiImage>(rt, a, "image").fillAmount());
    });
    runner.addQuery("slider", 1, [&rt](const Args& a) {
        return fmt::format("{}", componentOf<Slider>(rt, a, "slider").value());
    });
    runner.addQuery("color", 1, [&rt](const Args& a) -> std::string {
        GameObject& o = scriptObject(rt, a, 0);
        if (const auto* g = o.getComponent<Graphic>()) return colour(g->color);
        // Reached only when the object has no Graphic, whose colour comes first.
        if (const auto* t = o.getComponent<ScreenText>()) return colour(t->color);
        ScenarioRunner::fail(a.line, fmt::format("'{}' has no text or image", a[0]));
    });
    runner.addQuery("log", 0, [](const Args&) { return joined(Log::lines(), "\n"); });
    runner.addQuery("sound", 0, [audio](const Args& a) -> std::string {
        if (!audio) ScenarioRunner::fail(a.line, "sounds are recorded in headless runs only");
        return joined(audio->startedClips(), ",");
    });
}

}  // namespace

// Names need not be unique, so the best match wins: an active object under no disabled canvas is
// returned at once, then comes the first active one, then the first of that name. With an inactive
// "Play" in the persistent scene and a visible one in the active scene, the visible one is
// returned.
GameObject& scriptObject(Runtime& runtime, const Args& a, size_t i) {
    GameObject* active = nullptr;
    GameObject* any = nullptr;
    for (Scene* scene : {&runtime.persistentScene(), &runtime.activeScene()}) {
        for (const auto& o : scene->objects()) {
            // Objects already marked destroyed can still be in the scene's list and must not be
            // matched.
            if (o->isDestroyed() || o->name() != a[i]) continue;
            if (o->activeInHierarchy() && !underDisabledCanvas(*o)) return *o;
            if (!active && o->activeInHierarchy()) active = o.get();
            if (!any) any = o.get();
        }
    }
    if (active) return *active;
    if (!any) ScenarioRunner::fail(a.line, fmt::format("no object is named '{}'", a[i]));
    // An inactive object is still a valid answer; the "active" query needs it to report 0 instead
    // of failing.
    return *any;
}

// The commands and queries keep references to the runner, runtime and input, which must outlive
// them. A null audio is allowed, and then only the "sound" query fails.
void addEngineScenarioCommands(ScenarioRunner& runner, Runtime& runtime, ScriptedInputBackend& input,
                               const RecordingAudioBackend* audio) {
    addFingerCommands(runner, runtime, input);
    addReadOuts(runner, runtime, audio);
}

}  // namespace engine
