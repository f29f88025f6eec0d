/*
 * Keeps a log of playbacks in start order, with an index from voice id to log position for those
 * still live. Starting appends an entry, later calls update it in place, and ending stamps it and
 * drops the id from the index while the entry stays.
 */
#include "engine/audio/recording_audio_backend.h"

namespace engine {

std::vector<std::string> RecordingAudioBackend::startedClips() const {
    std::vector<std::string> names;
    for (const Playback& p : playbacks_) names.push_back(p.clip);
    return names;
}

// The pointers lead into playbacks_, so use them before the next play() or clear().
std::vector<const RecordingAudioBackend::Playback*> RecordingAudioBackend::live(const std::string& clip) const {
    std::vector<const Playback*> found;
    for (const Playback& p : playbacks_) {
        if (p.clip == clip && !p.endedAt) found.push_back(&p);
    }
    return found;
}

void RecordingAudioBackend::clear() {
    // Both are emptied together, as old positions would point outside the log. Later calls for
    // voices started earlier are then ignored.
    playbacks_.clear();
    index_.clear();
}

void RecordingAudioBackend::play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                                 const VoiceParams& params) {
    Playback p;
    p.voice = voice;
    p.clip = clip->name();
    p.startedAt = time_->realtimeSinceStartup;
    p.volume = params.gain;
    p.pitch = params.pitch;
    p.loop = params.loop;
    // Taken before the push, the size is the new entry's position. A position stays right when the
    // vector reallocates, where a pointer would not.
    index_[voice] = playbacks_.size();
    playbacks_.push_back(std::move(p));
}

RecordingAudioBackend::Playback* RecordingAudioBackend::find(VoiceId voice) {
    auto it = index_.find(voice);
    return it == index_.end() ? nullptr : &playbacks_[it->second];
}

void RecordingAudioBackend::set(VoiceId voice, const VoiceParams& params) {
    if (Playback* p = find(voice)) {
        p->volume = params.gain;
        p->pitch = params.pitch;
        p->loop = params.loop;
    }
}

void RecordingAudioBackend::pause(VoiceId voice, bool paused) {
    if (Playback* p = find(voice)) p->paused = paused;
}

void RecordingAudioBackend::end(VoiceId voice, VoiceEnd why) {
    if (Playback* p = find(voice)) {
        p->endedAt = time_->realtimeSinceStartup;
        p->endedBy = why;
    }
    index_.erase(voice);
}

}  // namespace engine
