/*
 * Models each voice's position from the real-time clock and passes every audible change on to the
 * backend. Voices live in a map from start() until they are stopped or input() finds them past
 * their end; the backend is told in both cases. Position is only brought up to date by advance(),
 * so whatever alters pitch, looping or pausing calls it first, to account for elapsed time under
 * the old settings.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace engine {

// The backend must not be null, as it is used at once, and time must outlive the system, which
// keeps only its address.
AudioSystem::AudioSystem(const Time& time, std::unique_ptr<AudioBackend> backend)
    : time_(&time), backend_(std::move(backend)) {
    backend_->setMasterVolume(masterVolume_);
}

void AudioSystem::setMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // The chosen volume is stored even while muted, so unmuting can restore it.
    backend_->setMasterVolume(muted_ ? 0.0f : masterVolume_);
}

void AudioSystem::setMuted(bool muted) {
    muted_ = muted;
    backend_->setMasterVolume(muted_ ? 0.0f : masterVolume_);
}

void AudioSystem::setGroupVolume(AudioGroup group, float volume) {
    groupVolumes_[static_cast<size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
    for (const auto& [id, voice] : voices_) {
        if (voice.group == group) backend_->set(id, heard(voice));
    }
}

VoiceParams AudioSystem::heard(const Voice& voice) const {
    // Works on a copy, so the voice keeps its own gain and repeated group changes do not compound:
    // 0.8 under a group at 0.5 is heard at 0.4.
    VoiceParams p = voice.params;
    p.gain *= groupVolume(voice.group);
    return p;
}

std::shared_ptr<const AudioClip> AudioSystem::registerClip(AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    clips_[shared->name()] = shared;
    return shared;
}

std::shared_ptr<const AudioClip> AudioSystem::clip(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    logWarning("Audio: no clip named '{}'", name);
    return nullptr;
}

bool AudioSystem::hasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

int AudioSystem::playingVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return !v.second.paused; }));
}

bool AudioSystem::advance(Voice& voice) {
    const double t = now();
    // A paused voice gains no position, yet its clock still moves on below, so the paused time is
    // not added after it resumes.
    if (!voice.paused) voice.position += (t - voice.clock) * voice.params.pitch;
    voice.clock = t;
    const double length = voice.clip->length();
    if (voice.position < length) return true;
    if (!voice.params.loop) return false;
    const double loopStart = voice.clip->loopStart();
    // With a length of 10 and a loop start of 2, position 11 becomes 2 + fmod(9, 8) = 3. The clip
    // guarantees a loop start before its end, so the divisor is above zero.
    voice.position = loopStart + std::fmod(voice.position - loopStart, length - loopStart);
    return true;
}

void AudioSystem::input() {
    // Ids are collected first because erasing an entry inside the loop would invalidate the
    // iterator in use.
    std::vector<VoiceId> finished;
    for (auto& [id, voice] : voices_) {
        if (!advance(voice)) finished.push_back(id);
    }
    for (VoiceId id : finished) {
        voices_.erase(id);
        backend_->end(id, VoiceEnd::Finished);
    }
}

void AudioSystem::forget(GameObject& object) {
    std::vector<VoiceId> owned;
    for (const auto& [id, voice] : voices_) {
        if (voice.owner == &object) owned.push_back(id);
    }
    for (VoiceId id : owned) stop(id);
}

VoiceId AudioSystem::start(const GameObject& owner, AudioGroup group, std::shared_ptr<const AudioClip> clip,
                           const VoiceParams& params) {
    // Numbering starts at 1, which leaves 0 free to mean no voice in a source.
    const VoiceId id = nextVoice_++;
    Voice voice;
    voice.owner = &owner;
    voice.group = group;
    voice.clip = std::move(clip);
    voice.params = params;
    voice.clock = now();
    // This must precede the emplace, which moves the voice and its clip away.
    backend_->play(id, voice.clip, heard(voice));
    voices_.emplace(id, std::move(voice));
    return id;
}

void AudioSystem::set(VoiceId id, const VoiceParams& params) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // The time played so far ran at the old pitch.
    advance(it->second);
    it->second.params = params;
    backend_->set(id, heard(it->second));
}

void AudioSystem::pause(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused == paused) return;
    advance(it->second);
    it->second.paused = paused;
    backend_->pause(id, paused);
}

void AudioSystem::seek(VoiceId id, double seconds) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& voice = it->second;
    voice.position = std::clamp(seconds, 0.0, voice.clip->length());
    // Restarts the count from here; otherwise the next advance would add time from before the
    // seek.
    voice.clock = now();
    backend_->seek(id, voice.position);
}

void AudioSystem::stop(VoiceId id) {
    // Erasing first makes a second stop, or one with id 0, do nothing, so the backend hears of
    // each end once.
    if (voices_.erase(id) > 0) backend_->end(id, VoiceEnd::Stopped);
}

bool AudioSystem::isPlaying(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && !it->second.paused;
}

double AudioSystem::position(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? 0.0 : it->second.position;
}

}  // namespace engine
