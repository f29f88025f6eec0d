#pragma once

namespace engine {

class RecordingAudioBackend;
class Runtime;
class ScenarioRunner;
class ScriptedInputBackend;

// What a script can do and read through the engine alone: the player's finger
// on named UI objects (click, press, release, slider, tap, touch, key) and on
// scene objects where the main camera shows them (tapobj), and the UI, log
// and sound read-outs (text, active, canvas, image, slider, color, log,
// sound). The runtime must have Input and UiSystem, and a RenderSystem for
// tapobj; `input` is the backend of its Input system.
void addEngineScenarioCommands(ScenarioRunner& runner, Runtime& runtime, ScriptedInputBackend& input,
                               const RecordingAudioBackend* audio);

}  // namespace engine
