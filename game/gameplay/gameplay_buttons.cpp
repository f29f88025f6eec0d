#include "game/gameplay/gameplay_buttons.h"

#include <array>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_enabler.h"

namespace railhop {
namespace {

// The tutorial's OK button belongs to the manager: only its router closes
// the last tutorial step and starts the clock.
constexpr std::array<std::string_view, 5> kManagerButtons{"CameraButton", "Horn", "Light", "InsOkButton", "Halt"};
// The panel buttons that show an advertisement on the way.
constexpr std::array<std::string_view, 7> kEnablerButtons{"PauseButton", "NextLevel", "Retry",    "Home",
                                                          "Resume",      "Sound",     "MoreGames"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, const std::string& name) {
    for (std::string_view n : names) {
        if (n == name) return true;
    }
    return false;
}

void bindTree(engine::Transform& t, GamePlayManager& manager, LevelEnabler& enabler) {
    engine::GameObject& o = t.gameObject();
    if (auto* button = o.getComponent<engine::Button>()) {
        if (listed(kManagerButtons, o.name())) engine::bindClick(*button, manager);
        if (listed(kEnablerButtons, o.name())) engine::bindClick(*button, enabler);
    }
    for (engine::Transform* child : t.children()) bindTree(*child, manager, enabler);
}

}  // namespace

void bindGameplayButtons(engine::Transform& root, GamePlayManager& manager, LevelEnabler& enabler) {
    bindTree(root, manager, enabler);
}

}  // namespace railhop
