#pragma once

#include <map>
#include <string>
#include <vector>

namespace railhop {

// What the player chose on the settings page. Plain data: the settings file
// reads and writes it, the Settings system applies it. The sound switch is
// not here: it is the saved progress's "CheckForSounds", which the menu's
// sound button works too.
struct GameSettings {
    using Keys = std::map<std::string, std::vector<std::string>>;  // action -> its slots' keys

    static constexpr int kMinVolume = 0, kMaxVolume = 100;  // percent
    static constexpr int kMinUiScale = 75, kMaxUiScale = 200;  // percent
    static constexpr int kUiScaleStep = 25;
    static constexpr int kVolumeStep = 10;
    static constexpr int kMinWidth = 640, kMaxWidth = 7680;
    static constexpr int kMinHeight = 400, kMaxHeight = 4320;

    int effectsVolume = 100;
    int musicVolume = 100;
    bool fullscreen = false;
    int windowWidth = 1280;
    int windowHeight = 800;
    int uiScale = 100;
    bool vsync = false;
    bool shadows = true;
    bool largeHudText = false;
    // The keys (keyboard) and buttons (controller) of each action the player
    // rebound, by the action's name ("throttle up"), in the order of its
    // slots; an action not here keeps the keys it is made with.
    Keys keyboard;
    Keys controller;

    bool operator==(const GameSettings&) const = default;
};

// The window sizes the page steps through, smallest first.
struct WindowSize {
    int width, height;
};
const std::vector<WindowSize>& windowSizes();

}  // namespace railhop
