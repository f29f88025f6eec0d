/*
 * Renders voices on OpenAL sources drawn from a reusable pool, with clips uploaded on first use
 * and cached. A voice moves from play(), which ties it to a buffer and a source, to end(), which
 * either frees the source at once or leaves it draining until another voice needs it. A voice that
 * got no buffer or source has no entry, so later calls for it fall through. With no device, every
 * call returns early.
 */
#include "engine/audio/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Far more than the game ever layers; past it new voices are dropped.
constexpr std::size_t kMaxSources = 64;

std::vector<std::int16_t> toInt16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Clamping comes first because samples outside -1..1 would not fit in 16 bits. Full scale
        // gives 32767 or -32767.
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

// Sets all three values each time, so a reused source keeps none of these settings from its former
// voice.
void apply(ALuint source, const VoiceParams& params) {
    alSourcef(source, AL_GAIN, params.gain);
    alSourcef(source, AL_PITCH, params.pitch);
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

}  // namespace

// Holds the OpenAL state and exists only once a context is current. Each source stays in sources
// for good and is otherwise idle, draining or held by one voice.
struct OpenAlAudioBackend::Device {
    struct Buffer {
        ALuint id = 0;
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
    };
    struct Playing {
        ALuint source = 0;
        // Stays valid because the buffer cache holds a shared reference to the clip.
        const AudioClip* clip = nullptr;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopPoints = false;
    std::unordered_map<const AudioClip*, Buffer> buffers;
    std::vector<ALuint> sources;   // every source made
    std::vector<ALuint> idle;      // free for a new voice
    std::vector<ALuint> draining;  // playing out the end of a finished voice
    std::unordered_map<VoiceId, Playing> voices;
    bool poolFullLogged = false;
    bool bufferErrorLogged = false;

    // The order matters: OpenAL will not delete a buffer still attached to a source, so sources go
    // first. The context is then released before it is destroyed, and the device is closed last.
    ~Device() {
        for (ALuint s : sources) alSourceStop(s);
        if (!sources.empty()) alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
        for (auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    ALuint buffer(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) return it->second.id;
        // Clears any earlier error, so the check after the upload reports this clip alone.
        alGetError();
        ALuint id = 0;
        alGenBuffers(1, &id);
        const std::vector<std::int16_t> pcm = toInt16(clip->samples());
        alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate());
        // A loop start of 0 needs no points, since AL_LOOPING already repeats the whole buffer.
        if (loopPoints && clip->loopStartFrame() > 0) {
            const ALint points[2] = {static_cast<ALint>(clip->loopStartFrame()), static_cast<ALint>(clip->frames())};
            alBufferiv(id, AL_LOOP_POINTS_SOFT, points);
        }
        if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
            if (!bufferErrorLogged) {
                bufferErrorLogged = true;
                logWarning("Audio: clip '{}' could not be loaded ({}), it stays silent", clip->name(), alGetString(error));
            }
            alDeleteBuffers(1, &id);
            id = 0;
        }
        // A failed upload is cached too, as 0, so the clip is not converted and tried again at
        // every play.
        buffers[clip.get()] = {id, clip};
        return id;
    }

    // Tries the cheapest way first: an idle source, then a drained one, then a new one while the
    // pool is below its limit. It returns 0 when none can be had. The caller owns the result until
    // it puts it back in idle or draining.
    ALuint acquireSource(const std::string& clipName) {
        if (idle.empty()) {
            std::erase_if(draining, [this](ALuint s) {
                ALint state = 0;
                alGetSourcei(s, AL_SOURCE_STATE, &state);
                if (state == AL_PLAYING) return false;
                // Detaches the old buffer before the source is offered to another voice.
                alSourcei(s, AL_BUFFER, 0);
                idle.push_back(s);
                return true;
            });
        }
        if (idle.empty() && sources.size() < kMaxSources) {
            alGetError();
            ALuint s = 0;
            alGenSources(1, &s);
            if (alGetError() == AL_NO_ERROR) {
                // Sound is not placed in space: every source sits on the listener.
                alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
                alSource3f(s, AL_POSITION, 0, 0, 0);
                sources.push_back(s);
                idle.push_back(s);
            }
        }
        if (idle.empty()) {
            if (!poolFullLogged) {
                poolFullLogged = true;
                log("Audio: every voice is busy, '{}' is not heard", clipName);
            }
            return 0;
        }
        const ALuint s = idle.back();
        idle.pop_back();
        return s;
    }

    const Playing* find(VoiceId voice) const {
        auto it = voices.find(voice);
        return it == voices.end() ? nullptr : &it->second;
    }
};

OpenAlAudioBackend::OpenAlAudioBackend(const std::string& deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    // Each step needs the one before it, and a failure undoes whatever was opened, leaving device_
    // null.
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        logWarning("Audio: no sound device{}, running silent", deviceName.empty() ? "" : " '" + deviceName + "'");
        return;
    }
    device_ = std::make_unique<Device>();
    device_->device = device;
    device_->context = context;
    // Asked only now because the query needs a current context.
    device_->loopPoints = alIsExtensionPresent("AL_SOFT_loop_points") == AL_TRUE;
}

// Defined here because destroying the unique_ptr needs the complete Device type, which the header
// only declares.
OpenAlAudioBackend::~OpenAlAudioBackend() = default;

void OpenAlAudioBackend::play(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
    if (!device_) return;
    // The buffer comes first, so a clip that failed to load does not take a source out of the
    // pool.
    const ALuint buffer = device_->buffer(clip);
    if (buffer == 0) return;
    const ALuint source = device_->acquireSource(clip->name());
    if (source == 0) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    apply(source, params);
    alSourcePlay(source);
    device_->voices[voice] = {source, clip.get()};
}

void OpenAlAudioBackend::set(VoiceId voice, const VoiceParams& params) {
    if (!device_) return;
    if (const Device::Playing* p = device_->find(voice)) apply(p->source, params);
}

void OpenAlAudioBackend::pause(VoiceId voice, bool paused) {
    if (!device_) return;
    if (const Device::Playing* p = device_->find(voice)) {
        if (paused) {
            alSourcePause(p->source);
        } else {
            // On a paused source this resumes from where it was held.
            alSourcePlay(p->source);
        }
    }
}

void OpenAlAudioBackend::seek(VoiceId voice, double offsetSeconds) {
    if (!device_) return;
    if (const Device::Playing* p = device_->find(voice)) {
        // Seeking to the very end would give an offset one past the last frame: 2 seconds of a
        // 2-second clip at 44100 Hz is frame 88200, which is clamped to 88199.
        const auto last = static_cast<double>(p->clip->frames() - 1);
        const double frame = std::clamp(std::floor(offsetSeconds * p->clip->sampleRate()), 0.0, last);
        alSourcei(p->source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    }
}

void OpenAlAudioBackend::end(VoiceId voice, VoiceEnd why) {
    if (!device_) return;
    auto it = device_->voices.find(voice);
    if (it == device_->voices.end()) return;
    const ALuint source = it->second.source;
    // From here the voice is unknown, so later calls cannot touch a source that may serve another
    // one.
    device_->voices.erase(it);
    if (why == VoiceEnd::Finished) {
        device_->draining.push_back(source);
        return;
    }
    // Stopping has to come first, because OpenAL rejects a buffer change on a source that is
    // playing.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    device_->idle.push_back(source);
}

void OpenAlAudioBackend::setMasterVolume(float volume) {
    if (device_) alListenerf(AL_GAIN, volume);
}

}  // namespace engine
