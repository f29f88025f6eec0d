#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace engine {
class AsyncLoad;
class UiImage;
}  // namespace engine

namespace railhop {

// The loading scene's page: at least two seconds after it opens it loads the
// scene named in GlobalVariables::sSceneToBeLoaded in the background, with a
// fill bar following the load.
class LoadingPage : public engine::Behaviour {
public:
    static constexpr float kShortestShow = 2;

    std::shared_ptr<engine::AsyncLoad> _async;
    engine::UiImage* _ProgressBarSlider = nullptr;
    bool IsRestMenuAnimation = false;

    void start() override;
    void update() override;

    void LoadNextScene();

private:
    engine::Routine loadLEvelTest();
};

}  // namespace railhop
