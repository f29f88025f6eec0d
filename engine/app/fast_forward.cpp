/*
 * Plays recorded input through a live runtime with drawing, sound, recording and page opening
 * switched off. A scoped guard saves the state of the input, render, audio and URL systems,
 * changes it for the run, and writes it back in its destructor, so a frame that throws restores it
 * too. The loop ends at the requested count or at the end of the recording, whichever comes first.
 */
#include "engine/app/fast_forward.h"

#include "engine/app/url_opener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_backend.h"
#include "engine/input/input_recording.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

// Everything fastForward changes, put back when it goes.
class Quiet {
public:
    // A system the runtime lacks is a null pointer here and is skipped both now and in the
    // destructor. Each old value must be read before the new one is set.
    Quiet(Runtime& runtime, InputBackend& replay)
        : input_(runtime.system<Input>()), render_(runtime.system<RenderSystem>()),
          audio_(runtime.system<AudioSystem>()), urls_(runtime.system<UrlOpenerSystem>()) {
        if (input_) {
            backend_ = input_->backend();
            recordingHeld_ = input_->recordingHeld();
            screen_ = input_->screenSize();
            input_->setBackend(&replay);
            input_->holdRecording(true);
            input_->clear();
        }
        if (render_) {
            drawing_ = render_->drawing();
            render_->setDrawing(false);
        }
        if (audio_) {
            muted_ = audio_->muted();
            audio_->setMuted(true);
        }
        if (urls_) {
            urlsHeld_ = urls_->held();
            urls_->setHeld(true);
        }
    }
    ~Quiet() {
        if (input_) {
            input_->setBackend(backend_);
            input_->holdRecording(recordingHeld_);
            // The screen is the window's now, whatever size the run had.
            input_->setScreenSize(screen_);
        }
        if (render_) render_->setDrawing(drawing_);
        if (audio_) audio_->setMuted(muted_);
        if (urls_) urls_->setHeld(urlsHeld_);
    }
    // A copy would put the settings back twice, the first time possibly in mid-run.
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    Input* input_;
    RenderSystem* render_;
    AudioSystem* audio_;
    UrlOpenerSystem* urls_;
    InputBackend* backend_ = nullptr;
    bool recordingHeld_ = false;
    Vec2 screen_{0};
    bool drawing_ = true;
    bool muted_ = false;
    bool urlsHeld_ = false;
};

}  // namespace

void fastForward(Runtime& runtime, const InputRecording& recording, size_t frames,
                 const std::function<void(size_t frame)>& beforeFrame) {
    ReplayInputBackend replay(recording);
    // Declared after `replay` so that it is destroyed first: Input gets its old backend back while
    // the replay one still exists.
    Quiet quiet(runtime, replay);
    for (size_t i = 0; i < frames && !replay.finished(); ++i) {
        if (beforeFrame) beforeFrame(i);
        runtime.frame(replay.deltaOfNextFrame());
    }
}

}  // namespace engine
