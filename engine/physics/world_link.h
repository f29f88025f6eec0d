#pragma once

namespace engine {

// A component's tie to its entry in the physics world. A copied component
// (a cloned template) starts untied and registers on its own when enabled.
template <typename Entry>
struct WorldLink {
    Entry* entry = nullptr;
    WorldLink() = default;
    WorldLink(const WorldLink&) {}
    WorldLink& operator=(const WorldLink&) = delete;
};

}  // namespace engine
