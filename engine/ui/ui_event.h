#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks that a widget calls, in the order they were added.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void add(Listener listener) { listeners_.push_back(std::move(listener)); }
    void clear() { listeners_.clear(); }
    size_t size() const { return listeners_.size(); }

    void invoke(Args... args) const {
        // A listener may add listeners: call the ones there were.
        const std::vector<Listener> now = listeners_;
        for (const Listener& l : now) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
