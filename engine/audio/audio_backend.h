#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

// Which of the player's volumes a source answers to.
enum class AudioGroup { Effects, Music };

// One playback of a clip; the audio system numbers them.
using VoiceId = std::uint64_t;

struct VoiceParams {
    float gain = 1;   // the source's volume x one-shot scale, 0 when muted
    float pitch = 1;  // playback rate; 2 plays an octave up in half the time
    bool loop = false;
};

// Why a voice ended: stopped by the game, or the model saw it reach the end
// of its clip (a backend lets it drain rather than cut the last few samples).
enum class VoiceEnd { Stopped, Finished };

// Where sound goes. The audio system owns one and keeps the authoritative
// state; a backend only renders (or records) what it is told.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) = 0;
    virtual void set(VoiceId voice, const VoiceParams& params) = 0;
    virtual void pause(VoiceId voice, bool paused) = 0;
    virtual void seek(VoiceId voice, double offsetSeconds) = 0;
    virtual void end(VoiceId voice, VoiceEnd why) = 0;
    // The listener gain, 0..1, applied on top of every voice.
    virtual void setMasterVolume(float volume) = 0;
};

}  // namespace engine
