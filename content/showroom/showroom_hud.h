#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/button.h"

namespace engine {
class AudioSource;
class Camera;
class RectTransform;
class CanvasGroup;
class Light;
class MeshRenderer;
class Slider;
class UiImage;
class UiText;
}  // namespace engine

namespace railhop::content {

class ShowroomCamera;
class ShowroomDriver;

// The showroom's controller: takes the HUD's button clicks by name, holds
// the brake and the horn while their buttons are held, switches the lights
// and the sound, pauses, and keeps the read-outs current. The back key
// pauses too. The welcome card fades out after a few seconds and comes back
// while paused.
class ShowroomHud : public engine::Behaviour, public engine::ButtonClickHandler {
public:
    static constexpr float kWelcomeSeconds = 5;

    ShowroomDriver* train = nullptr;
    ShowroomCamera* camera = nullptr;
    engine::Button* horn = nullptr;
    engine::Button* brake = nullptr;
    engine::AudioSource* hornSound = nullptr;
    engine::Slider* junction = nullptr;
    engine::UiText* speedText = nullptr;
    engine::UiText* junctionText = nullptr;
    engine::UiText* coinText = nullptr;
    engine::UiText* welcomeText = nullptr;
    engine::UiImage* speedGauge = nullptr;  // filled round the clock by speed
    engine::UiImage* lapBar = nullptr;      // filled left to right along the lap
    engine::UiImage* powerBar = nullptr;    // filled upwards by the throttle
    engine::UiImage* soundIcon = nullptr;
    engine::UiImage* lightIcon = nullptr;
    std::vector<engine::UiImage*> stars;
    engine::CanvasGroup* welcome = nullptr;
    engine::Camera* map = nullptr;               // drawn where mapArea is on screen
    engine::RectTransform* mapArea = nullptr;
    std::vector<engine::Light*> lamps;
    std::vector<engine::MeshRenderer*> lampGlass;

    bool lightsOn() const { return lightsOn_; }
    bool paused() const { return paused_; }

    void OnButtonClick(const std::string& name) override;
    void start() override;
    void update() override;

private:
    void setLights(bool on);
    void setPaused(bool paused);

    bool lightsOn_ = true;
    bool paused_ = false;
    bool soundOn_ = true;
    float shown_ = 0;  // real seconds the welcome card has been up
};

}  // namespace railhop::content
