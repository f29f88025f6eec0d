#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace railhop {
class DrivingSession;
}

namespace railhop::content {

// The driving screen of a gameplay scene, laid out on the 1280 x 800
// reference: the head-up display "GamePlayUICanvas" (clock, XP and stars,
// speed and limit, throttle, junction slider, brake, reverse, horn, camera,
// light and pause buttons, the message line and the tutorial's hand and
// text box) and the panels "PausePopUp", "LevelComplete" and "LevelFailed",
// each a canvas of its own under `parent`, with every object the gameplay
// components look up by name. The driving buttons report to `session`.
void buildGameplayHud(engine::Scene& scene, engine::Transform* parent, DrivingSession& session);

}  // namespace railhop::content
