/*
 * Checks UI animation by building small scenes, stepping frames and comparing positions, scales
 * and colours with their end values. A sliding or fading element takes its hidden pose as the
 * scene starts, CallStart brings it to its shown pose and Reverse sends it away again; a panel
 * passes the same two calls on to the elements it gathered. Settings therefore have to be in place
 * before an object wakes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/screen_texture.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/services/button_anims.h"
#include "game/services/button_animation_for_ads.h"
#include "game/services/move_ui_base.h"
#include "game/services/ui_button_click_animation.h"
#include "tests/frame_time.h"
#include "tests/expect_near.h"

namespace railhop {
namespace {


// Panels are built as a scene would build them: settings first, then the
// scene goes live. The game is paused throughout: UI animation runs on real time.
class PanelTest : public ::testing::Test {
protected:
    PanelTest() { engine::Log::setEcho(false); }
    ~PanelTest() override { engine::Log::setEcho(true); }

    // The first frame makes the scene live and the second runs the starts. Time is stopped between
    // the two, so that what begins at start already begins in a paused game.
    void build(std::function<void(engine::Scene&)> builder) {
        rt.registerScene("Panel", std::move(builder));
        rt.loadScene("Panel");
        rt.frame(kFrame60);
        rt.time().timeScale = 0;
        rt.frame(kFrame60);  // starts run
    }
    void seconds(float s) {
        for (int i = static_cast<int>(s / kFrame60 + 0.5f); i > 0; --i) rt.frame(kFrame60);
    }
    // The object must exist and carry a T, since neither lookup is checked.
    template <typename T>
    T& the(const char* name) {
        return *rt.findIncludingInactive(name)->getComponent<T>();
    }

    engine::Runtime rt;
    engine::TweenSystem& tweens = rt.addSystem<engine::TweenSystem>();
};

TEST_F(PanelTest, ASlidingElementStartsOffItsPlaceSlidesInAndOutOneUnit) {
    build([](engine::Scene& s) {
        engine::GameObject& o = s.createObject("Title");
        o.transform().setPosition({100, 50, 0});
        auto& m = o.addComponent<MoveUIBase>();
        m.xDir = true;
        m.left = true;
        m.addValue = 3;
        m.time = 0.5f;
        m.effectType = engine::Ease::EaseOutBack;
    });
    auto& m = the<MoveUIBase>("Title");
    // Left with an addValue of 3 puts x at 100 - 3 = 97, while _val holds the 100 it slides back
    // to.
    expectNear(m.transform().position(), {97, 50, 0});
    EXPECT_EQ(m._val, 100);
    m.CallStart();
    // Longer than the 0.5 s slide, because EaseOutBack runs past its target and comes back; an
    // earlier look could find x above 100.
    seconds(0.6f);
    expectNear(m.transform().position(), {100, 50, 0});
    m.Reverse();
    seconds(0.6f);
    expectNear(m.transform().position(), {99, 50, 0});  // one unit, whatever addValue is
}

TEST_F(PanelTest, ShowEffectsByFlag) {
    // The object starts at scale (2, 2, 1) and position (5, 5, 0), so a row also shows what its
    // flag must leave alone. Shrinking takes 0.5 off x and y, 2 - 0.5 = 1.5, and keeps z at 1.
    struct Case {
        const char* what;
        std::function<void(MoveUIBase&)> set;
        engine::Vec3 scaleWhenShown;
        engine::Vec3 positionWhenShown;
    };
    const Case cases[] = {
        {"pop from _val back to its scale", [](MoveUIBase& m) { m.popup = true, m._val = 0.2f; }, {2, 2, 1}, {5, 5, 0}},
        {"shrink by a half", [](MoveUIBase& m) { m.scale = true; }, {1.5f, 1.5f, 1}, {5, 5, 0}},
        {"scale to one", [](MoveUIBase& m) { m.scaleF = true; }, {1, 1, 1}, {5, 5, 0}},
        {"move to a point", [](MoveUIBase& m) { m.moveToPos = true, m._pos = {40, 30, 0}; }, {2, 2, 1},
         {40, 30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime& runtime = rt;
        engine::GameObject& o = runtime.createObject(c.what);
        o.transform().setPosition({5, 5, 0});
        o.transform().setLocalScale({2, 2, 1});
        // Settings go in before the element wakes: build it inactive.
        o.setActive(false);
        auto& m = o.addComponent<MoveUIBase>();
        c.set(m);
        o.setActive(true);
        m.CallStart();
        // No row sets a time, so this wait has to outlast the element's default duration.
        seconds(1.1f);
        expectNear(o.transform().localScale(), c.scaleWhenShown);
        expectNear(o.transform().position(), c.positionWhenShown);
    }
}

TEST_F(PanelTest, AFadingImageBornInvisibleFadesInAndBackToNothing) {
    build([](engine::Scene& s) {
        engine::GameObject& o = s.createObject("Shade");
        o.addComponent<engine::UiImage>().color = {0, 0, 0, 0};
        auto& m = o.addComponent<MoveUIBase>();
        m.alphaFade = true;
        m.alphaVal = 0.8f;
    });
    auto& image = the<engine::UiImage>("Shade");
    the<MoveUIBase>("Shade").CallStart();
    seconds(0.5f);
    // Halfway through, the alpha must have left zero, which tells a fade from a jump at the end.
    EXPECT_GT(image.color.a, 0.1f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(image.color.a, 0.8f);
    the<MoveUIBase>("Shade").Reverse();
    seconds(1.1f);
    EXPECT_FLOAT_EQ(image.color.a, 0);
}

TEST_F(PanelTest, AFadingTextStartsTransparentInItsBaseColour) {
    build([](engine::Scene& s) {
        engine::GameObject& o = s.createObject("Caption");
        o.addComponent<engine::UiText>().color = {1, 0, 0, 1};
        auto& m = o.addComponent<MoveUIBase>();
        m.alphaFade = true;
        m.IsText = true;
        m._textColor = {0, 1, 0, 1};
    });
    auto& text = the<engine::UiText>("Caption");
    // The red given to the text is replaced by _textColor with its alpha taken to 0; alphaVal is
    // not set here, and the fade ends opaque.
    EXPECT_EQ(text.color, (engine::Color{0, 1, 0, 0}));
    the<MoveUIBase>("Caption").CallStart();
    seconds(1);
    EXPECT_EQ(text.color, (engine::Color{0, 1, 0, 1}));
}

TEST_F(PanelTest, APanelAnimatesItsActiveElementsAndItsBlackScreen) {
    build([](engine::Scene& s) {
        engine::GameObject& panel = s.createObject("PausePopUp");
        engine::GameObject& black = s.createObject("Black");
        auto& texture = black.addComponent<engine::ScreenTexture>();
        texture.setEnabled(false);
        auto& anims = panel.addComponent<ButtonAnims>();
        anims.blackScreen = true;
        anims._blackTexture = &black;
        for (const char* name : {"Resume", "Home", "Hidden"}) {
            engine::GameObject& b = s.createObject(name, &panel.transform());
            b.transform().setPosition({200, 0, 0});
            auto& m = b.addComponent<MoveUIBase>();
            m.yDir = true;
            m.up = true;
            m.addValue = 50;
        }
        // Switched off during the build, before the scene goes live and the panel gathers its
        // elements, so it stays out of _buttons.
        panel.transform().find("Hidden")->gameObject().setActive(false);
    });
    auto& anims = the<ButtonAnims>("PausePopUp");
    ASSERT_EQ(anims._buttons.size(), 2u) << "only the active elements";

    // Never shown: hiding still slides the elements to one unit above their place.
    anims.ReverseAll();
    seconds(1.1f);
    expectNear(rt.find("Resume")->transform().position(), {200, 1, 0});

    // The panel counted Home among its two elements, so it must now cope with one that is gone;
    // the frame lets the destruction finish before the panel is asked to animate.
    rt.destroy(*rt.find("Home"));
    rt.frame(kFrame60);
    engine::Log::clear();
    anims.CallAllAnims();  // the destroyed element is left alone
    EXPECT_TRUE(engine::Log::contains("showanims"));
    // No frame has run since the call, so the black screen has to switch at once and not with the
    // slide.
    EXPECT_TRUE(the<engine::ScreenTexture>("Black").enabled());
    seconds(1.1f);
    expectNear(rt.find("Resume")->transform().position(), {200, 0, 0});
    anims.ReverseAll();
    EXPECT_FALSE(the<engine::ScreenTexture>("Black").enabled());
}

TEST_F(PanelTest, ButtonsBounceBackOnRealTimeToTheirOwnSizes) {
    build([](engine::Scene& s) {
        for (const char* name : {"Horn", "Halt", "Retry"}) {
            s.createObject(name).addComponent<UIButtonClickAnimation>();
        }
    });
    engine::PointerEvent e;
    auto& horn = the<UIButtonClickAnimation>("Horn");
    horn.onPointerDown(e);
    // A press takes 0.2 off the resting size: 1 gives 0.8 here, and once the release has settled
    // at Horn's 1.5 the next press gives 1.3.
    expectNear(horn.transform().localScale(), engine::Vec3(0.8f));
    horn.onPointerUp(e);
    seconds(0.3f);
    expectNear(horn.transform().localScale(), engine::Vec3(1.5f));
    horn.onPointerDown(e);
    expectNear(horn.transform().localScale(), engine::Vec3(1.3f));
    // Released and pressed again before the spring ends: the press wins.
    horn.onPointerUp(e);
    seconds(0.1f);
    horn.onPointerDown(e);
    // As long as the wait that let a whole spring finish, so one left running would have reached
    // 1.5 by now.
    seconds(0.3f);
    expectNear(horn.transform().localScale(), engine::Vec3(1.3f));

    // The resting size after a release depends on the object's name: Halt settles at 1.2, Retry at
    // 1.
    for (auto [name, size] : {std::pair{"Halt", 1.2f}, std::pair{"Retry", 1.0f}}) {
        auto& button = the<UIButtonClickAnimation>(name);
        button.onPointerDown(e);
        button.onPointerUp(e);
        seconds(0.3f);
        expectNear(button.transform().localScale(), engine::Vec3(size));
    }
}

TEST_F(PanelTest, TheAdvertisementButtonPulsesForever) {
    build([](engine::Scene& s) {
        auto& pulse = s.createObject("MoreGames").addComponent<ButtonAnimationForAds>();
        pulse.timeForAnim = 0.5f;
        pulse.newChangeValue = 0.2f;
    });
    engine::Transform& t = rt.find("MoreGames")->transform();
    // The pulse began with the first frame, one frame ago.
    seconds(0.5f - kFrame60);
    expectNear(t.localScale(), engine::Vec3(1.2f));
    seconds(0.5f);
    expectNear(t.localScale(), engine::Vec3(1));
    // Ten whole cycles of one second, 0.5 s out and 0.5 s back, and a quarter more: the scale is
    // then on its way from 1 to 1.2, and the bound of 1.05 leaves room for the easing.
    seconds(10.25f);
    EXPECT_GT(t.localScale().x, 1.05f) << "still pulsing";
}

}  // namespace
}  // namespace railhop
