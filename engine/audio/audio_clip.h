#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as PCM samples in -1..1, interleaved when stereo.
// A looping voice plays the whole clip once and then repeats the part from
// loopStart to the end, so a clip can open with an attack that is heard once.
class AudioClip {
public:
    // Throws std::invalid_argument on a rate that is not positive, a channel
    // count other than 1 or 2, no samples or not whole frames, or a loop start
    // at or past the end.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples,
              std::size_t loopStartFrame = 0);
    static AudioClip fromInt16(std::string name, int sampleRate, int channels, const std::vector<std::int16_t>& samples,
                               std::size_t loopStartFrame = 0);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    std::size_t loopStartFrame() const { return loopStartFrame_; }
    double length() const { return static_cast<double>(frames()) / sampleRate_; }
    double loopStart() const { return static_cast<double>(loopStartFrame_) / sampleRate_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
    std::size_t loopStartFrame_;
};

}  // namespace engine
