/*
 * Checks which UI element a pointer hits and which handlers then hear of it, in what order. Tests
 * script touches or mouse moves, run a frame for each step and compare a journal in which the
 * handlers write the object's name and the event. One journal is shared by the handlers of a test,
 * so the order between objects is checked as well. Hover events follow what lies under the
 * pointer, while drag and up stay with the element that was pressed. The last tests cover the kept
 * list of elements and an element destroyed during a press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_world.h"

namespace engine {
namespace {

using testing::PointerLog;
using testing::UiWorld;
using Journal = std::vector<std::string>;

// Two canvases: "Back" (sort order 0) holds Low, "Front" (sort order 1)
// holds High; Low and High overlap at the screen centre.
struct Stack {
    // The order of the members matters: the world comes before what is made in it, and each canvas
    // before its image. Back is also made before Front, which the case with equal sort orders
    // relies on.
    UiWorld w;
    Journal journal;
    GameObject& back = w.canvas("Back", 0);
    GameObject& front = w.canvas("Front", 1);
    GameObject& low = w.image("Low", back, {0, 0}, {200, 200});
    GameObject& high = w.image("High", front, {0, 0}, {100, 100});

    Stack() {
        low.addComponent<PointerLog>(journal);
        high.addComponent<PointerLog>(journal);
    }
};

// Each case starts from a fresh Stack, makes one change and names the object that should then be
// hit at the centre, where Low and High overlap.
TEST(PointerRouting, TheTopmostHitTestableElementTakesThePointer) {
    // The middle of the 1280 by 800 screen; both images are centred here.
    const Vec2 centre{640, 400};
    struct Case {
        const char* what;
        std::function<void(Stack&)> change;
        const char* expected;  // object hit; "" for none
    };
    const Case cases[] = {
        {"higher sort order wins", [](Stack&) {}, "High"},
        {"equal sort orders: the canvas enabled later is on top",
         [](Stack& s) { s.front.getComponent<Canvas>()->sortOrder = 0; }, "High"},
        {"disabled canvas passes through", [](Stack& s) { s.front.getComponent<Canvas>()->setEnabled(false); }, "Low"},
        {"inactive element passes through", [](Stack& s) { s.high.setActive(false); }, "Low"},
        {"disabled image passes through", [](Stack& s) { s.high.getComponent<UiImage>()->setEnabled(false); }, "Low"},
        {"not a raycast target", [](Stack& s) { s.high.getComponent<UiImage>()->raycastTarget = false; }, "Low"},
        {"group that lets pointers through",
         [](Stack& s) { s.front.addComponent<CanvasGroup>().blocksRaycasts = false; }, "Low"},
        {"invisible but still a target", [](Stack& s) { s.high.addComponent<CanvasGroup>().alpha = 0; }, "High"},
        {"non-interactable group still blocks",
         [](Stack& s) { s.front.addComponent<CanvasGroup>().interactable = false; }, "High"},
        {"later sibling on top",
         [](Stack& s) { s.w.image("Later", s.front, {0, 0}, {50, 50}); }, "Later"},
        {"child over parent", [](Stack& s) { s.w.image("Child", s.high, {0, 0}, {10, 10}); }, "Child"},
        {"moved under an inactive object",
         [](Stack& s) {
             // The new parent is inactive and High keeps its own active flag, so the hit test has
             // to take account of its ancestors.
             GameObject& hidden = s.w.rt.createObject("Hidden");
             hidden.setActive(false);
             s.high.transform().setParent(&hidden.transform());
         },
         "Low"},
        {"moved aside", [](Stack& s) { s.high.getComponent<RectTransform>()->setAnchoredPosition({300, 0}); }, "Low"},
        {"destroyed",
         [](Stack& s) {
             s.w.rt.destroy(s.high);
             // The destroy is followed by a frame before the hit test looks again.
             s.w.frame();
         },
         "Low"},
        {"everything gone",
         [](Stack& s) {
             s.front.setActive(false);
             s.back.getComponent<Canvas>()->setEnabled(false);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stack s;
        s.w.ui.hitTest(centre);  // the elements as they were, to be kept
        // The change comes after a first hit test, so an element list kept from that one must not
        // hide it.
        c.change(s);
        GameObject* hit = s.w.ui.hitTest(centre);
        EXPECT_EQ(hit ? hit->name() : "", c.expected);
        s.w.tap(centre);
        // The journal is compared only when Low or High is hit, since those two carry a log; Later
        // and Child have none.
        if (std::string(c.expected) == "High" || std::string(c.expected) == "Low") {
            const std::string n = c.expected;
            // The finger counts as over the element from press to release, hence the enter before
            // the down and the exit after the click.
            EXPECT_EQ(s.journal, (Journal{n + ":enter", n + ":down", n + ":up", n + ":click", n + ":exit"}));
        }
    }
    Stack s;
    // x is 715. High spans 590 to 690 and Low 540 to 740.
    EXPECT_EQ(s.w.ui.hitTest({640 + 75, 400})->name(), "Low") << "outside High, inside Low";
    // x is 740, exactly Low's right edge, so a rect holds its left edge up to but not including
    // its right.
    EXPECT_EQ(s.w.ui.hitTest({640 + 100, 400}), nullptr) << "the right edge is outside";
}

TEST(PointerRouting, AClickNeedsTheDownAndTheUpOnTheSameElement) {
    UiWorld w;
    Journal journal;
    GameObject& canvas = w.canvas("Canvas");
    GameObject& a = w.image("A", canvas, {-200, 0}, {100, 100});
    GameObject& b = w.image("B", canvas, {200, 0}, {100, 100});
    a.addComponent<PointerLog>(journal);
    b.addComponent<PointerLog>(journal);
    // A is centred at 640 - 200 = 440 and B at 840; the third point is 300 above the centre line,
    // clear of both.
    const Vec2 onA{440, 400}, onB{840, 400}, offBoth{640, 700};

    w.script.touchBegan(onA);
    w.frame();
    w.script.touchMoved(onB);
    w.frame();
    w.script.touchEnded(onB);
    w.frame();
    // Within the frame of the move, the exit and enter come before the drag. The drag still goes
    // to A, though the finger is over B by then.
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down", "A:exit", "B:enter", "A:drag", "A:up", "B:exit"}))
        << "the up goes to the element pressed, and there is no click";

    journal.clear();
    w.script.touchBegan(offBoth);
    w.frame();
    w.script.touchMoved(onA);
    w.frame();
    w.script.touchEnded(onA);
    w.frame();
    // The hover is tracked without a press, but a press that began on nothing has no element to
    // send a drag or up to.
    EXPECT_EQ(journal, (Journal{"A:enter", "A:exit"})) << "pressed on nothing: no down, up or click";

    journal.clear();
    w.script.touchBegan(onA);
    w.frame();
    w.script.touchMoved(offBoth);
    w.frame();
    w.script.touchMoved(onA);
    w.frame();
    w.script.touchEnded(onA);
    w.frame();
    EXPECT_EQ(journal, (Journal{"A:enter", "A:down", "A:exit", "A:drag", "A:enter", "A:drag", "A:up", "A:click",
                                "A:exit"}))
        << "leaving and coming back before the release still clicks";
}

// Handles the down and nothing else, which makes the object that takes the press differ from the
// one that would take the click.
struct DownOnly : Component, PointerDownHandler {
    explicit DownOnly(Journal& j) : journal(&j) {}
    void onPointerDown(PointerEvent&) override { journal->push_back(gameObject().name() + ":down only"); }
    Journal* journal;
};

TEST(PointerRouting, EventsBubbleToTheNearestObjectThatHandlesThem) {
    UiWorld w;
    Journal journal;
    GameObject& canvas = w.canvas("Canvas");
    GameObject& outer = w.rect("Outer", canvas, {0, 0}, {400, 400});
    GameObject& panel = w.rect("Panel", outer, {0, 0}, {300, 300});
    GameObject& label = w.rect("Label", panel, {0, 0}, {200, 50});
    // The text is what the tap hits, as it lies in the middle of the panel, but it has no pointer
    // handler at first.
    label.addComponent<UiText>().text = "Go";
    outer.addComponent<PointerLog>(journal);
    panel.addComponent<PointerLog>(journal);

    w.tap({640, 400});
    // Enter and exit go to every handler up the parent chain, nearest first, while down, up and
    // click stop at the nearest one.
    EXPECT_EQ(journal, (Journal{"Panel:enter", "Outer:enter", "Panel:down", "Panel:up", "Panel:click", "Panel:exit",
                                "Outer:exit"}))
        << "the text has no handler: its parent takes the events, and the grandparent only enter and exit";

    journal.clear();
    label.addComponent<DownOnly>(journal);
    w.tap({640, 400});
    EXPECT_EQ(journal, (Journal{"Panel:enter", "Outer:enter", "Label:down only", "Panel:exit", "Outer:exit"}))
        << "the down stops at the label; the up goes to the label, which has no up handler, and the "
           "label is not the click handler, so no click";

    journal.clear();
    // With the label's and the panel's handlers off, Outer is the nearest that is left and takes
    // the press and the click too.
    label.getComponent<DownOnly>()->setEnabled(false);
    panel.getComponent<PointerLog>()->setEnabled(false);
    w.tap({640, 400});
    EXPECT_EQ(journal, (Journal{"Outer:enter", "Outer:down", "Outer:up", "Outer:click", "Outer:exit"}))
        << "disabled handlers are passed over";
}

TEST(PointerRouting, TheMouseHoversInAndOutAlongTheParentChain) {
    UiWorld w;
    Journal journal;
    GameObject& canvas = w.canvas("Canvas");
    GameObject& bar = w.rect("Bar", canvas, {0, 0}, {600, 100});
    GameObject& left = w.image("Left", bar, {-150, 0}, {200, 80});
    GameObject& right = w.image("Right", bar, {150, 0}, {200, 80});
    for (GameObject* o : {&bar, &left, &right}) o->addComponent<PointerLog>(journal);

    // Left is centred at 640 - 150 = 490, and Right at 790.
    w.script.mouseMoved({490, 400});
    w.frame();
    EXPECT_EQ(journal, (Journal{"Left:enter", "Bar:enter"}));
    journal.clear();
    w.script.mouseMoved({790, 400});
    w.frame();
    EXPECT_EQ(journal, (Journal{"Left:exit", "Right:enter"})) << "the bar stays entered";
    journal.clear();
    // A mouse press is scripted as a touch that carries the mouse's id.
    w.script.touchBegan({790, 400}, Input::kMouseId);
    w.frame();
    w.script.touchEnded({790, 400}, Input::kMouseId);
    w.frame();
    // One more frame after the release, to show that no exit follows, unlike with a finger that
    // has been lifted.
    w.frame();
    EXPECT_EQ(journal, (Journal{"Right:down", "Right:up", "Right:click"})) << "a mouse click leaves it hovering";
    journal.clear();
    // Outside the bar, which spans 340 to 940 across and 350 to 450 up, so both leave, the child
    // first.
    w.script.mouseMoved({100, 100});
    w.frame();
    EXPECT_EQ(journal, (Journal{"Right:exit", "Bar:exit"}));
}

TEST(PointerRouting, DragFollowsThePointerAnywhereUntilTheRelease) {
    UiWorld w;
    Journal journal;
    GameObject& canvas = w.canvas("Canvas");
    GameObject& knob = w.image("Knob", canvas, {0, 0}, {50, 50});
    auto& log = knob.addComponent<PointerLog>(journal);

    // An id other than the default, to check that the event carries it through.
    w.script.touchBegan({640, 400}, 4);
    w.frame();
    w.script.touchMoved({900, 100}, 4);
    w.frame();
    EXPECT_EQ(log.lastDrag.pointerId, 4);
    EXPECT_EQ(log.lastDrag.position, Vec2(900, 100));
    // From (640, 400) to (900, 100) is 260 across and 300 down; y grows upwards, so the second
    // part is negative.
    EXPECT_EQ(log.lastDrag.delta, Vec2(260, -300));
    EXPECT_EQ(log.lastDrag.pressPosition, Vec2(640, 400));
    w.frame();  // stationary: no drag
    w.script.touchEnded({900, 100}, 4);
    w.frame();
    // There is one drag, as the still frame adds none. The up arrives although the finger is far
    // off the knob, without a click, and with no second exit because the knob was already left.
    EXPECT_EQ(journal, (Journal{"Knob:enter", "Knob:down", "Knob:exit", "Knob:drag", "Knob:up"}));
}

TEST(PointerRouting, TwoFingersAreRoutedApart) {
    UiWorld w;
    Journal journal;
    GameObject& canvas = w.canvas("Canvas");
    w.image("Brake", canvas, {-400, 0}, {100, 100}).addComponent<PointerLog>(journal);
    w.image("Horn", canvas, {400, 0}, {100, 100}).addComponent<PointerLog>(journal);
    w.script.touchBegan({240, 400}, 0);
    w.frame();
    w.script.touchBegan({1040, 400}, 1);
    w.frame();
    w.script.touchEnded({240, 400}, 0);
    w.frame();
    w.script.touchEnded({1040, 400}, 1);
    w.frame();
    // Each finger keeps its own press: the first is lifted and clicks while the second is still
    // down, and the Horn hears nothing of it.
    EXPECT_EQ(journal, (Journal{"Brake:enter", "Brake:down", "Horn:enter", "Horn:down", "Brake:up", "Brake:click",
                                "Brake:exit", "Horn:up", "Horn:click", "Horn:exit"}));
}

// The trees are walked once and kept while they stand as they are; where
// things are and their groups' settings are read afresh every time.
TEST(PointerRouting, ElementsAreFoundAgainOnlyWhenTheTreeChanges) {
    UiWorld w;
    GameObject& canvas = w.canvas("Canvas");
    GameObject& panel = w.image("Panel", canvas, {0, 0}, {100, 100});
    CanvasGroup& group = panel.addComponent<CanvasGroup>();
    // A list of the test's own, apart from the one the world's UI uses, so the walks counted are
    // those asked for here.
    UiElements elements;
    const std::vector<const Canvas*> canvases{canvas.getComponent<Canvas>()};
    // Just the panel's image: the canvas is not an element itself.
    ASSERT_EQ(elements.laidOut(canvases).size(), 1u);
    elements.laidOut(canvases);
    // Two calls, one walk: the second used the kept list.
    EXPECT_EQ(elements.walks(), 1);

    panel.getComponent<RectTransform>()->setAnchoredPosition({50, 0});
    group.alpha = 0.5f;
    const UiElements::Element moved = elements.laidOut(canvases).at(0);
    EXPECT_EQ(elements.walks(), 1);
    // Moved 50 right, the panel's left edge is 640 + 50 - 50 = 640, found without another walk.
    testing::expectRect(moved.screenRect, {640, 350, 100, 100});
    EXPECT_FLOAT_EQ(moved.alpha, 0.5f);

    w.image("Badge", panel, {0, 0}, {10, 10});
    ASSERT_EQ(elements.laidOut(canvases).size(), 2u);
    // A new child changes the tree, so the list is built again, with the child after its parent.
    EXPECT_EQ(elements.walks(), 2);
    EXPECT_EQ(elements.laidOut(canvases).back().graphic->gameObject().name(), "Badge");
}

TEST(PointerRouting, AnElementDestroyedWhilePressedIsForgotten) {
    UiWorld w;
    Journal journal;
    GameObject& canvas = w.canvas("Canvas");
    GameObject& doomed = w.image("Doomed", canvas, {0, 0}, {100, 100});
    doomed.addComponent<PointerLog>(journal);
    w.script.touchBegan({640, 400});
    w.frame();
    w.rt.destroy(doomed);
    w.frame();
    w.script.touchEnded({640, 400});
    w.frame();
    // After the destroy there is no up, click or exit, although the finger is lifted later on the
    // same spot.
    EXPECT_EQ(journal, (Journal{"Doomed:enter", "Doomed:down"}));
}

}  // namespace
}  // namespace engine
