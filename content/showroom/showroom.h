#pragma once

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace railhop::content {

// A scene that shows off the engine: a loop of track with a train of
// primitives standing at a station, scenery under sun, lamps and fog,
// clouds, exhaust and sparks, a map from above, and a HUD with the game's
// controls under their game names (the throttle slider "Accelerometer",
// the junction slider "DirectionChangeSlider", the buttons "Horn", "Brake",
// "Reverse", "CameraButton", "PauseButton", "Light" and "Sound").
inline constexpr const char* kShowroomScene = "Showroom";

// Where the main camera's overview stands and looks.
inline constexpr float kOverviewPosition[3] = {-6, 11, 17};
inline constexpr float kOverviewTarget[3] = {31, 1.5f, -5};

void buildShowroom(engine::Scene& scene);
void registerShowroom(engine::Runtime& runtime);

}  // namespace railhop::content
