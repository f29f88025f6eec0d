/*
 * Builds small UI scenes for tests, drives them with scripted input and compares the results. A
 * test puts canvases and rectangles on a UiWorld, queues touches or mouse moves on its script, and
 * runs frames so that the runtime's Input and UI systems process them. It then reads the widgets,
 * the UI system or the journal of a PointerLog component.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

// A runtime with scripted input and the UI system, and quick ways to put
// canvases and rectangles on it.
struct UiWorld {
    explicit UiWorld(Vec2 screen = {1280, 800}) {
        input.setScreenSize(screen);
        input.setBackend(&script);
    }

    void frame() { rt.frame(1 / 60.f); }
    // Queues press and release together, then runs two frames, so that a click has been delivered
    // when this returns.
    void tap(Vec2 at, int id = 0) {
        script.touchBegan(at, id);
        script.touchEnded(at, id);
        frame();
        frame();
    }

    GameObject& canvas(const std::string& name, int sortOrder = 0) {
        GameObject& o = rt.createObject(name);
        o.addComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // A rectangle anchored at a point of its parent (the centre unless told).
    GameObject& rect(const std::string& name, GameObject& parent, Vec2 anchored, Vec2 size,
                     Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
        GameObject& o = rt.createObject(name, &parent.transform());
        auto& r = o.addComponent<RectTransform>();
        // Both anchors on one point make the size delta the full size. On a 1280 by 800 screen, a
        // 200 by 80 rectangle at the centre of a canvas spans 540..740 by 360..440.
        r.setAnchors(anchor, anchor);
        r.setPivot(pivot);
        r.setSizeDelta(size);
        r.setAnchoredPosition(anchored);
        return o;
    }
    GameObject& image(const std::string& name, GameObject& parent, Vec2 anchored, Vec2 size) {
        GameObject& o = rect(name, parent, anchored, size);
        o.addComponent<UiImage>();
        return o;
    }

    // Member order matters. The script comes before the runtime and so outlives the Input that
    // reads from it, and the Input must exist before the UI system that is constructed with it.
    ScriptedInputBackend script;
    Runtime rt;
    Input& input = rt.addSystem<Input>();
    UiSystem& ui = rt.addSystem<UiSystem>(rt, input);
};

// Writes "<object>:<event>" for every pointer event it gets.
struct PointerLog : Component,
                    PointerDownHandler,
                    PointerUpHandler,
                    PointerClickHandler,
                    PointerEnterHandler,
                    PointerExitHandler,
                    DragHandler {
    // The journal is borrowed and must outlive the component. Several logs can share one, which
    // keeps the order of events across objects.
    explicit PointerLog(std::vector<std::string>& journal) : journal(&journal) {}
    void note(const char* what) { journal->push_back(gameObject().name() + ":" + what); }
    void onPointerDown(PointerEvent&) override { note("down"); }
    void onPointerUp(PointerEvent&) override { note("up"); }
    void onPointerClick(PointerEvent&) override { note("click"); }
    void onPointerEnter(PointerEvent&) override { note("enter"); }
    void onPointerExit(PointerEvent&) override { note("exit"); }
    void onDrag(PointerEvent& e) override {
        note("drag");
        // Copied, so that a test can look at the drag after the handler has returned. Until the
        // first drag it holds a default event.
        lastDrag = e;
    }

    std::vector<std::string>* journal;
    PointerEvent lastDrag;
};

// Checks the four fields separately without stopping at the first mismatch, so one failure shows
// everything that is off. The tolerance absorbs float rounding.
inline void expectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace engine::testing
