#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/input/input.h"
#include "engine/ui/rect.h"

namespace engine {

class Focusable;
class GameObject;
class RectTransform;

// Which keys and controller buttons move and work the focus. Held shift
// turns the next key round.
struct FocusKeys {
    std::vector<std::string> up{"up", "pad dpup", "pad left stick up"};
    std::vector<std::string> down{"down", "pad dpdown", "pad left stick down"};
    std::vector<std::string> left{"left", "pad dpleft", "pad left stick left"};
    std::vector<std::string> right{"right", "pad dpright", "pad left stick right"};
    std::vector<std::string> next{"tab"};
    std::vector<std::string> shift{"left shift", "right shift"};
    std::vector<std::string> activate{"return", "keypad enter", "pad a"};
    // Escape and the controller's back button are the back key already.
    std::vector<std::string> back{"pad b"};
};

// Lets a player work a page with the keyboard or a game controller: moves a
// focus between the Focusable controls a finger could tap now (on show, not
// covered by another element), shows `ring` around the focused one, works it
// as a tap at its centre and turns `back` into the back key. The ring shows
// from the first key that moves the focus until the mouse moves.
class FocusNavigator : public Behaviour {
public:
    static constexpr int kTouchId = -2;  // the focus's own finger

    FocusKeys keys;
    // Taker for the page that took the keys (Input::takeKeys) and works with them.
    Input::Reader reader = Input::Reader::Game;
    RectTransform* ring = nullptr;  // centre-anchored, on a root canvas
    float ringMargin = 8;           // canvas units around the control

    // The focused control's object; null when nothing has the focus.
    GameObject* focused() const;

    void update() override;

private:
    struct Candidate {
        Focusable* target;
        Rect rect;
    };
    enum class Step { Up, Down, Left, Right, Next, Previous };

    std::optional<Step> stepAsked() const;
    bool anyDown(const std::vector<std::string>& names) const;
    bool anyHeld(const std::vector<std::string>& names) const;
    std::vector<Candidate> candidates() const;
    std::optional<Rect> screenRectOf(const Focusable& target) const;
    std::optional<Rect> focusedRect() const;
    void move(Step step);
    void tap();
    void showRing();
    void hideRing();

    Focusable* focused_ = nullptr;
    bool ringShown_ = false;
    std::optional<Vec2> lastMouse_;
};

}  // namespace engine
