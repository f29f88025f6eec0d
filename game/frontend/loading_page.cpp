/*
 * Loads the scene named in GlobalVariables::sSceneToBeLoaded in the background while a bar shows
 * how far it has come. start arms a timer of kShortestShow seconds, LoadNextScene then starts the
 * routine, and the routine leaves its load in _async. update reads _async every frame, so the bar
 * stays at 0 until the load exists.
 */
#include "game/frontend/loading_page.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/ui_image.h"
#include "game/core/global_variables.h"
#include "game/core/saved_progress.h"

namespace railhop {

void LoadingPage::start() {
    invoke(&LoadingPage::LoadNextScene, kShortestShow);
    if (_ProgressBarSlider) _ProgressBarSlider->setFillAmount(0);
    if (IsRestMenuAnimation) {
        if (auto* prefs = runtime().system<engine::Preferences>()) prefs->store().setInt(kIsFromLoadingPageKey, 0);
    }
}

void LoadingPage::update() {
    if (_async && _ProgressBarSlider) _ProgressBarSlider->setFillAmount(_async->progress());
}

void LoadingPage::LoadNextScene() { startRoutine(loadLEvelTest()); }

engine::Routine LoadingPage::loadLEvelTest() {
    const std::string target = GlobalVariables::sSceneToBeLoaded;
    if (target.empty()) co_return;
    engine::log("load scene : {}", target);
    _async = runtime().loadSceneAsync(target);
    if (!_async) co_return;  // not a scene of the game: the loader has said so
    _async->allowSceneActivation = true;
    // Named first (see engine::until).
    const std::shared_ptr<engine::AsyncLoad> load = _async;
    // The condition holds its own shared_ptr, so the load it polls stays alive whatever happens to
    // _async.
    auto loaded = engine::until([load] { return load->isDone(); });
    co_await loaded;
}

}  // namespace railhop
