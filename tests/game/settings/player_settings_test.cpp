/*
 * Checks that player settings reach the parts they govern: sound volumes, interface scale,
 * shadows, the window, key bindings and HUD text. A change is applied and handed to the saver,
 * while a load is applied without being saved; the tests then read the effect mostly from the
 * other systems of the same runtime. Null and recording backends take the place of the screen and
 * the sound device.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/display.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/control_bindings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/settings/hud_text_size.h"
#include "game/settings/player_settings.h"

namespace railhop {
namespace {

using Action = engine::ControlBinding::Action;

class PlayerSettingsTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so PlayerSettings exists before the render and audio
    // systems do and cannot take hold of them in its own constructor.
    PlayerSettingsTest() {
        rt.addSystem<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>(false));
        rt.addSystem<engine::AudioSystem>(rt.time(), std::make_unique<engine::RecordingAudioBackend>(rt.time()));
        engine::Log::clear();
    }

    std::vector<std::string> keysOf(const std::string& action, bool controller = false) const {
        return engine::keysOf(bindings.bindings(), action, controller);
    }

    engine::Runtime rt;
    engine::Input& input = rt.addSystem<engine::Input>();
    engine::UiSystem& ui = rt.addSystem<engine::UiSystem>(rt, input);
    // The keys as made, which the rows of the saved keys test fall back to. Throttle has two
    // keyboard keys, and the horn has one key and one pad button.
    engine::ControlBindings& bindings = rt.addSystem<engine::ControlBindings>(
        rt, input, ui,
        std::vector<engine::ControlBinding>{{"h", "Horn", Action::Hold, 1, "horn"},
                                            {"c", "CameraButton", Action::Hold, 1, "camera view"},
                                            {"up", "Throttle", Action::Hold, 1, "throttle up"},
                                            {"w", "Throttle", Action::Hold, 1, "throttle up"},
                                            {"pad a", "Horn", Action::Hold, 1, "horn"}});
    engine::DisplaySystem& display = rt.addSystem<engine::DisplaySystem>();
    PlayerSettings& settings = rt.addSystem<PlayerSettings>(rt);
};

TEST_F(PlayerSettingsTest, AChangeIsAppliedAtOnceAndSavedAndAFailedSaveStillHolds) {
    GameSettings s;
    s.effectsVolume = 30;
    s.musicVolume = 60;
    s.uiScale = 150;
    s.shadows = false;
    s.fullscreen = true;
    s.windowWidth = 1920;
    s.windowHeight = 1200;
    s.vsync = true;
    std::vector<GameSettings> saved;
    settings.setSaver([&](const GameSettings& g) { saved.push_back(g); });
    // Settings are in percent where the systems take fractions: 30 becomes a volume of 0.3 and 150
    // a scale of 1.5.
    EXPECT_TRUE(settings.change(s));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], s);
    auto* audio = rt.system<engine::AudioSystem>();
    EXPECT_FLOAT_EQ(audio->groupVolume(engine::AudioGroup::Effects), 0.3f);
    EXPECT_FLOAT_EQ(audio->groupVolume(engine::AudioGroup::Music), 0.6f);
    EXPECT_FLOAT_EQ(ui.scale(), 1.5f);
    EXPECT_FALSE(rt.system<engine::RenderSystem>()->shadowsAllowed());
    EXPECT_EQ(display.mode(), (engine::DisplayMode{true, 1920, 1200, true}));

    settings.setSaver([](const GameSettings&) { throw std::runtime_error("cannot write settings.toml: No space left"); });
    s.uiScale = 75;
    // The saver's exception does not leave change: it comes back as false with its text in
    // saveError, and the new scale stays in force.
    EXPECT_FALSE(settings.change(s));
    EXPECT_EQ(settings.saveError(), "cannot write settings.toml: No space left");
    EXPECT_FLOAT_EQ(ui.scale(), 0.75f);
    // Read at start: applied, not written back.
    settings.setSaver([&](const GameSettings& g) { saved.push_back(g); });
    // The saver records again, so a write made by load would raise the count above 1.
    settings.load({});
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_FLOAT_EQ(ui.scale(), 1);
}

TEST_F(PlayerSettingsTest, AWindowDraggedToAnotherSizeKeepsItWithinTheSettingsSizes) {
    std::vector<GameSettings> saved;
    settings.setSaver([&](const GameSettings& g) { saved.push_back(g); });
    settings.keepWindowSize(1000, 700);
    EXPECT_EQ(display.mode(), (engine::DisplayMode{false, 1000, 700, false}));
    ASSERT_EQ(saved.size(), 1u);
    // The same size again is no change, so nothing is saved; otherwise a repeated report of one
    // size would write the settings again.
    settings.keepWindowSize(1000, 700);
    EXPECT_EQ(saved.size(), 1u);
    // Width and height are held to their limits separately: 300 rises to the minimum width, 9000
    // falls to the maximum height.
    settings.keepWindowSize(300, 9000);
    EXPECT_EQ(saved.back().windowWidth, GameSettings::kMinWidth);
    EXPECT_EQ(saved.back().windowHeight, GameSettings::kMaxHeight);
}

// Saved keys come from a file a player may have edited: what cannot be played is left out, said in the log.
TEST_F(PlayerSettingsTest, SavedKeysGoOverTheGamesOwnUnlessTheyCannotBePlayed) {
    // In the second row the horn on c clashes with camera view, so the keys go back to those as
    // made. A fault inside one action costs that action alone, and an unknown action is dropped
    // while the horn beside it still gets k. An empty logged text means the log is not examined.
    const struct {
        const char* what;
        GameSettings::Keys keyboard, controller;
        std::vector<std::string> horn, throttle, hornPad;
        const char* logged;
    } cases[] = {
        {"rebound", {{"horn", {"j"}}, {"throttle up", {"w", "i"}}}, {{"horn", {"pad y"}}},
         {"j"}, {"w", "i"}, {"pad y"}, ""},
        {"two actions on one key: all as made", {{"horn", {"c"}}}, {}, {"h"}, {"up", "w"}, {"pad a"},
         "the keys give 'c': horn and camera view at once"},
        {"a repeat, or a button among keys: that action as made", {{"throttle up", {"i", "i"}}, {"horn", {"pad x"}}},
         {}, {"h"}, {"up", "w"}, {"pad a"}, "the keyboard keys of 'horn' repeat or belong to the controller"},
        {"an action the game has not", {{"jump", {"j"}}, {"horn", {"k"}}}, {}, {"k"}, {"up", "w"}, {"pad a"},
         "no action 'jump' has keyboard keys"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::clear();
        GameSettings s;
        s.keyboard = c.keyboard;
        s.controller = c.controller;
        // Loads follow one another on the same bindings, so the keys have to be worked out from
        // those as made: the second row expects h although the first put the horn on j.
        settings.load(s);
        EXPECT_EQ(keysOf("horn"), c.horn);
        EXPECT_EQ(keysOf("throttle up"), c.throttle);
        EXPECT_EQ(keysOf("horn", true), c.hornPad);
        if (*c.logged) {
            EXPECT_TRUE(engine::Log::contains(c.logged)) << c.logged;
        }
    }
}

TEST_F(PlayerSettingsTest, LargerDrivingTextGrowsTheHudsTextsAndGivesThemBack) {
    engine::GameObject& hud = rt.createObject("GamePlayUICanvas");
    hud.addComponent<engine::Canvas>();
    engine::GameObject& label = rt.createObject("SpeedText", &hud.transform());
    label.addComponent<engine::RectTransform>();
    engine::UiText& text = label.addComponent<engine::UiText>();
    text.fontSize = 40;
    hud.addComponent<HudTextSize>();
    rt.frame(1 / 60.f);
    EXPECT_EQ(text.fontSize, 40);
    GameSettings s;
    s.largeHudText = true;
    settings.load(s);
    rt.frame(1 / 60.f);
    // 40 x 1.3 = 52. Turning the option off must give back exactly the 40 set before HudTextSize
    // joined the canvas.
    EXPECT_EQ(text.fontSize, 52);
    settings.load({});
    rt.frame(1 / 60.f);
    EXPECT_EQ(text.fontSize, 40);
}

}  // namespace
}  // namespace railhop
