#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays through OpenAL Soft: one buffer per clip, a pool of sources for the
// voices, the listener gain as master volume. Without a sound device it says
// so once in the log and plays nothing; the audio system's state is kept all
// the same.
class OpenAlAudioBackend final : public AudioBackend {
public:
    // The named output device, or the system's default when the name is empty.
    explicit OpenAlAudioBackend(const std::string& deviceName = {});
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    bool hasDevice() const { return device_ != nullptr; }

    void play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void set(VoiceId voice, const VoiceParams& params) override;
    void pause(VoiceId voice, bool paused) override;
    void seek(VoiceId voice, double offsetSeconds) override;
    void end(VoiceId voice, VoiceEnd why) override;
    void setMasterVolume(float volume) override;

    struct Device;

private:
    std::unique_ptr<Device> device_;
};

}  // namespace engine
