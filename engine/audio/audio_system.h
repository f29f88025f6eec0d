#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace engine {

class AudioSource;
class GameObject;

// Owns the backend, the master volume and the clips by name, and keeps every
// voice's position true to real time: sound is not slowed or held by the
// game's time scale. A voice that does not loop stops playing once it has run
// its clip's length divided by its pitch in real seconds.
class AudioSystem final : public System {
public:
    AudioSystem(const Time& time, std::unique_ptr<AudioBackend> backend);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& backend() { return *backend_; }

    float masterVolume() const { return masterVolume_; }
    // Clamped to 0..1. Voices go on playing, silently at 0.
    void setMasterVolume(float volume);
    // The player's volume of a group (effects, music), over each voice's own
    // volume; clamped to 0..1, and at once for the voices playing.
    float groupVolume(AudioGroup group) const { return groupVolumes_[static_cast<size_t>(group)]; }
    void setGroupVolume(AudioGroup group, float volume);
    // Muted, nothing is heard whatever the master volume says; voices go on
    // as they would, so unmuting brings back what is playing by then.
    void setMuted(bool muted);
    bool muted() const { return muted_; }

    // A clip of the same name is replaced; sources still holding it keep it.
    std::shared_ptr<const AudioClip> registerClip(AudioClip clip);
    // Null, and a log line, when no clip has that name.
    std::shared_ptr<const AudioClip> clip(std::string_view name) const;
    bool hasClip(std::string_view name) const;

    int playingVoices() const;

    void input() override;
    void forget(GameObject& object) override;

private:
    friend class AudioSource;

    struct Voice {
        const GameObject* owner = nullptr;
        AudioGroup group = AudioGroup::Effects;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double position = 0;  // seconds into the clip
        double clock = 0;     // real time the position was last brought up to
        bool paused = false;
    };

    VoiceId start(const GameObject& owner, AudioGroup group, std::shared_ptr<const AudioClip> clip,
                  const VoiceParams& params);
    // What the backend plays: the voice's own settings under its group's volume.
    VoiceParams heard(const Voice& voice) const;
    void set(VoiceId id, const VoiceParams& params);
    void pause(VoiceId id, bool paused);
    void seek(VoiceId id, double seconds);
    void stop(VoiceId id);
    bool isAlive(VoiceId id) const { return voices_.count(id) > 0; }
    bool isPlaying(VoiceId id) const;
    double position(VoiceId id) const;

    double now() const { return time_->realtimeSinceStartup; }
    // Moves the voice's position up to now; false once a voice that does not
    // loop has run past its end.
    bool advance(Voice& voice);

    const Time* time_;
    std::unique_ptr<AudioBackend> backend_;
    float masterVolume_ = 1;
    std::array<float, 2> groupVolumes_{1, 1};
    bool muted_ = false;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
