#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_draw_item.h"
#include "engine/ui/ui_elements.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class Input;
class RectTransform;
class Runtime;
class ScreenText;
class ScreenTexture;
struct Touch;

// Lays the canvases over the screen, routes touches and the mouse to the
// UI elements under them, runs the immediate-mode GUI and lists what is to
// be drawn. Add it after Input: its input phase reads that frame's touches.
//
// Elements are drawn canvas by canvas (sort order, then the order enabled),
// each canvas's tree depth first, parents before children. The element hit
// is the last drawn raycast-target graphic under the point, on an enabled
// canvas, active, and not under a canvas group that lets pointers through.
class UiSystem : public System {
public:
    UiSystem(Runtime& runtime, Input& input);

    Vec2 screenSize() const;
    // The player's UI scale over the fitted layout (1 = as made); kept above 0.
    float scale() const { return scale_; }
    void setScale(float scale);

    void add(Canvas& canvas);
    void remove(Canvas& canvas);
    void add(ScreenTexture& texture);
    void remove(ScreenTexture& texture);
    void add(ScreenText& text);
    void remove(ScreenText& text);
    void add(GuiDrawer& drawer);
    void remove(GuiDrawer& drawer);

    // The object of the topmost element under the point, or null.
    GameObject* hitTest(Vec2 screenPoint) const;
    // Where a UI object (a RectTransform or a screen texture) appears on
    // screen; none for anything else.
    std::optional<Vec2> screenCentre(const GameObject& object) const;

    // Bottom to top: screen textures and texts, the canvases, the labels.
    std::vector<UiDrawItem> drawList() const;
    const std::vector<GuiLabel>& labels() const { return gui_.labels(); }

    void input() override;
    void gui() override;
    void forget(GameObject& object) override;

private:
    struct Pointer {
        GameObject* hovered = nullptr;
        GameObject* pressed = nullptr;
        GameObject* dragged = nullptr;
        Vec2 pressPosition{0};
        bool down = false;
    };

    // Both fill storage kept between calls, so that hit tests and draw lists
    // allocate nothing once it has grown; each call overwrites the last.
    const std::vector<const Canvas*>& canvasesInOrder() const;
    const std::vector<UiElements::Element>& elements() const;
    void route(const Touch& touch);
    void hover(Pointer& pointer, GameObject* target, PointerEvent& event);

    Runtime* runtime_;
    Input* input_;
    float scale_ = 1;
    std::vector<Canvas*> canvases_;  // in the order enabled
    std::vector<ScreenTexture*> screenTextures_;
    std::vector<GuiDrawer*> drawers_;
    std::vector<ScreenText*> screenTexts_;
    std::map<int, Pointer> pointers_;
    Gui gui_;
    mutable std::vector<const Canvas*> orderedCanvases_;
    mutable UiElements elements_;
};

}  // namespace engine
