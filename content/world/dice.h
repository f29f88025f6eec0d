#pragma once

#include <cstdint>

namespace railhop::content {

// Repeatable scatter for scenery: the same seed lays out the same place on
// every run and every machine.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    float in(float low, float high) {
        state_ = state_ * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    bool chance(float p) { return in(0, 1) < p; }

private:
    std::uint32_t state_;
};

}  // namespace railhop::content
