#pragma once

#include <memory>

#include "app/command_line.h"
#include "engine/core/runtime.h"

namespace engine {
class AudioBackend;
class InputBackend;
class InputRecording;
class RecordingAudioBackend;
class RenderBackend;
class ScriptedInputBackend;
class UrlOpener;
}

namespace railhop {

// The running game: the engine runtime with every system in place and the
// game's scenes registered. Headless runs get the null and recording
// backends; windowed runs get the real ones from the desktop shell.
struct GameRuntime {
    GameRuntime();
    ~GameRuntime();

    engine::Runtime runtime;
    // Headless only: the script's finger and keys, and what was heard.
    std::unique_ptr<engine::ScriptedInputBackend> scriptedInput;
    engine::RecordingAudioBackend* recordedAudio = nullptr;
    // With --record FILE: every input event of the run, frame by frame.
    std::unique_ptr<engine::InputRecording> inputRecording;
};

// What a runtime plays through. A part left empty gets its headless stand-in:
// the null renderer, the recording audio backend, scripted input.
struct Backends {
    Backends();
    Backends(Backends&&) noexcept;
    ~Backends();

    std::unique_ptr<engine::RenderBackend> render;
    std::unique_ptr<engine::AudioBackend> audio;
    engine::InputBackend* input = nullptr;  // not owned
    std::unique_ptr<engine::UrlOpener> urlOpener;  // empty: addresses are recorded, not opened
};

// Runs with a script (headless, or rendering for screenshots) start from a
// fresh in-memory store and with no advertisement ready, unless told otherwise.
std::unique_ptr<GameRuntime> makeRuntime(const LaunchOptions& options, Backends backends);
std::unique_ptr<GameRuntime> makeHeadlessRuntime(const LaunchOptions& options);

// The preference store the options ask for: a file (the default place when
// no path is given) or memory.
void choosePreferences(engine::Runtime& runtime, const std::string& prefsOption, bool headless);

// The settings in force: "memory" for the defaults kept nowhere, else the
// file at that path (the default place when empty), read now and written on
// every change; a file the game cannot use is said on screen. --size and
// --fullscreen in `options` hold over what the file says.
void chooseSettings(engine::Runtime& runtime, const std::string& settingsOption, const LaunchOptions& options);

// The scene the executable starts in: --scene, else with --level alone the
// theme scene that holds that level, else the boot scene.
std::string startScene(const LaunchOptions& options);

// Starts the game there: --level and --train go into the shared game state
// first. False when there is no such scene.
bool boot(GameRuntime& game, const LaunchOptions& options);

}  // namespace railhop
