#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/time.h"

namespace engine {

// Plays nothing and remembers everything, in real seconds since start, so
// tests and the headless runner can check what the game did with sound.
class RecordingAudioBackend final : public AudioBackend {
public:
    struct Playback {
        VoiceId voice = 0;
        std::string clip;
        double startedAt = 0;
        // The latest settings; they change while the voice lives.
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        std::optional<double> endedAt;
        std::optional<VoiceEnd> endedBy;

        bool playing() const { return !endedAt && !paused; }
    };

    explicit RecordingAudioBackend(const Time& time) : time_(&time) {}

    // Every playback started so far, oldest first.
    const std::vector<Playback>& playbacks() const { return playbacks_; }
    // The names of the clips started so far, oldest first.
    std::vector<std::string> startedClips() const;
    // The playbacks of that clip that have not ended, paused ones included.
    std::vector<const Playback*> live(const std::string& clip) const;
    float masterVolume() const { return masterVolume_; }
    void clear();

    void play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void set(VoiceId voice, const VoiceParams& params) override;
    void pause(VoiceId voice, bool paused) override;
    // The audio system keeps positions; there is nothing to note here.
    void seek(VoiceId, double) override {}
    void end(VoiceId voice, VoiceEnd why) override;
    void setMasterVolume(float volume) override { masterVolume_ = volume; }

private:
    Playback* find(VoiceId voice);

    const Time* time_;
    std::vector<Playback> playbacks_;
    std::unordered_map<VoiceId, std::size_t> index_;
    float masterVolume_ = 1;
};

}  // namespace engine
