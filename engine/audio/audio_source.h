#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

// Plays clips for its object through the runtime's AudioSystem. One main clip
// (play, pause, stop, loop) plus any number of one-shots layered over it. The
// source stops when it is disabled, its object deactivated or destroyed.
class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy takes the settings; it is not playing.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the main clip if it was playing.
    void setClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // at least 0; 0 holds the sound where it is
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    // Effects unless told; a source's voices follow its group's volume.
    AudioGroup group() const { return group_; }
    void setGroup(AudioGroup group) { group_ = group; }
    // Play the clip each time the source becomes enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the clip from its beginning, restarting it if it was playing.
    void play();
    // Ends the main clip and every one-shot.
    void stop();
    void pause();
    void unpause();
    // Plays clip once at volume x volumeScale, over whatever is playing.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    // The main clip or a one-shot is sounding (paused is not playing).
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the main clip; 0 when it is not playing.
    double time() const;
    void setTime(double seconds);

    void onEnable() override;
    void onDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };

    AudioSystem* system();
    VoiceParams mainParams() const;
    VoiceParams oneShotParams(float scale) const;
    void pushParams();
    void dropEndedOneShots();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    AudioGroup group_ = AudioGroup::Effects;

    AudioSystem* system_ = nullptr;
    bool missingSystemLogged_ = false;
    bool enabledNow_ = false;
    bool paused_ = false;
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
