/*
 * Shows the current settings and turns clicks, which arrive as widget names, into changes. Each
 * change copies the settings in force, edits the copy and hands it to PlayerSettings, after which
 * the page redraws from what is now in force. Rebinding a key takes several frames: a click starts
 * a wait, update feeds it the pressed keys, and the wait ends with a new binding, a refusal or a
 * cancel. While it lasts, other clicks are ignored and the focus is off.
 */
#include "game/settings/settings_page.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/focus/focus_navigator.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/control_bindings.h"
#include "engine/ui/ui_text.h"
#include "game/core/global_variables.h"
#include "game/settings/game_settings.h"
#include "game/settings/player_settings.h"

namespace railhop {
namespace {

// The names tie a row to its widgets. A row marked true is worked by its name plus Down or Up and
// shows its state in its name plus Value; the others use the bare name for both.
constexpr SettingsRow kRows[] = {
    {"SettingsSound", "Sound", false},
    {"EffectsVolume", "Effects volume", true},
    {"MusicVolume", "Music volume", true},
    {"DisplayMode", "Display", false},
    {"WindowSize", "Window size", true},
    {"UiScale", "Interface size", true},
    {"VerticalSync", "Vertical sync", false},
    {"Shadows", "Shadows", false},
    {"LargeHudText", "Larger driving text", false},
};

// The member pointer says which setting a row works, so one branch of OnButtonClick and one loop
// of refresh serve all steppers. The window size is not among them, as it steps through a list.
struct Stepper {
    const char* name;
    int GameSettings::*value;
    int step, min, max;
};
constexpr Stepper kSteppers[] = {
    {"EffectsVolume", &GameSettings::effectsVolume, GameSettings::kVolumeStep, GameSettings::kMinVolume, GameSettings::kMaxVolume},
    {"MusicVolume", &GameSettings::musicVolume, GameSettings::kVolumeStep, GameSettings::kMinVolume, GameSettings::kMaxVolume},
    {"UiScale", &GameSettings::uiScale, GameSettings::kUiScaleStep, GameSettings::kMinUiScale, GameSettings::kMaxUiScale},
};

// A yes-or-no setting and the words shown for its two states; a click on its name flips it.
struct Switch {
    const char* name;
    bool GameSettings::*value;
    const char *on, *off;
};
constexpr Switch kSwitches[] = {
    {"DisplayMode", &GameSettings::fullscreen, "FULL SCREEN", "WINDOWED"},
    {"VerticalSync", &GameSettings::vsync, "ON", "OFF"},
    {"Shadows", &GameSettings::shadows, "ON", "OFF"},
    {"LargeHudText", &GameSettings::largeHudText, "ON", "OFF"},
};

// Keys a slot cannot take: full screen is the window's own key, and
// Escape and Back cancel the wait.
bool reserved(const std::string& key) { return key == "f11" || key == "escape" || key == "pad back"; }

// The sizes' step from the one in force: the next larger or smaller in the list.
WindowSize stepSize(const GameSettings& s, int way) {
    const auto& sizes = windowSizes();
    // Sizes are compared by area, so a window dragged to a size outside the list still has
    // neighbours: from 1300x800 the step up is 1440x900 and the step down 1280x800. The largest
    // size a setting may have, 7680x4320, still fits an int.
    const int area = s.windowWidth * s.windowHeight;
    if (way > 0) {
        for (const WindowSize& w : sizes) {
            if (w.width * w.height > area) return w;
        }
        return sizes.back();
    }
    for (auto it = sizes.rbegin(); it != sizes.rend(); ++it) {
        if (it->width * it->height < area) return *it;
    }
    return sizes.front();
}

// A key as the player reads it: "Space", "Pad D-pad Up" (SDL writes "dpup").
std::string keyName(const std::string& key) {
    static constexpr std::pair<std::string_view, std::string_view> kPadWords[] = {
        {"pad dpup", "pad d-pad up"},         {"pad dpdown", "pad d-pad down"},
        {"pad dpleft", "pad d-pad left"},     {"pad dpright", "pad d-pad right"},
        {"pad leftshoulder", "pad left shoulder"}, {"pad rightshoulder", "pad right shoulder"},
        {"pad leftstick", "pad left stick press"}, {"pad rightstick", "pad right stick press"},
    };
    for (const auto& [sdl, words] : kPadWords) {
        if (key == sdl) return engine::keyLabel(std::string(words));
    }
    return engine::keyLabel(key);
}

// Returns null when no row has the name, which lets OnButtonClick go on to its next case.
template <typename T>
const T* named(std::span<const T> rows, std::string_view name) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const T& r) { return name == r.name; });
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace

std::span<const SettingsRow> settingsRows() { return kRows; }

// Both the clicks and the texts use this name, so the two must be built alike. Slots count from 0
// in code and from 1 in the name: the first keyboard slot of "throttle up" is "Key throttle up 1".
std::string SettingsPage::slotName(const std::string& action, bool controller, size_t slot) {
    return fmt::format("{} {} {}", controller ? "Pad" : "Key", action, slot + 1);
}

std::vector<std::string> SettingsPage::actions() const {
    std::vector<std::string> out;
    if (const auto* bindings = runtime().system<engine::ControlBindings>()) {
        for (const engine::ControlBinding& b : bindings->defaults()) {
            // An action can occur in several bindings; it is listed once, at its first place.
            if (std::find(out.begin(), out.end(), b.description) == out.end()) out.push_back(b.description);
        }
    }
    return out;
}

void SettingsPage::awake() { Instance = this; }

void SettingsPage::onDestroy() {
    // If another page has taken over Instance in the meantime, it is left alone.
    if (Instance == this) Instance = nullptr;
}

bool SettingsPage::isOpen() const { return gameObject().activeSelf(); }

void SettingsPage::open(std::function<void()> onClosed) {
    if (isOpen() || held_) return;
    onClosed_ = std::move(onClosed);
    remap_.reset();
    gameObject().setActive(true);
    // Paired with the call in close, which gives the keys back.
    if (auto* input = runtime().system<engine::Input>()) input->takeKeys(true);
    // Closing during a wait leaves the focus off, so it is switched on again here.
    if (focus) focus->setEnabled(true);
    say("");
    refresh();
}

void SettingsPage::close() {
    if (!isOpen()) return;
    remap_.reset();
    gameObject().setActive(false);
    if (auto* input = runtime().system<engine::Input>()) input->takeKeys(false);
    // Moved out and called last, when the page already counts as closed, so the callback may open
    // it again and store a new one.
    if (auto closed = std::move(onClosed_)) closed();
}

void SettingsPage::update() {
    const auto* input = runtime().system<engine::Input>();
    if (!input) return;
    // The focus comes back the frame after a wait ends, so that the button
    // that ended it does not work the focus too.
    if (focus && !focus->enabled() && !remap_ && runtime().time().frameCount > waitEnded_) focus->setEnabled(true);
    // One branch runs per frame, so the back key that cancels a wait does not close the page as
    // well.
    if (remap_) {
        takeKey();
    } else if (input->backDown(engine::Input::Reader::Taker)) {
        close();
    }
    // Settings changed off the page (F11, a window dragged to a size) show at once.
    const auto* settings = runtime().system<PlayerSettings>();
    // The page may have closed just above, hence isOpen. During a wait the redraw is put off, as
    // it would overwrite the "..." in the slot.
    if (settings && isOpen() && !remap_ && settings->revision() != shown_) refresh();
}

// Whole names are tried before the Down and Up endings, so the window size never reaches the
// steppers. Slot names end in a number and fall through to the last branch.
void SettingsPage::OnButtonClick(const std::string& name) {
    auto* settings = runtime().system<PlayerSettings>();
    if (!settings || !isOpen() || remap_) return;
    GameSettings s = settings->current();
    if (name == "SettingsClose") {
        close();
    } else if (name == "SettingsSound") {
        if (switchSound) switchSound();
        refresh();
    } else if (name == "ResetBindings") {
        s.keyboard.clear();
        s.controller.clear();
        change(s, "Every key and button is as the game is made.");
    } else if (name == "WindowSizeDown" || name == "WindowSizeUp") {
        const WindowSize size = stepSize(s, name == "WindowSizeUp" ? 1 : -1);
        s.windowWidth = size.width;
        s.windowHeight = size.height;
        change(s, "");
    } else if (const Switch* sw = named<Switch>(kSwitches, name)) {
        s.*(sw->value) = !(s.*(sw->value));
        change(s, "");
    } else if (name.ends_with("Down") || name.ends_with("Up")) {
        const bool up = name.ends_with("Up");
        if (const Stepper* st = named<Stepper>(kSteppers, name.substr(0, name.size() - (up ? 2 : 4)))) {
            // The clamp holds the value at its ends: a volume of 100 stays 100 on a step up, and
            // 95 goes down to 85.
            s.*(st->value) = std::clamp(s.*(st->value) + (up ? st->step : -st->step), st->min, st->max);
            change(s, "");
        }
    } else {
        // The name is compared with each slot name built afresh instead of being taken apart,
        // since action names contain spaces themselves.
        for (const std::string& action : actions()) {
            for (bool controller : {false, true}) {
                for (size_t slot = 0; slot < kShownSlots; ++slot) {
                    if (name == slotName(action, controller, slot)) startRemap(action, controller, slot);
                }
            }
        }
    }
}

// PlayerSettings must exist; it is not tested here. The page redraws after a failed save too,
// because the change is in force anyway.
void SettingsPage::change(const GameSettings& settings, const std::string& said) {
    auto* player = runtime().system<PlayerSettings>();
    if (!player->change(settings)) {
        say("The settings could not be saved: " + player->saveError());
    } else {
        say(said);
    }
    refresh();
}

void SettingsPage::startRemap(const std::string& action, bool controller, size_t slot) {
    const auto* bindings = runtime().system<engine::ControlBindings>();
    // A slot can be rebound if the action has a key there now; a click on an empty slot does
    // nothing.
    if (!bindings || slot >= engine::keysOf(bindings->bindings(), action, controller).size()) return;
    // The frame is kept so that takeKey can tell the starting press from the answer.
    remap_ = Remap{action, controller, slot, runtime().time().frameCount};
    // The wait takes every key: the focus must not move on them.
    if (focus) focus->setEnabled(false);
    setText(slotName(action, controller, slot), "...");
    say(controller ? fmt::format("Press a controller button for {} (Back cancels).", action)
                   : fmt::format("Press a key for {} (Escape cancels).", action));
}

void SettingsPage::takeKey() {
    const auto* input = runtime().system<engine::Input>();
    // The press that asked for the wait is not its answer.
    if (runtime().time().frameCount == remap_->frame) return;
    // Tested before the key list, so cancelling wins over another key pressed in the same frame.
    if (input->backDown(engine::Input::Reader::Taker)) {
        endWait();
        say("Unchanged.");
        refresh();
        return;
    }
    for (const std::string& key : input->takenKeysDown()) {
        // Reserved keys are passed over without a message and the wait goes on. The first other
        // key decides: one from the wrong device brings a hint, and the wait continues as well.
        if (reserved(key)) continue;
        if (engine::isControllerKey(key) != remap_->controller) {
            say(remap_->controller ? "That is a key: press a controller button (Back cancels)."
                                   : "That is a controller button: press a key (Escape cancels).");
            return;
        }
        finishRemap(key);
        return;
    }
}

void SettingsPage::finishRemap(const std::string& key) {
    // Copied because endWait clears remap_, while the action and slot are needed further down.
    const Remap remap = *remap_;
    endWait();
    auto* bindings = runtime().system<engine::ControlBindings>();
    // Works on a copy, so a refused key leaves the game's bindings as they are. The slot index
    // relies on the check made in startRemap.
    std::vector<engine::ControlBinding> table = bindings->bindings();
    const std::string from = engine::keysOf(table, remap.action, remap.controller)[remap.slot];
    const std::string holder = engine::rebind(table, remap.action, from, key);
    if (!holder.empty()) {
        say(fmt::format("{} is already taken by {}: {} keeps {}.", keyName(key), holder, remap.action, keyName(from)));
        refresh();
        return;
    }
    // The settings hold an action's full key list for a device, not the one changed slot, so the
    // whole list is read back from the edited table. The game gets it through change.
    GameSettings s = runtime().system<PlayerSettings>()->current();
    (remap.controller ? s.controller : s.keyboard)[remap.action] = engine::keysOf(table, remap.action, remap.controller);
    change(s, fmt::format("{}: {}.", remap.action, keyName(key)));
}

void SettingsPage::endWait() {
    remap_.reset();
    // update compares this frame with the current one before it gives the focus back.
    waitEnded_ = runtime().time().frameCount;
}

void SettingsPage::say(const std::string& text) {
    if (message) message->text = text;
}

void SettingsPage::setText(const std::string& name, const std::string& text) {
    const auto it = texts.find(name);
    // Names without a text are ignored, so refresh can set each value without knowing which
    // widgets the page has.
    if (it != texts.end() && it->second) it->second->text = text;
}

void SettingsPage::refresh() {
    const auto* player = runtime().system<PlayerSettings>();
    if (!player) return;
    // Noted before drawing, so update redraws again when the settings next change.
    shown_ = player->revision();
    const GameSettings& s = player->current();
    auto* prefs = runtime().system<engine::Preferences>();
    // A stored 1 means the sound is off; with no stored value or no preferences the row reads ON.
    const bool soundOff = prefs && prefs->store().getInt(GlobalVariables::sSoundsString, 0) == 1;
    setText("SettingsSound", soundOff ? "OFF" : "ON");
    for (const Stepper& st : kSteppers) setText(std::string(st.name) + "Value", fmt::format("{} %", s.*(st.value)));
    setText("WindowSizeValue", fmt::format("{} x {}", s.windowWidth, s.windowHeight));
    for (const Switch& sw : kSwitches) setText(sw.name, s.*(sw.value) ? sw.on : sw.off);
    const auto* bindings = runtime().system<engine::ControlBindings>();
    if (!bindings) return;
    for (const std::string& action : actions()) {
        for (bool controller : {false, true}) {
            // Read from the bindings in force, not the settings, which list the rebound actions
            // alone; the default keys show up this way too.
            const std::vector<std::string> keys = engine::keysOf(bindings->bindings(), action, controller);
            for (size_t slot = 0; slot < keys.size(); ++slot) {
                // Under the heading CONTROLLER the "Pad" goes without saying.
                const std::string label = keyName(keys[slot]);
                // Cuts the four characters of "Pad ", so "Pad D-pad Up" reads "D-pad Up". This
                // relies on controller labels starting with that word.
                setText(slotName(action, controller, slot), controller ? label.substr(4) : label);
            }
        }
    }
}

}  // namespace railhop
