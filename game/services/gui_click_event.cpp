/*
 * Works a set of screen textures as buttons by testing touch points against them. Enabling and
 * starting both gather the textures, texts, highlight and click sound; starting then fits the
 * textures and texts to the screen. Each frame the back key is looked at first, then fingers that
 * went down, then fingers that lifted. Both kinds of touch find their texture through the same
 * search, with slightly different exclusions. A press gives feedback, while the lift reports the
 * click, so the texture under the lifting finger is the one that counts.
 */
#include "game/services/gui_click_event.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/screen_text.h"
#include "engine/ui/screen_texture.h"
#include "game/core/global_variables.h"
#include "game/services/click_event_manager.h"

namespace railhop {
namespace {

// Looks the name up from the parent, so the effect objects must sit beside this one. Without a
// parent or such a sibling the result is null, and the callers test for that.
template <typename T>
T* siblingComponent(const engine::Transform& self, std::string_view name) {
    const engine::Transform* parent = self.parent();
    const engine::Transform* sibling = parent ? parent->find(name) : nullptr;
    return sibling ? sibling->gameObject().getComponent<T>() : nullptr;
}

// 1280x800 has a ratio of 1.6 and is not narrow; 1024x768 has 1.33 and is. A zero height counts as
// not narrow, which avoids the division.
bool narrowScreen(engine::Vec2 screen) { return screen.y > 0 && screen.x / screen.y < 1.5f; }

}  // namespace

engine::Vec2 GUIClickEvent::Screen() const {
    const auto* input = runtime().system<engine::Input>();
    // Without an input system the page's own size stands in, which gives a scale of 1.
    return input ? input->screenSize() : engine::Vec2(1280, 800);
}

void GUIClickEvent::onEnable() { Collect(); }

// Also run before the first frame: when the scene is woken, objects made
// after this one are not awake yet at its onEnable.
void GUIClickEvent::Collect() {
    if (!manualButtonAdd) _textures = runtime().findObjectsOfType<engine::ScreenTexture>();
    _selectedTexture = siblingComponent<engine::ScreenTexture>(transform(), "SelectionEffect");
    _audioSource = siblingComponent<engine::AudioSource>(transform(), "AudioEffect");
    _textGui = runtime().findObjectsOfType<engine::ScreenText>();
}

void GUIClickEvent::onDisable() { _textures.clear(); }

void GUIClickEvent::start() {
    Collect();
    for (engine::ScreenTexture* t : _textures) SizeTexture(*t);
    if (_selectedTexture) _selectedTexture->setEnabled(false);

    const engine::Vec2 screen = Screen();
    for (engine::ScreenText* text : _textGui) {
        // The division below cannot take a zero size.
        if (text->fontSize == 0) continue;
        if (narrowScreen(screen)) text->pixelOffset = {0, -7};
        // Sizes are made for a 1280-wide page; a font wider than the page keeps its size.
        const int perPixel = 1280 / text->fontSize;
        // The whole-number division comes first: size 30 gives 42, and a screen 1920 wide then
        // gives 45. The result replaces the size it came from, so a second run would scale it
        // again.
        if (perPixel > 0) text->fontSize = static_cast<int>(screen.x / static_cast<float>(perPixel));
    }
}

void GUIClickEvent::SizeTexture(engine::ScreenTexture& texture) {
    const engine::Vec2 screen = Screen();
    float factor = 1;
    GUIPageWidth = 1280;
    GUIPageHeight = 800;
    if (narrowScreen(screen)) {
        factor = 0.8f;
        GUIPageWidth = 1024;
        GUIPageHeight = 768;
    }
    if (texture.texture.empty() || texture.gameObject().compareTag("NotUi")) return;
    const engine::Vec2 image = texture.textureSize;
    if (_webBuild && (image.x == 1280 || image.x == 1024)) {
        texture.pixelInset = {0, 0, 960, 600};
        return;
    }
    // A 320x200 image on a 1920x1200 screen becomes 480x300; on a narrow 1024x768 screen the
    // factor makes it 256x160.
    texture.pixelInset = {0, 0, factor * image.x / GUIPageWidth * screen.x, factor * image.y / GUIPageHeight * screen.y};
}

engine::ScreenTexture* GUIClickEvent::Select(engine::Vec2 point, Pass pass) {
    // Only textures that still exist: one destroyed since it was collected is never touched.
    const std::vector<engine::ScreenTexture*> live = runtime().findObjectsOfType<engine::ScreenTexture>();
    _tempTexture.clear();
    for (engine::ScreenTexture* t : _textures) {
        if (std::find(live.begin(), live.end(), t) == live.end()) continue;
        const engine::GameObject& o = t->gameObject();
        const engine::Transform* parent = o.transform().parent();
        if (o.layer() == GlobalVariables::iInvisibleLayer || !t->enabled() || t->color.a == 0) continue;
        if (parent && !parent->gameObject().activeInHierarchy()) continue;
        // A press skips textures tagged Blood, a release those tagged NotUi. Likewise BOARD is
        // ignored for a press, and the object's own active state is tested for a release.
        if (o.compareTag("BG") || o.compareTag(pass == Pass::Press ? "Blood" : "NotUi")) continue;
        if (pass == Pass::Press && o.name() == "BOARD") continue;
        if (pass == Pass::Release && !o.activeInHierarchy()) continue;
        if (!t->hitTest(point)) continue;
        _tempTexture.push_back(t);
        if (pass == Pass::Press && _audioSource && !_audioSource->isPlaying()) _audioSource->play();
    }
    engine::ScreenTexture* winner = nullptr;
    for (engine::ScreenTexture* t : _tempTexture) {
        // The larger z wins; on equal z the one earlier in _textures stays, because the test is
        // strict.
        if (!winner || t->transform().position().z > winner->transform().position().z) winner = t;
    }
    _selected = winner ? &winner->gameObject() : nullptr;
    return winner;
}

void GUIClickEvent::update() {
    const auto* input = runtime().system<engine::Input>();
    if (!input) return;
    if (input->backDown()) {
        ClickEventManager::CheckGUIClick(ClickEventManager::kBackButton, &gameObject());
        return;
    }

    for (const engine::Touch& touch : input->touches()) {
        if (touch.phase != engine::TouchPhase::Began) continue;
        engine::ScreenTexture* winner = Select(touch.position, Pass::Press);
        // Such a button gets no visual effect here, but the release loop still reports it.
        if (!winner || winner->gameObject().compareTag("ButtonWithNoTouchEffect")) continue;
        if (popupEffect) {
            winner->transform().setLocalScale({0.2f, 0.2f, 1});
            _ref = &winner->gameObject();
        } else if (_selectedTexture) {
            _selectedTexture->pixelInset = winner->pixelInset;
            _selectedTexture->transform().setPosition(winner->transform().position());
            _selectedTexture->setEnabled(true);
        }
    }

    for (const engine::Touch& touch : input->touches()) {
        if (touch.phase != engine::TouchPhase::Ended) continue;
        // Hidden before the search below: it lies on the pressed texture and, if it was collected
        // with the others, could be hit in its place. Select skips disabled textures.
        if (_selectedTexture) _selectedTexture->setEnabled(false);
        if (_ref) {
            // Back to its own size; forgotten, so a later release cannot reach a destroyed object.
            _ref->transform().setLocalScale({0.001f, 0.001f, 1});
            _ref = nullptr;
        }
        engine::ScreenTexture* winner = Select(touch.position, Pass::Release);
        if (winner) ClickEventManager::CheckGUIClick(winner->gameObject().name(), &winner->gameObject());
    }
}

}  // namespace railhop
