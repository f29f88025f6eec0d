#include "content/frontend/front_end_scenes.h"

#include "content/frontend/menu_art.h"
#include "content/frontend/menu_world.h"
#include "content/sounds/scene_sounds.h"
#include "content/sprites/game_sprites.h"
#include "content/ui/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/preferences.h"
#include "engine/focus/focusable.h"
#include "engine/render/camera.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/frontend/menu_page_camera.h"
#include "game/frontend/menu_page_handler.h"
#include "game/services/button_anims.h"
#include "game/services/gui_click_event.h"
#include "game/services/move_ui_base.h"

namespace railhop::content {
namespace {

using engine::GameObject;
using namespace ui;

constexpr float kCornerButton = 104;

MenuPageCamera& introCamera(engine::Scene& scene, const MenuWorld& world) {
    GameObject& eye = scene.createObject("Main Camera");
    eye.setTag("MainCamera");
    placeAtIntroStart(eye.transform());
    engine::Camera& camera = eye.addComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClear::Sky;
    camera.fieldOfView = 55;
    camera.nearClip = 0.3f;
    camera.farClip = 1400;
    MenuPageCamera& flight = eye.addComponent<MenuPageCamera>();
    flight._MenuposTransform = world.menuView;
    flight._SettingsTransform = world.settingsView;
    flight._easetype = engine::Ease::EaseInOutQuad;
    flight._scr = world.train;
    return flight;
}

void setFirst(GameObject& button) { button.getComponent<engine::Focusable>()->first = true; }

// Texts keep their size whatever the scale of what they lie on, so they fade
// in with the piece they belong to instead, and out when the page goes.
void fadeTexts(engine::Transform& t, float delay) {
    GameObject& o = t.gameObject();
    if (const auto* piece = o.getComponent<MoveUIBase>(); piece && piece->popup) delay = piece->delay;
    if (const auto* text = o.getComponent<engine::UiText>()) {
        MoveUIBase& fade = o.addComponent<MoveUIBase>();
        fade.IsText = true;
        fade.alphaFade = true;
        fade._textColor = text->color;
        fade.time = 0.3f;
        fade.delay = delay;
    }
    for (engine::Transform* child : t.children()) fadeTexts(*child, delay);
}

// The title over the top, "Play" at the foot of the screen and the small
// buttons in its corners. The pictures lie on a layer that grows in when
// the page is shown first, and each piece pops in every time it is shown.
ButtonAnims& menuPage(UiKit& kit, MenuPageHandler& handler) {
    GameObject& page = kit.canvas("MenuPage", nullptr, 1, true);
    ButtonAnims& anims = page.addComponent<ButtonAnims>();
    GameObject& content = kit.fill("MenuPageContent", page);
    content.transform().setLocalScale({0, 0, 1});
    MoveUIBase& reveal = content.addComponent<MoveUIBase>();
    reveal.scaleF = true;
    reveal.time = 0.3f;
    reveal.effectType = engine::Ease::EaseOutQuad;

    GameObject& banner = kit.rect("TitleBanner", content, kTop, {0, -24}, {640, 168});
    kit.image(banner, sprite::kPanel, kShade, false);
    kit.label("Title", banner, kCentre, {0, 16}, {620, 120}, "RAILHOP", 112, kGold);
    kit.label("Tagline", banner, kBottom, {0, 14}, {620, 32}, "ALL ABOARD FOR THE NEXT STATION", 22, kDim);
    kit.pops(banner, 0);

    GameObject& play = kit.roundButton("Play", content, kBottom, {0, 36}, 196, sprite::kPlay, kGreen, "PLAY");
    setFirst(play);
    kit.pops(play, 0.1f);

    GameObject& sounds =
        kit.roundButton("Sounds", content, kBottomLeft, {32, 32}, kCornerButton, sprite::kSound, kBlue, "SOUND");
    // The button's own icon is the one for sound on; the other lies on it.
    GameObject& soundOn = sounds.transform().find("SoundsIcon")->gameObject();
    soundOn.setName("SoundOn");
    const auto* icon = soundOn.getComponent<engine::RectTransform>();
    handler._SoundSpron = &soundOn;
    handler._SoundSproff = &kit.picture("SoundOff", sounds, kCentre, icon->anchoredPosition(), icon->sizeDelta(),
                                        menuArt::kSoundOff, kWhite);
    kit.pops(sounds, 0.2f);
    GameObject& settings = kit.roundButton("Settings", content, kBottomLeft, {32 + kCornerButton + 24, 32},
                                           kCornerButton, sprite::kSettings, kBlue, "SETTINGS");
    kit.pops(settings, 0.22f);

    GameObject& save = kit.roundButton("savegame", content, kBottomRight, {-32 - kCornerButton - 24, 32}, kCornerButton,
                                       menuArt::kSaveGame, kBlue, "SAVE");
    kit.pops(save, 0.25f);
    GameObject& more =
        kit.roundButton("MoreGames", content, kBottomRight, {-32, 32}, kCornerButton, sprite::kMore, kOrange, "MORE");
    kit.pops(more, 0.3f);
    // A store that can be read but not written plays on; the player must know nothing is kept.
    auto* prefs = kit.scene().runtime().system<engine::Preferences>();
    const bool readOnly = prefs && prefs->store().readOnly();
    kit.label("SaveNotice", content, kBottom, {0, 250}, {900, 34},
              readOnly ? "Progress is read-only: nothing you do now will be saved." : "", 24, {1, 0.55f, 0.45f, 1});
    fadeTexts(content.transform(), 0);
    return anims;
}

// The question, over a shade that keeps the page behind it from the finger.
ButtonAnims& exitPopUp(UiKit& kit) {
    GameObject& panel = kit.canvas("ExitPopUp", nullptr, 10, false);
    ButtonAnims& anims = panel.addComponent<ButtonAnims>();
    GameObject& box = kit.popupBox(panel, "LEAVING?", kRed, {620, 360});
    kit.label("ExitQuestion", box, kCentre, {0, 34}, {540, 110}, "Do you really want to\nleave the railway?", 34,
              kWhite);
    GameObject& playOn = kit.barButton("PlayOn", box, kBottom, {-140, 44}, {240, 84}, "PLAY ON", kGreen);
    setFirst(playOn);
    kit.pops(playOn, 0.1f);
    GameObject& exit = kit.barButton("Exit", box, kBottom, {140, 44}, {240, 84}, "EXIT", kRed);
    kit.pops(exit, 0.15f);
    return anims;
}

}  // namespace

void buildMenuScene(engine::Scene& scene) {
    ensureGameSprites(scene.runtime());
    ensureMenuArt(scene.runtime());
    const MenuWorld world = buildMenuWorld(scene);
    MenuPageCamera& camera = introCamera(scene, world);
    addSceneSounds(scene);

    MenuPageHandler& handler = scene.createObject("MenuPageHandler").addComponent<MenuPageHandler>();
    handler._cameraScr = &camera;
    UiKit kit(scene);
    kit.focusable = true;
    handler._MenuPage = &menuPage(kit, handler);
    handler._ExitPopUp = &exitPopUp(kit);
    handler.BindButtons(handler._MenuPage->transform());
    handler.BindButtons(handler._ExitPopUp->transform());
    kit.focusRing();
    // The back key comes this way.
    scene.createObject("GUIClickEvent").addComponent<GUIClickEvent>();
}

}  // namespace railhop::content
