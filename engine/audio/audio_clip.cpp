/*
 * Builds clips and refuses malformed ones at construction, so later arithmetic on lengths and loop
 * points can divide by the rate, the channel count or the looped part. Integer PCM goes the same
 * way: it is scaled to floats and handed to the one constructor that checks.
 */
#include "engine/audio/audio_clip.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples,
                     std::size_t loopStartFrame)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)),
      loopStartFrame_(loopStartFrame) {
    if (sampleRate_ <= 0) throw std::invalid_argument(fmt::format("Clip '{}': sample rate {}", name_, sampleRate_));
    // This has to come before the checks below, because the remainder and frames() both divide by
    // the channel count.
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument(fmt::format("Clip '{}': {} channels, only 1 or 2 play", name_, channels_));
    }
    if (samples_.empty()) throw std::invalid_argument(fmt::format("Clip '{}' has no samples", name_));
    // Five samples in stereo leave a remainder of 1 and are refused.
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument(fmt::format("Clip '{}': {} samples is not whole frames", name_, samples_.size()));
    }
    if (loopStartFrame_ >= frames()) {
        throw std::invalid_argument(
            fmt::format("Clip '{}': loop start {} is past its {} frames", name_, loopStartFrame_, frames()));
    }
}

AudioClip AudioClip::fromInt16(std::string name, int sampleRate, int channels, const std::vector<std::int16_t>& samples,
                               std::size_t loopStartFrame) {
    std::vector<float> converted(samples.size());
    // Dividing by 32768 takes -32768 to exactly -1, while 32767 lands just under 1.
    for (std::size_t i = 0; i < samples.size(); ++i) converted[i] = static_cast<float>(samples[i]) / 32768.0f;
    return AudioClip(std::move(name), sampleRate, channels, std::move(converted), loopStartFrame);
}

}  // namespace engine
