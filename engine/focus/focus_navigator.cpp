/*
 * Moves a focus between controls by key and turns its activation into a touch that Input handles
 * like others. Each update() reads at most one step or activation, lets move() choose among
 * candidates(), and then places or hides the ring. Candidates are worked out afresh for each move
 * from the enabled Focusables, their screen rectangles and a UI hit test. The stored focused_
 * pointer may be out of date, so it is compared with the live list before it is followed.
 */
#include "engine/focus/focus_navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/focus/focusable.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

bool onEnabledCanvas(const GameObject& object) {
    // Every canvas on the way up has to be enabled, so a disabled outer canvas hides what is in a
    // nested one. An object without a canvas passes.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (const auto* canvas = t->gameObject().getComponent<Canvas>()) {
            if (!canvas->enabled()) return false;
        }
    }
    return true;
}

// The UI control itself or something inside it.
bool within(const GameObject* hit, const GameObject& control) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == &control) return true;
    }
    return false;
}

bool isUi(const Focusable& target) { return target.gameObject().getComponent<RectTransform>() != nullptr; }

}  // namespace

bool FocusNavigator::anyDown(const std::vector<std::string>& names) const {
    const Input* input = runtime().system<Input>();
    return input && std::any_of(names.begin(), names.end(), [&](const std::string& n) { return input->keyDown(n, reader); });
}

bool FocusNavigator::anyHeld(const std::vector<std::string>& names) const {
    const Input* input = runtime().system<Input>();
    return input && std::any_of(names.begin(), names.end(), [&](const std::string& n) { return input->key(n, reader); });
}

std::optional<FocusNavigator::Step> FocusNavigator::stepAsked() const {
    // The first match wins, so a frame makes one step at most; with up and right pressed together,
    // up is taken.
    if (anyDown(keys.up)) return Step::Up;
    if (anyDown(keys.down)) return Step::Down;
    if (anyDown(keys.left)) return Step::Left;
    if (anyDown(keys.right)) return Step::Right;
    // The next key must go down in this frame, while shift only has to be held.
    if (anyDown(keys.next)) return anyHeld(keys.shift) ? Step::Previous : Step::Next;
    return std::nullopt;
}

std::optional<Rect> FocusNavigator::screenRectOf(const Focusable& target) const {
    const GameObject& o = target.gameObject();
    if (!o.activeInHierarchy()) return std::nullopt;
    if (const auto* r = o.getComponent<RectTransform>()) {
        const auto* button = o.getComponent<Button>();
        if ((button && !button->isInteractable()) || !onEnabledCanvas(o)) return std::nullopt;
        const Rect rect = r->screenRect();
        if (rect.width < 1 || rect.height < 1) return std::nullopt;
        return rect;
    }
    const auto* render = runtime().system<RenderSystem>();
    const Camera* camera = render ? render->mainCamera() : nullptr;
    if (!camera) return std::nullopt;
    const Vec3 at = camera->worldToScreenPoint(o.transform().position());
    if (at.z <= 0) return std::nullopt;
    // The rectangle is centred on the point: a worldSize of 90 at (400, 300) gives a square from
    // (355, 255) to (445, 345).
    const float half = target.worldSize / 2;
    return Rect{at.x - half, at.y - half, target.worldSize, target.worldSize};
}

// What a finger could tap now: on show, on screen, and the topmost thing at its centre.
std::vector<FocusNavigator::Candidate> FocusNavigator::candidates() const {
    std::vector<Candidate> out;
    const auto* ui = runtime().system<UiSystem>();
    const Input* input = runtime().system<Input>();
    if (!ui || !input) return out;
    const Rect screen{0, 0, input->screenSize().x, input->screenSize().y};
    for (Focusable* target : Focusable::enabled()) {
        const std::optional<Rect> rect = screenRectOf(*target);
        if (!rect || !screen.contains(rect->centre())) continue;
        const GameObject* hit = ui->hitTest(rect->centre());
        // The hit on a UI control may be a child, such as its label, so ancestors are searched. A
        // world object can be reached only where no UI element is hit.
        const bool reachable = isUi(*target) ? within(hit, target->gameObject()) : hit == nullptr;
        if (reachable) out.push_back({target, *rect});
    }
    return out;
}

GameObject* FocusNavigator::focused() const {
    const auto& live = Focusable::enabled();
    // Searches by address without following focused_, which may have been disabled since it was
    // chosen.
    const bool alive = std::find(live.begin(), live.end(), focused_) != live.end();
    return alive ? &focused_->gameObject() : nullptr;
}

std::optional<Rect> FocusNavigator::focusedRect() const {
    if (!focused()) return std::nullopt;
    return screenRectOf(*focused_);
}

void FocusNavigator::move(Step step) {
    const std::vector<Candidate> all = candidates();
    if (all.empty()) {
        focused_ = nullptr;
        return;
    }
    // A focused control that is now covered or off the screen is not among the candidates, so the
    // focus starts afresh.
    const auto current = std::find_if(all.begin(), all.end(), [&](const Candidate& c) { return c.target == focused_; });
    if (current == all.end()) {
        // The first key only shows where the focus is.
        const auto first = std::find_if(all.begin(), all.end(), [](const Candidate& c) { return c.target->first; });
        // Without a control marked first, the one enabled earliest is taken.
        focused_ = (first != all.end() ? *first : all.front()).target;
        return;
    }
    if (step == Step::Next || step == Step::Previous) {
        // Reading order: top to bottom, then left to right.
        std::vector<Candidate> order = all;
        std::stable_sort(order.begin(), order.end(), [](const Candidate& a, const Candidate& b) {
            const Vec2 pa = a.rect.centre(), pb = b.rect.centre();
            // Screen y grows upwards, so the larger y comes first. Centres at most one pixel apart
            // in height count as one row and go by x.
            if (std::abs(pa.y - pb.y) > 1) return pa.y > pb.y;
            return pa.x < pb.x;
        });
        const auto at = std::find_if(order.begin(), order.end(), [&](const Candidate& c) { return c.target == focused_; });
        const auto n = static_cast<std::ptrdiff_t>(order.size());
        // Adding n - 1 steps back without a negative operand to %: with 3 controls, Previous from
        // 0 gives (0 + 2) % 3 = 2, and Next from 2 gives 3 % 3 = 0.
        const std::ptrdiff_t i = (at - order.begin() + (step == Step::Next ? 1 : n - 1)) % n;
        focused_ = order[static_cast<size_t>(i)].target;
        return;
    }
    // The nearest control that way, straight ahead counting more than sideways.
    const Vec2 way = step == Step::Up ? Vec2(0, 1) : step == Step::Down ? Vec2(0, -1) : step == Step::Left ? Vec2(-1, 0) : Vec2(1, 0);
    const Vec2 from = current->rect.centre();
    const Candidate* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : all) {
        const Vec2 d = c.rect.centre() - from;
        const float ahead = d.x * way.x + d.y * way.y;
        // Drops controls behind or level with the focus, and the focused one itself, whose
        // distance ahead is 0.
        if (ahead < 1) continue;
        const float aside = std::abs(d.x * way.y - d.y * way.x);
        // Going right from (100, 100), a control at (300, 100) scores 200, while one at (150, 180)
        // is 50 ahead and 80 aside and scores 210, so the farther one straight ahead wins.
        const float score = ahead + 2 * aside;
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    // With nothing that way the focus stays where it is; arrow steps do not wrap round.
    if (best) focused_ = best->target;
}

void FocusNavigator::tap() {
    const std::optional<Rect> rect = focusedRect();
    Input* input = runtime().system<Input>();
    if (!rect || !input) return;
    // Down now and up a frame later, as a quick tap is.
    input->pushDerived(InputEvent::at(InputEvent::Kind::TouchBegan, rect->centre(), kTouchId));
    // Can be queued at once, because Input::applyTouch() refuses an end in the frame its touch
    // began and leaves it for the next.
    input->pushDerived(InputEvent::at(InputEvent::Kind::TouchEnded, rect->centre(), kTouchId));
}

void FocusNavigator::showRing() {
    // Set before the checks, so that update() goes on tracking the focus even when no ring is
    // assigned.
    ringShown_ = true;
    const std::optional<Rect> rect = focusedRect();
    if (!ring || !rect) return;
    const Input* input = runtime().system<Input>();
    const Transform* canvas = ring->transform().parent();
    const float scale = canvas ? canvas->localScale().x : 1;
    const Vec2 screenCentre = input ? input->screenSize() / 2.0f : Vec2(0);
    // Turns pixels from the screen's centre into canvas units: on a 1920 x 1080 screen with scale
    // 2, a control centred at (1160, 540) puts the ring at (100, 0).
    ring->setAnchoredPosition((rect->centre() - screenCentre) / scale);
    // The margin is added on both sides after scaling: 200 x 80 pixels at scale 2 with margin 8
    // gives 116 x 56 units.
    ring->setSizeDelta(rect->size() / scale + Vec2(2 * ringMargin));
    if (!ring->gameObject().activeSelf()) ring->gameObject().setActive(true);
}

void FocusNavigator::hideRing() {
    ringShown_ = false;
    if (ring && ring->gameObject().activeSelf()) ring->gameObject().setActive(false);
}

void FocusNavigator::update() {
    Input* input = runtime().system<Input>();
    if (!input) return;
    const std::optional<Vec2> mouse = input->mousePosition();
    // Needs a position from the previous update too, so the mouse's first appearance does not
    // count as a move.
    const bool mouseMoved = mouse && lastMouse_ && *mouse != *lastMouse_;
    lastMouse_ = mouse;

    // Stands apart from the chain below, so back works whether or not anything has the focus.
    if (anyDown(keys.back)) input->pushDerived(InputEvent::at(InputEvent::Kind::Back, Vec2(0)));
    if (const std::optional<Step> step = stepAsked()) {
        move(*step);
    } else if (anyDown(keys.activate)) {
        // No rectangle means no candidate either, so move() picks the starting control whatever
        // the step, and that control is tapped in the same update.
        if (!focusedRect().has_value()) move(Step::Next);
        tap();
    } else if (mouseMoved) {
        // Tested after the keys, so a key pressed while the mouse moves still shows the ring.
        // focused_ is kept, and the next step goes on from there.
        hideRing();
        return;
    } else if (!ringShown_) {
        return;
    }
    // Also reached without a key while the ring is shown, so that it follows a moving control and
    // goes away with one no longer on show.
    if (focusedRect().has_value()) {
        showRing();
    } else {
        focused_ = nullptr;
        hideRing();
    }
}

}  // namespace engine
