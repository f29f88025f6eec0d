/*
 * Checks where screen-space UI lands in pixels and what ends up in the UI system's draw list. The
 * tests place position-based textures and texts, canvas widgets and per-frame labels in a UiWorld,
 * then compare hit tests, labels and draw items with numbers worked out by hand. Labels exist once
 * a frame has run, because drawers are asked for them during the frame; rectangles, hit tests and
 * screen centres are read straight after setup. The y axis points up, so a rectangle's x and y are
 * its lower-left corner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/gui.h"
#include "engine/ui/screen_text.h"
#include "engine/ui/screen_texture.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_world.h"

namespace engine {
namespace {

using testing::UiWorld;
using testing::expectRect;

// Position is a fraction of the screen and the inset is in pixels. With zero scale the inset alone
// gives the size: 0.5 * 1280 - 50 = 590 and 0.5 * 800 - 25 = 375, sized 100 by 50. A larger screen
// moves the rectangle but does not enlarge it.
TEST(ScreenTextureTest, ItsRectangleComesFromPositionScaleAndPixelInset) {
    UiWorld w;
    GameObject& o = w.rt.createObject("Play");
    o.transform().setLocalScale({0, 0, 1});
    o.transform().setPosition({0.5f, 0.5f, 2});
    auto& t = o.addComponent<ScreenTexture>();
    t.pixelInset = {-50, -25, 100, 50};

    expectRect(t.screenRect({1280, 800}), {590, 375, 100, 50});
    expectRect(t.screenRect({2560, 1600}), {1230, 775, 100, 50});
    EXPECT_TRUE(t.hitTest({640, 400}));
    EXPECT_TRUE(t.hitTest({590, 375})) << "lower-left edge inside";
    EXPECT_FALSE(t.hitTest({690, 400})) << "right edge outside";
    EXPECT_FALSE(t.hitTest({640, 425})) << "top edge outside";
    EXPECT_FALSE(t.hitTest({100, 100}));

    // The scaled part adds 0.2 * 1280 = 256 to the width and 0.2 * 800 = 160 to the height, half
    // on each side. The rectangle now spans 462..818 by 295..505, which takes in the point (470,
    // 300) that lay outside before.
    o.transform().setLocalScale({0.2f, 0.2f, 1});  // grows by a fifth of the screen, centred
    expectRect(t.screenRect({1280, 800}), {590 - 128, 375 - 80, 356, 210});
    EXPECT_TRUE(t.hitTest({470, 300}));

    // A full-screen backdrop: at the origin, sized in pixels.
    GameObject& black = w.rt.createObject("Black");
    black.transform().setLocalScale({0, 0, 1});
    auto& backdrop = black.addComponent<ScreenTexture>();
    backdrop.pixelInset = {0, 0, 1280, 800};
    EXPECT_TRUE(backdrop.hitTest({0, 0}));
    EXPECT_TRUE(backdrop.hitTest({1279, 799}));
}

// Joins the UI system's drawers while enabled and leaves them when disabled, so a disabled
// component contributes no label.
struct FrameTime : Component, GuiDrawer {
    std::string shown = "16.7 ms";
    void onEnable() override { runtime().system<UiSystem>()->add(*this); }
    void onDisable() override { runtime().system<UiSystem>()->remove(*this); }
    void onGui(Gui& gui) override {
        const Vec2 s = gui.screenSize();
        // On a 1280 by 800 screen this is a strip 800 / 50 = 16 pixels high along the top edge,
        // from y = 784, with font size 800 / 40 = 20.
        gui.label({0, s.y - s.y / 50, s.x, s.y / 50}, shown, static_cast<int>(s.y / 40), {0, 0, 0.5f, 1});
    }
};

TEST(GuiTest, DrawersLabelEachFrameWhileEnabled) {
    UiWorld w;
    auto& drawer = w.rt.createObject("FPS").addComponent<FrameTime>();
    w.frame();
    ASSERT_EQ(w.ui.labels().size(), 1u);
    const GuiLabel& l = w.ui.labels()[0];
    expectRect(l.rect, {0, 784, 1280, 16});
    EXPECT_EQ(l.text, "16.7 ms");
    EXPECT_EQ(l.fontSize, 20);
    EXPECT_EQ(l.color, (Color{0, 0, 0.5f, 1}));

    drawer.shown = "20.0 ms";
    w.frame();
    ASSERT_EQ(w.ui.labels().size(), 1u) << "each frame's labels replace the last frame's";
    EXPECT_EQ(w.ui.labels()[0].text, "20.0 ms");

    drawer.setEnabled(false);
    w.frame();
    EXPECT_TRUE(w.ui.labels().empty());
}

// Position-based items come first, ordered by z (1 before 5), then canvases by sortOrder, then
// labels. Hud is created before Menu but has the higher sortOrder, so Menu's Bar is drawn beneath
// Hud's widgets.
TEST(DrawListTest, ListsWhatIsShownBottomToTopWithGroupAlphaApplied) {
    UiWorld w({2560, 1600});
    GameObject& hud = w.canvas("Hud", 1);
    GameObject& menu = w.canvas("Menu", 0);
    auto& group = menu.addComponent<CanvasGroup>();
    group.alpha = 0.5f;
    GameObject& bar = w.image("Bar", menu, {0, 0}, {200, 20});
    auto& barImage = *bar.getComponent<UiImage>();
    barImage.sprite = "bar";
    barImage.color = {1, 0, 0, 0.8f};
    barImage.fillMethod = FillMethod::Horizontal;
    // Out of range on purpose: the draw item must carry the clamped amount, 1.
    barImage.setFillAmount(1.7f);
    GameObject& speed = w.rect("Speed", hud, {0, 300}, {300, 50});
    auto& speedText = speed.addComponent<UiText>();
    speedText.text = "42";
    speedText.fontSize = 30;
    speedText.alignment = TextAnchor::MiddleCenter;
    // An inactive object must be missing from the list, which is why six items are expected and
    // not seven.
    w.image("Hidden", hud, {0, 0}, {10, 10}).setActive(false);
    w.image("Play", hud, {0, -300}, {100, 40}).addComponent<Button>();

    GameObject& top = w.rt.createObject("Top");
    top.transform().setPosition({0, 0, 5});
    top.addComponent<ScreenTexture>().texture = "frame";
    GameObject& under = w.rt.createObject("Under");
    under.transform().setPosition({0.5f, 0.5f, 1});
    auto& caption = under.addComponent<ScreenText>();
    caption.text = "Tap";
    caption.fontSize = 12;
    caption.pixelOffset = {0, -7};
    w.rt.createObject("FPS").addComponent<FrameTime>();
    w.frame();

    const std::vector<UiDrawItem> items = w.ui.drawList();
    std::vector<std::string> order;
    for (const UiDrawItem& i : items) order.push_back(i.object ? i.object->name() : "label");
    EXPECT_EQ(order, (std::vector<std::string>{"Under", "Top", "Bar", "Speed", "Play", "label"}));
    ASSERT_EQ(items.size(), 6u);

    EXPECT_EQ(items[0].kind, UiDrawKind::ScreenText);
    // The pixel offset is not scaled with the screen: 1600 / 2 - 7 = 793. The rectangle is a bare
    // point, with no width or height.
    expectRect(items[0].rect, {1280, 793, 0, 0});
    EXPECT_EQ(items[0].text, "Tap");
    EXPECT_EQ(items[1].kind, UiDrawKind::ScreenTexture);
    EXPECT_EQ(items[1].sprite, "frame");

    EXPECT_EQ(items[2].kind, UiDrawKind::Image);
    // Canvas units count double on this screen: 200 by 20 becomes 400 by 40 around the centre
    // (1280, 800). Text on a canvas doubles too, so font size 30 is listed as 60.
    expectRect(items[2].rect, {1080, 780, 400, 40});
    // The group's alpha multiplies the image's own, 0.5 * 0.8 = 0.4, and leaves the other channels
    // alone.
    EXPECT_EQ(items[2].color, (Color{1, 0, 0, 0.4f}));
    EXPECT_EQ(items[2].sprite, "bar");
    EXPECT_EQ(items[2].fillMethod, FillMethod::Horizontal);
    EXPECT_EQ(items[2].fillAmount, 1);
    EXPECT_EQ(items[2].button, ButtonState::None);

    EXPECT_EQ(items[3].kind, UiDrawKind::Text);
    EXPECT_EQ(items[3].text, "42");
    EXPECT_EQ(items[3].fontSize, 60);
    EXPECT_EQ(items[3].alignment, TextAnchor::MiddleCenter);
    expectRect(items[3].rect, {980, 1350, 600, 100});

    EXPECT_EQ(items[4].button, ButtonState::Normal);
    EXPECT_EQ(items[5].kind, UiDrawKind::Label);
    EXPECT_EQ(items[5].text, "16.7 ms");

    // Bar and Top drop out without another frame being run, while the label from the last frame
    // stays: 6 - 2 = 4.
    menu.getComponent<Canvas>()->setEnabled(false);
    top.getComponent<ScreenTexture>()->setEnabled(false);
    EXPECT_EQ(w.ui.drawList().size(), 4u);
}

TEST(DrawListTest, UiObjectsHaveScreenCentresOtherObjectsNone) {
    UiWorld w;
    GameObject& canvas = w.canvas("Canvas");
    GameObject& b = w.image("B", canvas, {100, -50}, {40, 40});
    GameObject& t = w.rt.createObject("T");
    t.transform().setPosition({0.25f, 0.5f, 0});
    t.addComponent<ScreenTexture>().pixelInset = {0, 0, 100, 100};
    GameObject& world = w.rt.createObject("Tree");
    EXPECT_EQ(w.ui.screenCentre(b), Vec2(740, 350));
    // The centre is the position plus the inset's middle: 0.25 * 1280 + 50 = 370 and 0.5 * 800 +
    // 50 = 450. Scale grows a texture evenly about its centre, so it plays no part here.
    EXPECT_EQ(w.ui.screenCentre(t), Vec2(370, 450));
    EXPECT_FALSE(w.ui.screenCentre(world));
}

}  // namespace
}  // namespace engine
