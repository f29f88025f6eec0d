#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/sprites/painter.h"
#include "engine/core/math.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_anchor.h"

namespace engine {
class FocusNavigator;
class GameObject;
class Scene;
class Transform;
class UiImage;
class UiText;
}  // namespace engine

namespace railhop::content {

// The game's screens share one look: these colours, anchors and pieces.
namespace ui {
using engine::Color;
using engine::Vec2;

using content::kWhite;
inline constexpr Color kShade{0.04f, 0.06f, 0.12f, 0.62f};
inline constexpr Color kPanel{0.09f, 0.13f, 0.27f, 0.94f};
inline constexpr Color kGold{1.0f, 0.8f, 0.2f, 1};
inline constexpr Color kDim{0.7f, 0.74f, 0.85f, 1};
inline constexpr Color kGreen{0.2f, 0.72f, 0.35f, 1};
inline constexpr Color kRed{0.86f, 0.16f, 0.14f, 1};
inline constexpr Color kBlue{0.16f, 0.45f, 0.85f, 1};
inline constexpr Color kOrange{0.95f, 0.55f, 0.12f, 1};
inline constexpr Color kGrey{0.2f, 0.24f, 0.36f, 0.92f};

// Corners and edges of the parent, as anchors.
inline constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCentre{0.5f, 0.5f},
    kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
}  // namespace ui

// Builds screen objects on the 1280 x 800 reference layout. Every piece is
// a scene object with a rect transform under its parent; objects created
// later are drawn over earlier ones and take the touch first.
class UiKit {
public:
    explicit UiKit(engine::Scene& scene) : scene_(scene) {}

    engine::Scene& scene() { return scene_; }

    // Buttons made from now on take the keyboard and controller focus.
    bool focusable = false;

    // A canvas of its own, drawn in `order` among the others.
    engine::GameObject& canvas(const std::string& name, engine::Transform* parent, int order, bool shown);

    // A rectangle pinned by `anchor` (which is also its pivot) at `at` from it.
    engine::GameObject& rect(const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                             engine::Vec2 at, engine::Vec2 size);
    // Stretched over the whole parent.
    engine::GameObject& fill(const std::string& name, engine::GameObject& parent);

    engine::UiImage& image(engine::GameObject& o, const char* sprite, const engine::Color& color, bool hit = true);
    // An image that takes no touch.
    engine::GameObject& picture(const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                                engine::Vec2 at, engine::Vec2 size, const char* sprite, const engine::Color& color);

    engine::UiText& text(engine::GameObject& o, const std::string& s, int size, const engine::Color& color,
                         engine::TextAnchor align);
    engine::GameObject& label(const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                              engine::Vec2 at, engine::Vec2 size, const std::string& s, int fontSize,
                              const engine::Color& color, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

    // A round button: a coloured disc, a white icon on it, a caption under it.
    engine::GameObject& roundButton(const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                                    engine::Vec2 at, float size, const char* icon, const engine::Color& color,
                                    const std::string& caption = "", bool bounce = true);
    // A wide button: a coloured bar with a caption on it.
    engine::GameObject& barButton(const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                                  engine::Vec2 at, engine::Vec2 size, const std::string& caption,
                                  const engine::Color& color);

    // A panel element that pops in when its panel is shown.
    void pops(engine::GameObject& o, float delay);

    // A slider with a track, a coloured fill and a knob.
    engine::Slider& slider(engine::GameObject& o, engine::Slider::Direction direction, engine::Vec2 knob,
                           const char* knobSprite, const engine::Color& fillColor, bool withFill);

    // The frame of a popup panel: a shade over the screen and the box with
    // its title banner. Returns the box.
    engine::GameObject& popupBox(engine::GameObject& panel, const std::string& title, const engine::Color& titleColor,
                                 engine::Vec2 size);

    // A row of round buttons along the bottom of a box, popping in one after another.
    struct RowButton {
        std::string name;
        const char* icon;
        std::string caption;
        engine::Color color;
    };
    void buttonRow(engine::GameObject& box, const std::vector<RowButton>& buttons);

    // The keyboard and controller focus of a page: its navigator and the
    // gold frame it puts round the focused control, over everything else.
    engine::GameObject& focusRing();
    // The same on a root canvas of one's own, drawn over what is made before it.
    engine::FocusNavigator& focusRingOn(engine::GameObject& canvas);

private:
    engine::Scene& scene_;
};

// The text of a label the kit made.
engine::UiText& textOf(engine::GameObject& label);

}  // namespace railhop::content
