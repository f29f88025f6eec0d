/*
 * Queues labels in call order until begin() drops them and takes a new screen size.
 */
#include "engine/ui/gui.h"

namespace engine {

void Gui::label(const Rect& rect, std::string text, int fontSize, const Color& color) {
    labels_.push_back({rect, std::move(text), fontSize, color});
}

void Gui::begin(Vec2 screenSize) {
    screen_ = screenSize;
    labels_.clear();
}

}  // namespace engine
