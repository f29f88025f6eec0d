#include "content/assets/game_assets.h"

#include <future>
#include <mutex>

#include "content/sounds/game_sounds.h"
#include "content/sprites/game_sprites.h"

namespace railhop::content {

void startMakingGameAssets() {
    // Waited for at exit if it is still at work.
    static std::future<void> making;
    static std::once_flag started;
    std::call_once(started, [] {
        making = std::async(std::launch::async, [] {
            paintedGameSprites();
            madeGameSounds();
        });
    });
}

}  // namespace railhop::content
