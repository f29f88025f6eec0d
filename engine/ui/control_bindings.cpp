/*
 * Turns held keys into touches. Each frame input() compares every binding's key with fingers_, the
 * touches now down, and calls down(), hold() or up(), which push touch events back into Input.
 * reach() picks the control and the landing point when a finger goes down, and hold() then moves
 * it along a slider. The free functions work on plain binding tables, in which an action is the
 * set of rows sharing one description.
 */
#include "engine/ui/control_bindings.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

using Action = ControlBinding::Action;

constexpr float kPastTheEnd = 4;  // pixels a push goes beyond the slider's end, to be sure of reaching it

bool pushes(Action a) { return a == Action::PushUp || a == Action::PushDown; }
bool upwards(Action a) { return a == Action::SlideUp || a == Action::PushUp; }

Rect rectOf(const Slider& s) {
    const auto* r = s.gameObject().getComponent<RectTransform>();
    return r ? r->screenRect() : Rect{};
}

// Where a finger lands to take the slider: its value's place, kept inside
// the slider so that the slider is what it hits.
Vec2 landing(const Slider& s) {
    const Rect r = rectOf(s);
    const Vec2 p = s.screenPointForValue(s.value());
    // A slider under two pixels wide or high has no room for a one-pixel inset on both sides: the
    // lower bound would pass the upper one. A width of 10 from x = 100 allows 101 to 109.
    if (r.width < 2 || r.height < 2) return p;
    return glm::clamp(p, r.min() + 1.0f, r.max() - 1.0f);
}

// Climbs from the hit object, so touching a child of the control counts as touching the control. A
// null hit gives false.
bool within(const GameObject* hit, const GameObject& control) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == &control) return true;
    }
    return false;
}


}  // namespace

ControlBindings::ControlBindings(Runtime& runtime, Input& input, const UiSystem& ui, std::vector<ControlBinding> bindings)
    : runtime_(&runtime), input_(&input), ui_(&ui), defaults_(bindings), bindings_(std::move(bindings)) {}

// fingers_ is keyed by index into bindings_, so every finger is lifted before the table is
// replaced; afterwards the same index could mean another row.
void ControlBindings::setBindings(std::vector<ControlBinding> bindings) {
    while (!fingers_.empty()) up(fingers_.begin()->first);
    bindings_ = std::move(bindings);
    ++revision_;
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool isControllerKey(const std::string& key) { return key.rfind("pad ", 0) == 0; }

std::string keyLabel(const std::string& key) {
    std::string out = key;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i == 0 || out[i - 1] == ' ') out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
    }
    return out;
}

std::vector<std::string> keysOf(const std::vector<ControlBinding>& bindings, const std::string& action, bool controller) {
    std::vector<std::string> keys;
    for (const ControlBinding& b : bindings) {
        if (b.description != action || isControllerKey(b.key) != controller) continue;
        if (std::find(keys.begin(), keys.end(), b.key) == keys.end()) keys.push_back(b.key);
    }
    return keys;
}

// The rows of an action may differ in their live bits, so these are merged first: rows with 1 and
// 2 give 3, which meets another action's row with 2. An action with no rows gives 0 and meets
// nothing.
std::string holderOf(const std::vector<ControlBinding>& bindings, const std::string& action, const std::string& key) {
    unsigned live = 0;
    for (const ControlBinding& b : bindings) {
        if (b.description == action) live |= b.live;
    }
    for (const ControlBinding& b : bindings) {
        if (b.key == key && b.description != action && (b.live & live) != 0) return b.description;
    }
    return {};
}

void setKeys(std::vector<ControlBinding>& bindings, const std::string& action, bool controller,
             const std::vector<std::string>& keys) {
    // Each row's slot comes from the keys as they were, so that two slots may trade keys.
    const std::vector<std::string> slots = keysOf(bindings, action, controller);
    for (ControlBinding& b : bindings) {
        if (b.description != action || isControllerKey(b.key) != controller) continue;
        // With slots "up", "w" and new keys "w", "up", a row on "up" finds slot 0 and becomes "w",
        // and a row on "w" finds slot 1 and becomes "up".
        const auto slot = static_cast<size_t>(std::find(slots.begin(), slots.end(), b.key) - slots.begin());
        if (slot < keys.size()) b.key = keys[slot];
    }
}

std::string rebind(std::vector<ControlBinding>& bindings, const std::string& action, const std::string& from,
                   const std::string& to) {
    if (std::string holder = holderOf(bindings, action, to); !holder.empty()) return holder;
    // Another of its own slots has it already.
    const std::vector<std::string> own = keysOf(bindings, action, isControllerKey(to));
    // Rebinding a key to itself is let through and changes nothing.
    if (to != from && std::find(own.begin(), own.end(), to) != own.end()) return action;
    for (ControlBinding& b : bindings) {
        if (b.description == action && b.key == from) b.key = to;
    }
    return {};
}

std::vector<std::string> conflicts(const std::vector<ControlBinding>& bindings) {
    std::vector<std::string> found;
    for (size_t i = 0; i < bindings.size(); ++i) {
        for (size_t j = i + 1; j < bindings.size(); ++j) {
            const ControlBinding &a = bindings[i], &b = bindings[j];
            if (a.key != b.key || a.description == b.description || (a.live & b.live) == 0) continue;
            std::string line = "'" + a.key + "': " + a.description + " and " + b.description;
            // Two actions may share a key on several rows, which would repeat the same line.
            if (std::find(found.begin(), found.end(), line) == found.end()) found.push_back(std::move(line));
        }
    }
    return found;
}

std::vector<std::string> describeBindings(const std::vector<ControlBinding>& bindings, bool withController) {
    // A vector searched in turn, not a map, because the lines must keep the table's order.
    std::vector<std::pair<std::string, std::vector<std::string>>> keysFor;  // description -> its keys
    for (const ControlBinding& b : bindings) {
        if (!withController && isControllerKey(b.key)) continue;
        auto it = std::find_if(keysFor.begin(), keysFor.end(), [&](const auto& k) { return k.first == b.description; });
        if (it == keysFor.end()) it = keysFor.insert(keysFor.end(), {b.description, {}});
        const std::string key = keyLabel(b.key);
        if (std::find(it->second.begin(), it->second.end(), key) == it->second.end()) it->second.push_back(key);
    }
    std::vector<std::string> lines;
    for (const auto& [what, keys] : keysFor) {
        std::string line;
        for (const std::string& key : keys) line += (line.empty() ? "" : ", ") + key;
        lines.push_back(line + ": " + what);
    }
    return lines;
}

std::optional<ControlBindings::Finger> ControlBindings::reach(const ControlBinding& b) const {
    for (GameObject* o : runtime_->findAll(b.control)) {
        Finger f;
        f.control = o;
        if (b.action == Action::Hold) {
            const std::optional<Vec2> centre = ui_->screenCentre(*o);
            if (!centre) continue;
            f.at = *centre;
        } else {
            const Slider* s = o->getComponent<Slider>();
            if (!s) continue;
            f.at = landing(*s);
            f.normalized = s->normalizedValue();
        }
        // An object that is covered at this point is passed over, and the next one of the same
        // name is tried.
        if (within(ui_->hitTest(f.at), *o)) return f;
    }
    return std::nullopt;
}

// f.control is only compared, never dereferenced, as its object may have gone since the finger
// landed. The slider comes from an object found just now.
Slider* ControlBindings::sliderOf(const ControlBinding& b, const Finger& f) const {
    for (GameObject* o : runtime_->findAll(b.control)) {
        if (o == f.control) return o->getComponent<Slider>();
    }
    return nullptr;
}

void ControlBindings::input() {
    const float dt = runtime_->time().unscaledDeltaTime;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const bool held = input_->key(bindings_[i].key);
        const bool down = fingers_.count(i) > 0;
        // When down() finds nothing to touch it stores no finger, so a key still held tries again
        // on the next frame.
        if (held && !down) this->down(i);
        else if (held && down) hold(i, dt);
        else if (!held && down) up(i);
    }
}

void ControlBindings::down(size_t index) {
    const std::optional<Finger> f = reach(bindings_[index]);
    if (!f) return;
    // Each binding has its own touch id, so several keys can be held at once: index 0 gives -100,
    // index 3 gives -103.
    input_->pushDerived(InputEvent::at(InputEvent::Kind::TouchBegan, f->at, kFirstFingerId - static_cast<int>(index)));
    fingers_[index] = *f;
}

// The finger moves from the frame after it landed: a touch is hit-tested
// where it is on its first frame.
void ControlBindings::hold(size_t index, float dt) {
    const ControlBinding& b = bindings_[index];
    if (b.action == Action::Hold) return;
    Finger& f = fingers_[index];
    const Slider* s = sliderOf(b, f);
    if (!s) return;
    Vec2 to{0};
    if (pushes(b.action)) {
        const Vec2 end = s->screenPointForValue(upwards(b.action) ? s->maxValue() : s->minValue());
        const Vec2 out = end - rectOf(*s).centre();
        // Goes past the end along the line from the slider's centre, so it works for any
        // direction. With the centre at (200, 50) and the end at (300, 50) the finger goes to
        // (304, 50). A zero length can't be normalized, so the end itself is used.
        to = glm::length(out) > 0 ? end + glm::normalize(out) * kPastTheEnd : end;
    } else {
        // The finger's place is kept here and not read back from the slider, so small steps add up
        // whatever the slider does with its value. At rate 0.5 and dt 0.02 a step is 0.01 of the
        // range.
        f.normalized = math::clamp01(f.normalized + (upwards(b.action) ? 1.0f : -1.0f) * b.rate * dt);
        to = s->screenPointForValue(math::lerpUnclamped(s->minValue(), s->maxValue(), f.normalized));
    }
    if (to == f.at) return;
    f.at = to;
    input_->pushDerived(InputEvent::at(InputEvent::Kind::TouchMoved, f.at, kFirstFingerId - static_cast<int>(index)));
}

// Lifts the finger at its last stored place without looking the control up, so it works even when
// the control has gone.
void ControlBindings::up(size_t index) {
    input_->pushDerived(InputEvent::at(InputEvent::Kind::TouchEnded, fingers_[index].at, kFirstFingerId - static_cast<int>(index)));
    fingers_.erase(index);
}

}  // namespace engine
