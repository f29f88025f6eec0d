#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class AudioSource;
class GameObject;
class ScreenText;
class ScreenTexture;
}  // namespace engine

namespace railhop {

// Buttons drawn as screen textures, and the back key: sizes the scene's
// screen textures and texts to the screen, highlights the texture under a
// finger and routes the one it is lifted from, by name, through
// ClickEventManager.
class GUIClickEvent : public engine::Behaviour {
public:
    std::vector<engine::ScreenTexture*> _textures;
    std::vector<engine::ScreenTexture*> _tempTexture;
    std::vector<engine::ScreenText*> _textGui;
    engine::ScreenTexture* _selectedTexture = nullptr;
    engine::AudioSource* _audioSource = nullptr;
    float GUIPageWidth = 1280;
    float GUIPageHeight = 800;
    engine::GameObject* _selected = nullptr;
    bool manualButtonAdd = false;
    bool popupEffect = false;
    engine::GameObject* _ref = nullptr;
    bool _webBuild = false;

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

private:
    enum class Pass { Press, Release };
    void Collect();
    engine::ScreenTexture* Select(engine::Vec2 point, Pass pass);
    void SizeTexture(engine::ScreenTexture& texture);
    engine::Vec2 Screen() const;
};

}  // namespace railhop
