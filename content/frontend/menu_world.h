#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace railhop {
class MenuTrainMovement;
}

namespace railhop::content {

// What the title screen's camera and menu need of its scenery.
struct MenuWorld {
    engine::Transform* menuView = nullptr;      // where the menu is seen from
    engine::Transform* settingsView = nullptr;  // a second place to look from
    MenuTrainMovement* train = nullptr;         // null when the trains could not be read
};

// A piece of the game's world under a daytime sky: a loop of line through a
// small station, houses and woods around it in a ring of hills, and train 1
// waiting at the platform with the drive of the title screen, switched off.
MenuWorld buildMenuWorld(engine::Scene& scene);

// Where the camera stands when the title screen opens, high over the line.
void placeAtIntroStart(engine::Transform& camera);

}  // namespace railhop::content
