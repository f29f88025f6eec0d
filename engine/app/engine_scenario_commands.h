#pragma once

#include <cstddef>

#include "engine/app/scenario_runner.h"

namespace engine {

class GameObject;
class RecordingAudioBackend;
class Runtime;
class ScriptedInputBackend;

// What a script can do and read through the engine alone: the player's finger
// on named UI objects (click, press, release, slider, tap, touch, key, wheel) and on
// scene objects where the main camera shows them (tapobj), and the UI, log
// and sound read-outs (text, active, canvas, image, slider, color, log,
// sound). The runtime must have Input and UiSystem, and a RenderSystem for
// tapobj; `input` is the backend of its Input system.
void addEngineScenarioCommands(ScenarioRunner& runner, Runtime& runtime, ScriptedInputBackend& input,
                               const RecordingAudioBackend* audio);

// The object the script's word `a[i]` names, for every command and read-out
// that takes a name. Names repeat (a "Retry" on every panel, a "StopZone1" in
// every level of a theme scene): the one on show wins, then any active one,
// then the first of that name; no object of that name is a script error.
GameObject& scriptObject(Runtime& runtime, const ScenarioRunner::Args& a, std::size_t i);

}  // namespace engine
