#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/shared_state.h"
#include "engine/ui/button.h"

namespace engine {
class FocusNavigator;
class UiText;
}  // namespace engine

namespace railhop {

struct GameSettings;

// One line of the page's left column: a switch (a button showing its value)
// or a stepper ("<name>Down", the value "<name>Value", "<name>Up").
struct SettingsRow {
    const char* name;
    const char* label;
    bool stepper;
};
std::span<const SettingsRow> settingsRows();

// The settings page: one panel over every scene (on a persistent object),
// opened from the menu and from the pause panel. While it is open it takes
// the keys (Input::takeKeys) and its shade takes the pointer, so nothing
// under it moves; its own focus works its buttons, and the back key closes
// it. Every change is applied and saved at once. A key slot's button waits
// for the next key (or controller button) pressed and binds it to every row
// of that action, unless an action on show with it holds that key already;
// Escape (or Back) cancels the wait.
class SettingsPage : public engine::Behaviour, public engine::ButtonClickHandler {
public:
    static inline SettingsPage* Instance = nullptr;
    static inline engine::SharedState<&Instance> InstanceReset;
    // Slots shown per action and device; an action's further keys keep theirs.
    static constexpr size_t kShownSlots = 2;

    // Set by the builder: the texts the page writes, by the name of the
    // button or value they show.
    std::map<std::string, engine::UiText*> texts;
    engine::UiText* message = nullptr;
    engine::FocusNavigator* focus = nullptr;
    // Switches the sound on or off, as the menu's sound button does.
    std::function<void()> switchSound;

    // "Key horn 1", "Pad throttle up 2": a slot's button, slots from 1.
    static std::string slotName(const std::string& action, bool controller, size_t slot);
    // The actions the page lists, in the order of the game's table.
    std::vector<std::string> actions() const;

    // `onClosed` runs when the player leaves the page. Held, it does not open
    // (a level played again for a restart does without it).
    void open(std::function<void()> onClosed = {});
    void setHeld(bool held) { held_ = held; }
    void close();
    bool isOpen() const;

    void OnButtonClick(const std::string& name) override;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    struct Remap {
        std::string action;
        bool controller;
        size_t slot;  // from 0
        long long frame;
    };

    void change(const GameSettings& settings, const std::string& said);
    void startRemap(const std::string& action, bool controller, size_t slot);
    void takeKey();
    void finishRemap(const std::string& key);
    void endWait();
    void say(const std::string& text);
    void setText(const std::string& name, const std::string& text);
    void refresh();

    std::optional<Remap> remap_;
    long long waitEnded_ = -1;  // the frame the last wait for a key ended in
    std::function<void()> onClosed_;
    bool held_ = false;
    unsigned shown_ = 0;  // the settings' revision the page shows
};

}  // namespace railhop
