/*
 * Builds a gameplay scene in code and gives tests short calls to load it, step it, press its
 * buttons and read what it shows. The constructor sets up the engine systems and the sound clips;
 * load() keeps the level specs, registers build() under a scene name and runs two frames so that
 * the components wake and start. build() makes the objects, fills in the manager's references by
 * hand and binds the buttons last. The manager, level enabler, clock and train are reached through
 * static pointers, so their helpers need a load() first. Global state is reset at both ends of a
 * test.
 */
#pragma once

// A small gameplay scene: the head-up display, the three panels, the
// tutorial box, the clock, the sound controller, a level enabler with a few
// level objects, and train templates without wheels (so a test sets the
// train's speed itself). No camera: a test ends the opening tour by calling
// StartGamePlayAfterInitialCameraPos.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/shared_state.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/preferences.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/core/global_variables.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/game_timer_handler.h"
#include "game/gameplay/gameplay_buttons.h"
#include "game/gameplay/instruction_handler.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/level_enabler.h"
#include "game/services/button_anims.h"
#include "game/services/external_interface_handler.h"
#include "game/services/game_configs.h"
#include "game/train/sound_controller.h"
#include "game/train/track_change_handler.h"
#include "game/train/train_movement_script.h"

namespace railhop::testing {

// What one level object carries. legSeconds holds a time allowance for each leg between stops, as
// in {30, 60} for two stops, and may be shorter than the number of stops when a test ends before
// the later legs. With the default 900 XP the stars come at 450, 765 and 900, and the default 1000
// coins pay 500, 850 or 1000.
struct LevelSpec {
    int level = 2;
    int stops = 1;
    std::vector<int> legSeconds{120};
    int maxCoins = 1000;
    int maxXP = 900;
};

class GameplayScene : public ::testing::Test {
protected:
    // Frames that add up exactly in binary.
    static constexpr float kFrame = 1.0f / 64.0f;
    // Also what a test compares the active scene's name with to see that the game has not left.
    static constexpr const char* kScene = "TestTheme";

    GameplayScene() {
        engine::resetSharedState();
        engine::Log::setEcho(false);
        auto backend = std::make_unique<engine::RecordingAudioBackend>(rt.time());
        // Taken before the pointer is moved into the audio system, which owns the backend from
        // then on; it stays good as long as the runtime does.
        recording = backend.get();
        audio = &rt.addSystem<engine::AudioSystem>(rt.time(), std::move(backend));
        // The clips hold the same samples and differ only in name, which is what started() counts
        // by.
        for (const char* name : {"click", "crowd", "slow", "fast", "idle", "complete", "failed"})
            clips[name] = audio->registerClip(engine::AudioClip(name, 1000, 1, std::vector<float>(100, 0.1f)));
        // The scene the game goes through when it leaves a level. It holds one object, enough for
        // a test to see that the change happened.
        rt.registerScene("LoadingScene", [](engine::Scene& s) { s.createObject("Loading"); });
    }
    // Runs before the members are destroyed, and leaves no shared state behind for tests that do
    // not use this fixture.
    ~GameplayScene() override { engine::resetSharedState(); }

    // Builds and loads the scene with `levels` on it and `level` current.
    void load(int level, std::vector<LevelSpec> levels) {
        // Set before the scene loads, because start-up picks the level object to play from this
        // number.
        GlobalVariables::iCurrentLevel = level;
        // Kept in a member because build() runs through the registered function and reads the
        // specs from there.
        levels_ = std::move(levels);
        rt.registerScene(kScene, [this](engine::Scene& s) { build(s); });
        // A failed ASSERT here returns from load() only; the test that called it carries on.
        ASSERT_TRUE(rt.loadScene(kScene));
        frame();  // the scene replaces the last one and wakes
        frame();  // its components start
        ASSERT_NE(GamePlayManager::Instance, nullptr);
    }
    void load(LevelSpec spec) {
        const int level = spec.level;
        // The two-argument form lets the current level differ from the ones present, which is how
        // a missing level object is tested.
        load(level, {spec});
    }

    void frame() { rt.frame(kFrame); }
    void run(double seconds) {
        // Counts up in exact 64ths, so whole seconds take exactly 64 frames each and other lengths
        // round up to a full frame: 5.9 s is 378 frames and 0.1 s is 7, together just over six
        // seconds. The small margin stops a rounding error in the argument from adding a frame.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) frame();
    }
    // The camera's end of the opening tour.
    void startDriving() { manager().StartGamePlayAfterInitialCameraPos(); }

    // These follow static pointers that are set once the scene's components are up, so call them
    // after load().
    GamePlayManager& manager() { return *GamePlayManager::Instance; }
    LevelEnabler& enabler() { return *LevelEnabler::mee; }
    GameTimerHandler& timer() { return *GameTimerHandler::Instance; }
    TrainMovementScript& train() { return *TrainMovementScript::Instance; }
    engine::PreferenceStore& store() { return prefs.store(); }
    float timeScale() { return rt.time().timeScale; }

    engine::GameObject& object(const std::string& name) {
        // Searches inactive objects too, since tests ask about levels, stations and passengers
        // that the game has switched off.
        engine::GameObject* o = rt.findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    std::string text(const std::string& name) { return object(name).getComponent<engine::UiText>()->text; }
    engine::Color textColor(const std::string& name) { return object(name).getComponent<engine::UiText>()->color; }
    // Panels show and hide by their canvas being enabled, not by their object being active, so
    // their children can still be found and read while hidden.
    bool canvasShown(const std::string& name) { return object(name).getComponent<engine::Canvas>()->enabled(); }
    bool imageShown(const std::string& name) { return object(name).getComponent<engine::UiImage>()->enabled(); }
    // A button of a panel, by panel and name (several panels have a "Retry").
    engine::Button& button(const std::string& panel, const std::string& name) {
        // The search starts at the panel, so the "Retry" of one panel is never taken for that of
        // another.
        return *object(panel).transform().find(name)->gameObject().getComponent<engine::Button>();
    }
    // Fires the listeners directly, with no pointer and no check that the button can be seen. A
    // test can thus press a button on a hidden or still opening panel and see whether the game
    // itself refuses it.
    void click(const std::string& panel, const std::string& name) { button(panel, name).onClick.invoke(); }
    // Counts from the start of the test, so a check of one press compares the number before and
    // after.
    int started(const std::string& clip) {
        int n = 0;
        for (const std::string& c : recording->startedClips()) n += c == clip;
        return n;
    }

    // The runtime comes first because the references below are made by adding systems to it, in
    // this order; the UI system also needs the input system from the line above it.
    engine::Runtime rt;
    engine::Input& input = rt.addSystem<engine::Input>();
    engine::UiSystem& ui = rt.addSystem<engine::UiSystem>(rt, input);
    engine::TweenSystem& tweens = rt.addSystem<engine::TweenSystem>();
    engine::Preferences& prefs = rt.addSystem<engine::Preferences>();
    engine::AudioSystem* audio = nullptr;
    engine::RecordingAudioBackend* recording = nullptr;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> clips;
    // These point into the scene built last. A second load() fills them again, so pointers copied
    // out of them earlier are out of date.
    std::vector<engine::GameObject*> trainTemplates;
    std::vector<engine::Collider*> stationTriggers;
    std::vector<engine::GameObject*> roadBlockers;
    std::vector<TrackChangeHandler*> junctions;

private:
    engine::GameObject& uiObject(engine::Scene& s, const std::string& name, engine::Transform& parent) {
        engine::GameObject& o = s.createObject(name, &parent);
        o.addComponent<engine::RectTransform>();
        return o;
    }
    // The initial text matters where the game adds to it or has to clear it: "Level" becomes
    // "Level 12", and the "x" on the completion panel must be gone after start-up.
    engine::UiText& uiText(engine::Scene& s, const std::string& name, engine::Transform& parent,
                           const std::string& initial = "") {
        auto& t = uiObject(s, name, parent).addComponent<engine::UiText>();
        t.text = initial;
        return t;
    }
    void uiImage(engine::Scene& s, const std::string& name, engine::Transform& parent) {
        uiObject(s, name, parent).addComponent<engine::UiImage>();
    }
    void uiButton(engine::Scene& s, const std::string& name, engine::Transform& parent) {
        engine::GameObject& o = uiObject(s, name, parent);
        o.addComponent<engine::UiImage>();
        o.addComponent<engine::Button>();
    }
    engine::GameObject& panel(engine::Scene& s, const std::string& name) {
        engine::GameObject& o = s.createObject(name);
        o.addComponent<engine::Canvas>();
        o.addComponent<ButtonAnims>();
        return o;
    }

    void build(engine::Scene& s) {
        // A test may load several times, and entries from the previous scene would otherwise stay
        // at the front of the lists.
        trainTemplates.clear();
        stationTriggers.clear();
        roadBlockers.clear();
        junctions.clear();
        engine::GameObject& soundObject = s.createObject("SoundController");
        auto& sound = soundObject.addComponent<SoundController>();
        auto source = [&](const char* name) {
            return &s.createObject(name, &soundObject.transform()).addComponent<engine::AudioSource>();
        };
        sound._ButtonSource = source("ButtonSource");
        sound._TrainSource = source("TrainSource");
        sound._LevelCompleted = source("LCSource");
        sound._LevelFailed = source("LFSource");
        sound._ButtonClick = clips["click"];
        sound.TrainCrowd = clips["crowd"];
        sound.TrainSlow = clips["slow"];
        sound.TrainSpeed = clips["fast"];
        sound.Trainidle = clips["idle"];
        sound._LCClip = clips["complete"];
        sound._LFClip = clips["failed"];

        // Levels: each with its parameters, its spawn point, stations and a junction.
        engine::GameObject& enablerObject = s.createObject("LevelEnabler");
        auto& enabler = enablerObject.addComponent<LevelEnabler>();
        for (const LevelSpec& spec : levels_) {
            // Start-up matches the current level to an object by this name, so level 12 needs a
            // "Level12".
            engine::GameObject& level = s.createObject("Level" + std::to_string(spec.level));
            auto& data = s.createObject("LevelData", &level.transform()).addComponent<LevelData>();
            data.mi_Level = spec.level;
            data.mi_NoOfStops = spec.stops;
            data.mf_TimeInSec = spec.legSeconds;
            data._iMaximumRewards = spec.maxCoins;
            data._iMaximumXPToGainForRewards = spec.maxXP;
            // An arbitrary spot away from the origin, so that a train found here was placed on
            // purpose.
            s.createObject("TrainPos", &level.transform()).transform().setPosition({5, 0, 7});
            enabler.levels_all.push_back(&level);
        }
        // Station, stop volume and road blocker share an index: the first stop switches off volume
        // 0 and blocker 0 and leaves blocker 1 up. There are two of each whatever the spec's
        // number of stops.
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& station = s.createObject("Station" + std::to_string(i + 1));
            auto& volume = s.createObject("StationStop", &station.transform()).addComponent<engine::BoxCollider>();
            volume.setTrigger(true);
            stationTriggers.push_back(&volume);
            roadBlockers.push_back(&s.createObject("RoadBlocker" + std::to_string(i + 1)));
        }
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& junction = s.createObject("Junction" + std::to_string(i + 1));
            junctions.push_back(&junction.addComponent<TrackChangeHandler>());
            // Must be the junction's first child, since the junction test reads the board's state
            // through child(0).
            s.createObject("DirectionBoard", &junction.transform());
        }

        for (int i = 0; i < 3; ++i) {
            engine::GameObject& t = s.createObject("Train" + std::to_string(i + 1));
            t.addComponent<TrainMovementScript>();
            // Templates stay inactive so that only the train chosen for the level runs. The
            // selection counts from zero, so 2 means "Train3".
            t.setActive(false);
            trainTemplates.push_back(&t);
        }

        // The manager is handed no pointers to the widgets made here, so their names are what ties
        // them to the game and to the tests.
        engine::GameObject& hud = s.createObject("GamePlayUICanvas");
        hud.addComponent<engine::Canvas>();
        engine::Transform& h = hud.transform();
        uiText(s, "SpeedText", h);
        uiText(s, "WarningText", h);
        uiText(s, "MaxSpeedText", h);
        uiText(s, "XPGained", h);
        engine::GameObject& timerObject = uiObject(s, "LevelTimer", h);
        timerObject.addComponent<engine::UiText>();
        auto& clock = timerObject.addComponent<GameTimerHandler>();
        // The same values as kBase and kAlert in the session tests, which compare colours exactly.
        clock.BaseColor = {1, 1, 1, 1};
        clock.AlertColor = {1, 0.5f, 0, 1};
        auto& throttle = uiObject(s, "Accelerometer", h).addComponent<engine::Slider>();
        throttle.setDirection(engine::Slider::Direction::BottomToTop);
        // Runs both ways from the middle, as a junction can ask for a push to either side:
        // negative is left, positive is right.
        uiObject(s, "DirectionChangeSlider", h).addComponent<engine::Slider>().setRange(-1, 1);
        for (const char* star : {"Star1", "Star2", "Star3"}) uiImage(s, star, h);
        for (const char* b : {"CameraButton", "Horn", "PauseButton", "Light", "Sound", "Halt"}) uiButton(s, b, h);
        engine::GameObject& hand = uiObject(s, "InstructionHand", h);
        hand.addComponent<engine::UiImage>();
        auto& instructions = hand.addComponent<InstructionHandler>();
        instructions._handTexture = {"hand_tap", "hand_hold"};
        instructions.NoInstructionPos = {-2000, 0, 0};
        uiText(s, "InstructionText", h);
        uiImage(s, "InsBG", h);
        uiButton(s, "InsOkButton", h);

        engine::GameObject& pause = panel(s, "PausePopUp");
        uiText(s, "CurrentLevel", pause.transform(), "Level");
        for (const char* b : {"Resume", "Retry", "Home", "Sound", "MoreGames"}) uiButton(s, b, pause.transform());
        engine::GameObject& complete = panel(s, "LevelComplete");
        for (const char* star : {"LC_Star1", "LC_Star2", "LC_Star3"}) uiImage(s, star, complete.transform());
        // Filled with a placeholder so that a test can tell cleared text from text that was never
        // there.
        for (const char* t : {"LC_XP1", "LC_XP2", "LC_XP3", "LC_XPEarned", "LC_RewardEarned", "LC_SaveNotice"})
            uiText(s, t, complete.transform(), "x");
        uiText(s, "LC_LevleNo", complete.transform(), "Level");
        for (const char* b : {"NextLevel", "Retry", "Home", "MoreGames"}) uiButton(s, b, complete.transform());
        engine::GameObject& failed = panel(s, "LevelFailed");
        uiText(s, "LF_Title", failed.transform());
        uiText(s, "LF_LevelNo", failed.transform(), "Level");
        for (const char* b : {"Retry", "Home", "MoreGames"}) uiButton(s, b, failed.transform());

        engine::GameObject& managerObject = s.createObject("GamePlayManager");
        auto& manager = managerObject.addComponent<GamePlayManager>();
        manager._DiffTrains = trainTemplates;
        // Every template gets the reference back to the manager, since which one a level will use
        // depends on the selection.
        for (engine::GameObject* t : trainTemplates) t->getComponent<TrainMovementScript>()->_session = &manager;
        manager._StationTrigger = stationTriggers;
        manager._StationRoadBlocker = roadBlockers;
        manager._scrTrackChangeHandlerInOrder = junctions;
        manager._cColorForNormalText = {1, 1, 1, 1};
        manager._cColorForWaringText = {1, 0, 0, 1};

        // Comes last because binding looks for the buttons under each root and needs both the
        // manager and the level enabler to route them to.
        for (engine::GameObject* root : {&hud, &pause, &complete, &failed})
            bindGameplayButtons(root->transform(), manager, enabler);
    }

    std::vector<LevelSpec> levels_;
};

}  // namespace railhop::testing
