/*
 * Turns a component's settings and calls into voices of the AudioSystem, which it knows by id
 * alone. Starting a sound looks the system up and caches it; until then the other playback calls
 * have nothing to act on and return. Changes to volume, pitch, loop or mute are stored and pushed
 * to the main voice and the one-shots. Ids of voices that have ended may still be passed along,
 * since the system ignores ids it does not hold.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

// The voice ids, the cached system and the paused and enabled flags keep their defaults. Copying
// the ids would let two sources steer the same voices.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_),
      group_(other.group_) {}

AudioSystem* AudioSource::system() {
    // The lookup is repeated on each call while it finds nothing, but the warning is logged once.
    if (!system_) system_ = runtime().system<AudioSystem>();
    if (!system_ && !missingSystemLogged_) {
        missingSystemLogged_ = true;
        logWarning("AudioSource on '{}': the runtime has no AudioSystem, so it stays silent", gameObject().name());
    }
    return system_;
}

VoiceParams AudioSource::mainParams() const { return {mute_ ? 0.0f : volume_, pitch_, loop_}; }

// With volume 0.5 and scale 0.5 the gain is 0.25. The group volume is left out here because the
// system applies it.
VoiceParams AudioSource::oneShotParams(float scale) const { return {mute_ ? 0.0f : volume_ * scale, pitch_, false}; }

void AudioSource::pushParams() {
    if (!system_) return;
    system_->set(main_, mainParams());
    for (const OneShot& shot : oneShots_) system_->set(shot.voice, oneShotParams(shot.scale));
}

// Needs system_ to be set. It runs before each new one-shot, so the list does not keep growing
// with ended voices.
void AudioSource::dropEndedOneShots() {
    std::erase_if(oneShots_, [this](const OneShot& shot) { return !system_->isAlive(shot.voice); });
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the clip already held leaves its playback running.
    if (clip == clip_) return;
    if (system_) system_->stop(main_);
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    pushParams();
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::max(pitch, 0.0f);
    pushParams();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    pushParams();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    pushParams();
}

void AudioSource::play() {
    if (!clip_) return;
    if (!enabledNow_) {
        logWarning("AudioSource on '{}': cannot play '{}' while disabled", gameObject().name(), clip_->name());
        return;
    }
    AudioSystem* audio = system();
    if (!audio) return;
    audio->stop(main_);
    // A paused source starts afresh: this clears the flag and resumes the paused one-shots, while
    // the old main voice is already gone.
    if (paused_) unpause();
    main_ = audio->start(gameObject(), group_, clip_, mainParams());
}

void AudioSource::stop() {
    if (!system_) return;
    system_->stop(main_);
    for (const OneShot& shot : oneShots_) system_->stop(shot.voice);
    oneShots_.clear();
    main_ = 0;
    paused_ = false;
}

void AudioSource::pause() {
    if (!system_ || paused_) return;
    paused_ = true;
    system_->pause(main_, true);
    for (const OneShot& shot : oneShots_) system_->pause(shot.voice, true);
}

void AudioSource::unpause() {
    if (!system_ || !paused_) return;
    paused_ = false;
    system_->pause(main_, false);
    for (const OneShot& shot : oneShots_) system_->pause(shot.voice, false);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    if (!enabledNow_) {
        logWarning("AudioSource on '{}': cannot play '{}' while disabled", gameObject().name(), clip->name());
        return;
    }
    AudioSystem* audio = system();
    if (!audio) return;
    dropEndedOneShots();
    // There is no upper limit, so a scale of 2 doubles the volume. The scale is kept with the
    // voice so that pushParams can work out the gain again later.
    const float scale = std::max(volumeScale, 0.0f);
    oneShots_.push_back({audio->start(gameObject(), group_, std::move(clip), oneShotParams(scale)), scale});
}

bool AudioSource::isPlaying() const {
    if (!system_) return false;
    if (system_->isPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [this](const OneShot& shot) { return system_->isPlaying(shot.voice); });
}

bool AudioSource::isPaused() const {
    // The flag alone is not enough, as setClip can stop the main voice while paused_ stays true.
    if (!system_ || !paused_) return false;
    if (system_->isAlive(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [this](const OneShot& shot) { return system_->isAlive(shot.voice); });
}

double AudioSource::time() const { return system_ ? system_->position(main_) : 0.0; }

void AudioSource::setTime(double seconds) {
    if (system_) system_->seek(main_, seconds);
}

void AudioSource::onEnable() {
    // Must be set before play(), which refuses to start while it is false.
    enabledNow_ = true;
    if (playOnAwake_) play();
}

void AudioSource::onDisable() {
    stop();
    enabledNow_ = false;
}

}  // namespace engine
