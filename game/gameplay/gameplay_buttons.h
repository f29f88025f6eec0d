#pragma once

namespace engine {
class Transform;
}

namespace railhop {

class GamePlayManager;
class LevelEnabler;

// Binds every button under `root` (inactive ones included) to the router
// that handles it, by object name, so that each click acts once: the
// advertising panel buttons go to the level enabler, the driving and
// tutorial buttons to the manager. Buttons of other names are left alone.
void bindGameplayButtons(engine::Transform& root, GamePlayManager& manager, LevelEnabler& enabler);

}  // namespace railhop
