/*
 * Replays a short input recording through a runtime that already has live input, drawing, sound
 * and page opening, and checks both halves of the bargain: during the run nothing gets out, and
 * afterwards the live setup is as it was. A behaviour in the scene notes what each frame saw,
 * while counts on the test backends, taken before and after, show what leaked. The return to
 * normal is checked after a full run and after an exception.
 */
#include "engine/app/fast_forward.h"

#include "engine/app/url_opener.h"
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_recording.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

// What each frame of the run sees: its length, the key, and whether it is heard.
struct Watch : Behaviour {
    std::vector<float> deltas;
    std::vector<bool> keyHeld, heard;
    int throwAt = -1;
    void update() override {
        // The number of stored deltas is the index of the coming frame. The throw comes before the
        // push, so a faulting frame leaves no entry and the index stays where it was.
        if (static_cast<int>(deltas.size()) == throwAt) throw std::runtime_error("a fault in the level");
        deltas.push_back(runtime().time().deltaTime);
        keyHeld.push_back(runtime().system<Input>()->key("up"));
        heard.push_back(static_cast<RecordingAudioBackend&>(runtime().system<AudioSystem>()->backend()).masterVolume() > 0);
        // A page asked for in each update makes the opener's count tell whether requests got
        // through.
        runtime().system<UrlOpenerSystem>()->open("https://example.org/more-games");
    }
    void forget() {
        deltas.clear();
        keyHeld.clear();
        heard.clear();
    }
};

// Four frames: the screen resized to 640 x 400 in the first, the key down in the second.
InputRecording fourFrames() {
    std::vector<std::string> header;
    std::string error;
    auto r = InputRecording::read("railhop-input 1\nf 0.01\ne 9 0 640 400\nf 0.02\ne 6 0 0 0 up\nf 0.03\nf 0.04\n",
                                  header, error);
    EXPECT_TRUE(r) << error;
    // A recording that didn't parse has already failed the expectation; the empty one lets the
    // caller go on without reading an absent optional.
    return r.value_or(InputRecording());
}

class FastForwardTest : public ::testing::Test {
protected:
    FastForwardTest() {
        Input& input = rt.addSystem<Input>();
        input.setBackend(&hand);
        input.record(kept);
        auto null = std::make_unique<NullRenderBackend>(true);
        drawn = null.get();
        rt.addSystem<RenderSystem>(std::move(null));
        auto sound = std::make_unique<RecordingAudioBackend>(rt.time());
        heard = sound.get();
        rt.addSystem<AudioSystem>(rt.time(), std::move(sound));
        pages = &static_cast<RecordingUrlOpener&>(rt.addSystem<UrlOpenerSystem>().opener());
        watch = &rt.createObject("watch").addComponent<Watch>();
        rt.frame(0.01f);  // the watch starts
    }
    Input& input() { return *rt.system<Input>(); }
    void expectPutBack() {
        EXPECT_EQ(input().backend(), &hand);
        EXPECT_EQ(input().screenSize(), Vec2(1280, 800)) << "the window's, not the run's";
        EXPECT_FALSE(input().recordingHeld());
        EXPECT_TRUE(rt.system<RenderSystem>()->drawing());
        EXPECT_FALSE(rt.system<AudioSystem>()->muted());
        EXPECT_FLOAT_EQ(heard->masterVolume(), 1);
        // Taken after the flags are checked and just before one live frame, so the counts must
        // rise by exactly one.
        const long long framesDrawn = drawn->frames();
        const size_t pagesOpened = pages->opened().size();
        rt.frame(0.01f);
        EXPECT_EQ(drawn->frames(), framesDrawn + 1) << "drawing again";
        EXPECT_EQ(pages->opened().size(), pagesOpened + 1) << "pages open again";
    }

    Runtime rt;
    ScriptedInputBackend hand;
    InputRecording kept{rt.time()};
    NullRenderBackend* drawn = nullptr;
    RecordingAudioBackend* heard = nullptr;
    RecordingUrlOpener* pages = nullptr;
    Watch* watch = nullptr;
};

TEST_F(FastForwardTest, PlaysTheRecordedFramesUnseenAndUnheardThenPutsEverythingBack) {
    const InputRecording recording = fourFrames();
    // The player holds a key of their own as the replay begins: it is no part of the run.
    hand.keyDown("down");
    rt.frame(0.01f);
    ASSERT_TRUE(input().key("down"));
    watch->forget();
    const size_t keptFrames = kept.frames().size();
    const long long framesDrawn = drawn->frames();
    const size_t pagesOpened = pages->opened().size();

    // Asks for three of the four frames, so the 0.04 one must not appear. The key goes down in the
    // 0.02 frame and is never released, hence false, true, true.
    fastForward(rt, recording, 3);

    EXPECT_EQ(watch->deltas, (std::vector<float>{0.01f, 0.02f, 0.03f}));
    EXPECT_EQ(watch->keyHeld, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(watch->heard, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(input().key("down")) << "input starts clear";
    EXPECT_EQ(drawn->frames(), framesDrawn) << "nothing drawn";
    EXPECT_EQ(pages->opened().size(), pagesOpened) << "no page opened";
    EXPECT_EQ(kept.frames().size(), keptFrames) << "recordings left out";
    expectPutBack();
}

TEST_F(FastForwardTest, AFaultPartWayStillPutsEverythingBack) {
    const InputRecording recording = fourFrames();
    watch->throwAt = 1;
    EXPECT_THROW(fastForward(rt, recording, 3), std::runtime_error);
    // expectPutBack runs one more frame. The fault left the count of deltas at 1, so with throwAt
    // still 1 the update would throw again.
    watch->throwAt = -1;
    expectPutBack();
}

}  // namespace
}  // namespace engine
