/*
 * Checks where RectTransforms land on the screen, in pixels, for given anchors, pivots, sizes and
 * canvas scales. Each test builds a UiWorld with a canvas and rects under it, changes the window,
 * the UI scale or a rect, and compares screen rects with values worked out by hand. Layout values
 * are in canvas units and are multiplied by the canvas's scale factor to give pixels. Several
 * tests read a rect straight after a change, with no frame between, so those changes have to show
 * at once.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_world.h"

namespace engine {
namespace {

using testing::UiWorld;
using testing::expectRect;

// Anchors and pivot are fractions, of the parent and of the rect itself; the position and size are
// in canvas units. The expected rects are x, y, width and height in pixels, measured from the
// bottom left.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, size;
    Rect at1280x800, at2560x1600, at1920x800;
};

TEST(RectTransformLayout, ScreenRectsFollowAnchorsPivotAndTheCanvasScale) {
    // The size is added to the span between the anchors: stretched over 1280 with -20 gives 1260.
    // For the top-right case the left edge is 1280 - 10 - 100 = 1170, and at scale 2 it is 2560 -
    // 20 - 200 = 2340. The 1920 wide window is no taller than the first, and its scale stays 1, so
    // the stretched rects widen and the others keep their size.
    const LayoutCase cases[] = {
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
         {10, 20, 100, 50}, {20, 40, 200, 100}, {10, 20, 100, 50}},
        {"top-right corner, pivot at its own top right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50},
         {1170, 730, 100, 50}, {2340, 1460, 200, 100}, {1810, 730, 100, 50}},
        {"centred, pivot centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 100}, {200, 40},
         {540, 480, 200, 40}, {1080, 960, 400, 80}, {860, 480, 200, 40}},
        {"stretched over the canvas with a 10 unit margin", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20},
         {10, 10, 1260, 780}, {20, 20, 2520, 1560}, {10, 10, 1900, 780}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 60},
         {0, 5, 1280, 60}, {0, 10, 2560, 120}, {0, 5, 1920, 60}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        UiWorld w;
        GameObject& canvas = w.canvas("Canvas");
        GameObject& o = w.rt.createObject("o", &canvas.transform());
        auto& r = o.addComponent<RectTransform>();
        r.setAnchors(c.anchorMin, c.anchorMax);
        r.setPivot(c.pivot);
        r.setSizeDelta(c.size);
        r.setAnchoredPosition(c.anchored);
        w.frame();
        expectRect(r.screenRect(), c.at1280x800);
        // The new size is read by a frame, so one has to run before the rect is checked.
        w.script.resize({2560, 1600});
        w.frame();
        expectRect(r.screenRect(), c.at2560x1600);
        EXPECT_EQ(canvas.getComponent<Canvas>()->scaleFactor(), 2);
        w.script.resize({1920, 800});
        w.frame();
        expectRect(r.screenRect(), c.at1920x800);
        EXPECT_EQ(r.anchoredPosition(), c.anchored) << "the layout is kept through resizes";
    }
}

TEST(RectTransformLayout, ALayoutBuiltBeforeTheCanvasFitsIsKeptWhenItDoes) {
    UiWorld w({2560, 1600});
    w.rt.registerScene("menu", [](Scene& s) {
        GameObject& canvas = s.createObject("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& button = s.createObject("Play", &canvas.transform());
        auto& r = button.addComponent<RectTransform>();
        r.setAnchors({1, 0}, {1, 0});
        r.setSizeDelta({100, 40});
        r.setAnchoredPosition({-60, 30});
    });
    w.rt.loadScene("menu");
    w.frame();
    w.frame();
    const auto* r = w.rt.find("Play")->getComponent<RectTransform>();
    // At scale 2 the centred pivot lies 120 pixels in from the right and 60 up. Half the 200 by 80
    // size off that gives a left edge of 2560 - 220 and a bottom of 20.
    expectRect(r->screenRect(), {2560 - 220, 20, 200, 80});
    // A canvas that already fits moves nothing under it, so nothing is laid out again.
    const std::uint64_t fitted = r->transform().version();
    w.frame();
    EXPECT_EQ(r->transform().version(), fitted);
}

TEST(RectTransformLayout, ThePlayersUiScaleGrowsTheLayoutAndEdgesStayAtTheEdges) {
    UiWorld w;
    GameObject& canvas = w.canvas("Canvas");
    GameObject& corner = w.rect("Corner", canvas, {-10, -10}, {100, 50}, {1, 1}, {1, 1});
    GameObject& middle = w.rect("Middle", canvas, {0, 0}, {200, 40});
    w.frame();
    w.ui.setScale(1.5f);
    // Margin and size both grow by 1.5: 10 becomes 15, 100 becomes 150 and 50 becomes 75. No frame
    // has run since the scale was set.
    expectRect(corner.getComponent<RectTransform>()->screenRect(), {1280 - 15 - 150, 800 - 15 - 75, 150, 75});
    expectRect(middle.getComponent<RectTransform>()->screenRect(), {640 - 150, 400 - 30, 300, 60});
    // In units the canvas shrinks as the scale grows, since it still covers the same pixels.
    EXPECT_EQ(canvas.getComponent<Canvas>()->size(), Vec2(1280 / 1.5f, 800 / 1.5f));
    // A canvas made later takes the scale in force, and it holds through a resize.
    GameObject& later = w.canvas("Later");
    EXPECT_FLOAT_EQ(later.getComponent<Canvas>()->scaleFactor(), 1.5f);
    w.script.resize({2560, 1600});
    w.frame();
    // The fit to the window gives 2, times the player's 1.5.
    EXPECT_FLOAT_EQ(later.getComponent<Canvas>()->scaleFactor(), 3);
    w.ui.setScale(0);
    EXPECT_FLOAT_EQ(w.ui.scale(), 1.5f) << "no scale at or under nothing";
    // The page where the scale is chosen always fits whole, so it can always be undone.
    later.getComponent<Canvas>()->followsUiScale = false;
    w.frame();
    // The window's fit alone, without the player's 1.5.
    EXPECT_FLOAT_EQ(later.getComponent<Canvas>()->scaleFactor(), 2);
}

TEST(RectTransformLayout, TheTransformIsThePivotInScreenPixelsAndMovingItMovesTheRect) {
    UiWorld w({2560, 1600});
    GameObject& canvas = w.canvas("Canvas");
    // Anchored and pivoted at the bottom left, so its transform is its own lower-left corner.
    GameObject& panel = w.rect("Panel", canvas, {100, 50}, {400, 300}, {0, 0}, {0, 0});
    GameObject& icon = w.rect("Icon", panel, {-20, -10}, {40, 40}, {1, 1}, {1, 1});
    w.frame();
    EXPECT_EQ(Vec2(panel.transform().position()), Vec2(200, 100));
    // The icon's pivot is its top-right corner, 20/10 units in from the panel's top right.
    EXPECT_EQ(Vec2(icon.transform().position()), Vec2(200 + 2 * (400 - 20), 100 + 2 * (300 - 10)));
    // The pivot is at (960, 680) and the 80 pixel square hangs to the left of it and below it.
    expectRect(icon.getComponent<RectTransform>()->screenRect(), {880, 600, 80, 80});

    // Moving in world space (as a move tween does) moves the rect and its anchored position.
    icon.transform().setPosition({900, 700, 0});
    expectRect(icon.getComponent<RectTransform>()->screenRect(), {820, 620, 80, 80});
    // The panel's top right is at (1000, 700), so the pivot is 100 pixels to its left, which is 50
    // units at scale 2.
    EXPECT_EQ(icon.getComponent<RectTransform>()->anchoredPosition(), Vec2(-50, 0));
    icon.getComponent<RectTransform>()->setAnchoredPosition({0, 0});
    EXPECT_EQ(Vec2(icon.transform().position()), Vec2(1000, 700));
}

TEST(RectTransformLayout, ReshapingAParentKeepsItsChildrenAnchored) {
    UiWorld w;
    GameObject& canvas = w.canvas("Canvas");
    GameObject& panel = w.rect("Panel", canvas, {0, 0}, {400, 300});
    GameObject& title = w.rect("Title", panel, {0, -10}, {200, 30}, {.5f, 1}, {.5f, 1});
    // Once stretched between the corner anchors below, a size of zero means exactly as large as
    // the panel.
    GameObject& fill = w.rect("Fill", panel, {0, 0}, {0, 0});
    fill.getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    auto& p = *panel.getComponent<RectTransform>();
    expectRect(title.getComponent<RectTransform>()->screenRect(), {540, 510, 200, 30});

    // The top rises from 550 to 650, and the title, hung 10 under it, rises by the same 100.
    p.setSizeDelta({400, 500});  // grows up and down about its centred pivot
    expectRect(title.getComponent<RectTransform>()->screenRect(), {540, 610, 200, 30});
    expectRect(fill.getComponent<RectTransform>()->screenRect(), {440, 150, 400, 500});

    // The anchored position stays at zero while the pivot moves, so the panel itself shifts: its
    // corner goes to the screen centre, its top to 900 and the title's bottom to 900 - 10 - 30 =
    // 860.
    p.setPivot({0, 0});  // its anchored position now places its lower-left corner
    expectRect(p.screenRect(), {640, 400, 400, 500});
    expectRect(title.getComponent<RectTransform>()->screenRect(), {740, 860, 200, 30});
    EXPECT_EQ(p.anchoredPosition(), Vec2(0, 0));
}

TEST(RectTransformLayout, ScaleGrowsTheRectAboutItsPivot) {
    UiWorld w;
    GameObject& canvas = w.canvas("Canvas");
    GameObject& b = w.rect("B", canvas, {0, 0}, {100, 40});
    b.transform().setLocalScale({1.5f, 1.5f, 1});
    // 100 by 40 becomes 150 by 60 around the centre at (640, 400), so the corner is at 640 - 75
    // and 400 - 30.
    expectRect(b.getComponent<RectTransform>()->screenRect(), {565, 370, 150, 60});
}

}  // namespace
}  // namespace engine
