#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

// Small building blocks for the game's procedural sounds: deterministic
// noise, oscillators, envelopes, filters, an echo-and-room reverb and a soft
// limiter. Loops are made seamless by construction: their tones complete
// whole cycles per loop, events wrap around the end, and stateful effects run
// over the loop twice so the second, kept pass starts in the state the loop
// ends in.
namespace railhop::content::synth {

using Buffer = std::vector<float>;

constexpr double kTau = 2 * std::numbers::pi;

// xorshift32: the same seed gives the same sound on every machine.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float uniform();  // 0..1
    float bipolar() { return 2 * uniform() - 1; }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t state_;
};

// RBJ biquad; coefficients may be changed while it runs.
class Biquad {
public:
    static Biquad lowpass(double rate, double hz, double q = 0.7071);
    static Biquad highpass(double rate, double hz, double q = 0.7071);
    static Biquad bandpass(double rate, double hz, double q);  // 0 dB at the centre
    void retune(const Biquad& other);                          // takes the coefficients, keeps the state
    float operator()(float x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

// One period of a waveform built from harmonics, read by phase in cycles.
class Wavetable {
public:
    // amplitudes[k] is harmonic k + 1; phases (cycles) may be shorter.
    explicit Wavetable(const std::vector<float>& amplitudes, const std::vector<float>& phases = {});
    float operator()(double phase) const;

private:
    std::vector<float> table_;
};

// The leading harmonics that stay below the band edge at hz.
std::vector<float> bandLimited(std::vector<float> amplitudes, double hz, int rate);

inline std::size_t frames(double seconds, int rate) { return static_cast<std::size_t>(std::lround(seconds * rate)); }
// The frequency nearest hz that completes whole cycles in period seconds.
inline double periodic(double hz, double period) { return std::max(1.0, std::round(hz * period)) / period; }
inline float sine(double phase) { return static_cast<float>(std::sin(kTau * phase)); }
// 0 -> 1 along a half cosine over [0, 1], flat outside.
inline float ease(double x) {
    return x <= 0 ? 0.0f : x >= 1 ? 1.0f : static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
}
// A quick rise then an exponential fall, for struck and plucked things.
inline float strike(double t, double attack, double decay) {
    return t < 0 ? 0.0f : static_cast<float>(ease(t / attack) * std::exp(-t / decay));
}
// Rises over attack, holds, falls over release, within length seconds.
inline float swell(double t, double length, double attack, double release) {
    return ease(t / attack) * ease((length - t) / release);
}
inline double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// Adds src into dst starting at frame at, wrapping past the end when wrap.
void mix(Buffer& dst, const Buffer& src, std::ptrdiff_t at, float gain = 1, bool wrap = false);
// Runs a stateful effect over the buffer as one turn of an endless loop.
template <typename Effect>
void loopThrough(Buffer& buffer, Effect&& effect) {
    Buffer twice(buffer);
    twice.insert(twice.end(), buffer.begin(), buffer.end());
    effect(twice);
    buffer.assign(twice.begin() + static_cast<std::ptrdiff_t>(buffer.size()), twice.end());
}
template <typename Filter>
void filter(Buffer& buffer, Filter f) {
    for (float& x : buffer) x = f(x);
}
Buffer noise(std::size_t n, Rng& rng);

// A room with an echo: wet is the reverberant share, size scales the room.
struct Room {
    float size = 0.5f;  // 0.2 small .. 1 hall
    float damping = 0.5f;
    float wet = 0.25f;
    float echo = 0;  // level of an echo that repeats, fading
    double echoDelay = 0.25;
};
void reverb(Buffer& buffer, int rate, const Room& room);

void fadeOut(Buffer& buffer, int rate, double seconds);
float rms(const Buffer& buffer);
// Scales to that root-mean-square level, so layers mix by loudness.
void level(Buffer& buffer, float targetRms);
// Scales the peak to drive x ceiling, then rounds everything above 0.6 x
// ceiling off softly so that nothing reaches the ceiling: drive above 1 makes
// a sound denser without hard clipping.
void limit(Buffer& buffer, float ceiling, float drive = 1);

}  // namespace railhop::content::synth
