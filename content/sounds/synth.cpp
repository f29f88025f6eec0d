/*
 * Makes sample buffers and reworks them in place. Random numbers and a wavetable supply samples,
 * mix adds one buffer into another, and reverb, fadeOut, level and limit then rewrite a whole
 * buffer without changing its length. Filters and delay lines carry state between samples, so
 * samples must pass through them in time order.
 */
#include "content/sounds/synth.h"

#include <algorithm>
#include <array>

namespace railhop::content::synth {

// A nonzero state stays nonzero through these shifts, while zero would be stuck at zero. Only the
// top 24 bits are used, which a float holds exactly, so the result stays below 1.
float Rng::uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

namespace {

// The terms shared by the three filter designs. Clamping hz keeps w between 0 and pi, so alpha is
// positive for a positive q: at a rate of 44100, 30000 Hz becomes 21609.
struct Rbj {
    double cosw, alpha;
    Rbj(double rate, double hz, double q) {
        const double w = kTau * std::clamp(hz, 1.0, 0.49 * rate) / rate;
        cosw = std::cos(w);
        alpha = std::sin(w) / (2 * q);
    }
};

}  // namespace

Biquad Biquad::lowpass(double rate, double hz, double q) {
    const Rbj r(rate, hz, q);
    const double a0 = 1 + r.alpha;
    Biquad f;
    // Dividing by a0 here spares the running filter that step. b0 + b1 + b2 equals 1 + a1 + a2,
    // which makes the gain at 0 Hz 1.
    f.b0_ = (1 - r.cosw) / 2 / a0;
    f.b1_ = (1 - r.cosw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * r.cosw / a0;
    f.a2_ = (1 - r.alpha) / a0;
    return f;
}

Biquad Biquad::highpass(double rate, double hz, double q) {
    const Rbj r(rate, hz, q);
    const double a0 = 1 + r.alpha;
    Biquad f;
    f.b0_ = (1 + r.cosw) / 2 / a0;
    f.b1_ = -(1 + r.cosw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * r.cosw / a0;
    f.a2_ = (1 - r.alpha) / a0;
    return f;
}

Biquad Biquad::bandpass(double rate, double hz, double q) {
    const Rbj r(rate, hz, q);
    const double a0 = 1 + r.alpha;
    Biquad f;
    f.b0_ = r.alpha / a0;
    f.b1_ = 0;
    f.b2_ = -r.alpha / a0;
    f.a1_ = -2 * r.cosw / a0;
    f.a2_ = (1 - r.alpha) / a0;
    return f;
}

// Assigning the whole filter would also overwrite z1_ and z2_ and make the output jump mid-sound.
void Biquad::retune(const Biquad& other) {
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    a1_ = other.a1_;
    a2_ = other.a2_;
}

float Biquad::operator()(float x) {
    // Transposed direct form II.
    const double y = b0_ * x + z1_;
    // Must run before z2_ is updated, since it needs the previous sample's value.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

Wavetable::Wavetable(const std::vector<float>& amplitudes, const std::vector<float>& phases) : table_(4096) {
    for (std::size_t k = 0; k < amplitudes.size(); ++k) {
        if (amplitudes[k] == 0) continue;
        const double offset = k < phases.size() ? phases[k] : 0.0;
        for (std::size_t i = 0; i < table_.size(); ++i) {
            const double phase = static_cast<double>(i) / static_cast<double>(table_.size());
            table_[i] += amplitudes[k] * sine(static_cast<double>(k + 1) * phase + offset);
        }
    }
}

float Wavetable::operator()(double phase) const {
    // Subtracting the floor wraps negative phases too: -0.25 becomes 0.75, position 3072. A tiny
    // negative phase can round to a full 1, which the modulo below returns to index 0.
    const double position = (phase - std::floor(phase)) * static_cast<double>(table_.size());
    const auto i = static_cast<std::size_t>(position) % table_.size();
    const auto frac = static_cast<float>(position - std::floor(position));
    return table_[i] + frac * (table_[(i + 1) % table_.size()] - table_[i]);
}

std::vector<float> bandLimited(std::vector<float> amplitudes, double hz, int rate) {
    // At 44100 and 1000 Hz, 19845 / 1000 keeps 19 harmonics. The fundamental is kept however high
    // hz is.
    const auto keep = static_cast<std::size_t>(std::max(1.0, std::floor(0.45 * rate / hz)));
    if (amplitudes.size() > keep) amplitudes.resize(keep);
    return amplitudes;
}

void mix(Buffer& dst, const Buffer& src, std::ptrdiff_t at, float gain, bool wrap) {
    const auto n = static_cast<std::ptrdiff_t>(dst.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::ptrdiff_t j = at + static_cast<std::ptrdiff_t>(i);
        if (wrap) {
            // The remainder of a negative number is negative, hence the second step: with n = 100,
            // -30 becomes 70.
            j = ((j % n) + n) % n;
        } else if (j < 0 || j >= n) {
            continue;
        }
        dst[static_cast<std::size_t>(j)] += gain * src[i];
    }
}

Buffer noise(std::size_t n, Rng& rng) {
    Buffer out(n);
    for (float& x : out) x = rng.bipolar();
    return out;
}

namespace {

// A feedback delay with a lowpass in its loop.
class Comb {
public:
    Comb(std::size_t delay, float feedback, float damping)
        : line_(std::max<std::size_t>(delay, 1)), feedback_(feedback), damping_(damping) {}
    float operator()(float x) {
        const float out = line_[at_];
        store_ = out * (1 - damping_) + store_ * damping_;
        line_[at_] = x + store_ * feedback_;
        at_ = (at_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    float feedback_, damping_;
    float store_ = 0;
    std::size_t at_ = 0;
};

class Allpass {
public:
    explicit Allpass(std::size_t delay) : line_(std::max<std::size_t>(delay, 1)) {}
    float operator()(float x) {
        const float delayed = line_[at_];
        const float out = delayed - 0.5f * x;
        line_[at_] = x + 0.5f * delayed;
        at_ = (at_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    std::size_t at_ = 0;
};

}  // namespace

// Averages four parallel combs, then runs two allpasses in series. At 44100 a size of 0.5 gives
// scale 1 and feedback 0.825. Size must stay below 1.2, where feedback reaches 1 and the tail no
// longer dies away. Whatever still rings at the buffer's end is cut off.
void reverb(Buffer& buffer, int rate, const Room& room) {
    const double scale = rate / 44100.0 * (0.5 + room.size);
    constexpr std::array<int, 4> kCombs = {1116, 1188, 1277, 1356};
    constexpr std::array<int, 2> kAllpasses = {556, 441};
    std::vector<Comb> combs;
    for (int d : kCombs)
        combs.emplace_back(static_cast<std::size_t>(d * scale), 0.7f + 0.25f * room.size, room.damping);
    std::vector<Allpass> allpasses;
    for (int d : kAllpasses) allpasses.emplace_back(static_cast<std::size_t>(d * scale));
    std::vector<float> echo(std::max<std::size_t>(frames(room.echoDelay, rate), 1));
    std::size_t echoAt = 0;
    for (float& x : buffer) {
        float wet = 0;
        for (Comb& c : combs) wet += c(x);
        wet *= 0.25f;
        for (Allpass& a : allpasses) wet = a(wet);
        const float echoed = echo[echoAt];
        echo[echoAt] = x + 0.35f * echoed;
        echoAt = (echoAt + 1) % echo.size();
        x = (1 - room.wet) * x + room.wet * wet + room.echo * echoed;
    }
}

void fadeOut(Buffer& buffer, int rate, double seconds) {
    const std::size_t n = std::min(buffer.size(), frames(seconds, rate));
    for (std::size_t i = 0; i < n; ++i) {
        // Counts back from the end, so the last sample is multiplied by 0.
        buffer[buffer.size() - 1 - i] *= ease(static_cast<double>(i) / static_cast<double>(n));
    }
}

float rms(const Buffer& buffer) {
    double sum = 0;
    for (float x : buffer) sum += static_cast<double>(x) * x;
    return buffer.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

void level(Buffer& buffer, float targetRms) {
    const float now = rms(buffer);
    if (now == 0) return;
    for (float& x : buffer) x *= targetRms / now;
}

void limit(Buffer& buffer, float ceiling, float drive) {
    float peak = 0;
    for (float x : buffer) peak = std::max(peak, std::abs(x));
    if (peak == 0) return;
    constexpr float kKnee = 0.6f;
    const float gain = drive / peak;
    for (float& x : buffer) {
        const float u = std::abs(x) * gain;
        // tanh has slope 1 at 0, so the curve leaves the straight part without a corner. With
        // drive 1 the peak comes out at about 0.905 of the ceiling.
        const float shaped = u <= kKnee ? u : kKnee + (1 - kKnee) * std::tanh((u - kKnee) / (1 - kKnee));
        x = std::copysign(shaped * ceiling, x);
    }
}

}  // namespace railhop::content::synth
