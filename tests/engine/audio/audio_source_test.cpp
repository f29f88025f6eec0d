/*
 * Drives audio sources through whole runtime frames and reads the outcome from a recording
 * backend, so no sound device is needed. A source asks the audio system for voices, the system
 * passes them to the backend, and the backend notes start, end, volume and pitch against the
 * runtime's real time. Frames last 1/64 s, a length that adds up without rounding, which lets the
 * tests place the end of a clip on one exact frame. Many tests therefore stop one frame short of
 * an expected end and then take the last step.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::RecordingAudioBackend;
using engine::VoiceEnd;

// A frame length that adds up exactly in binary, so end times are exact.
constexpr float kStep = 1.0f / 64.0f;

// Gives each test a fresh runtime, an audio system on a recording backend and one source already
// holding the one-second clip. Tests look at the backend through a plain pointer, since the audio
// system owns it.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto backend = std::make_unique<RecordingAudioBackend>(runtime.time());
        // Taken before the move below, after which the unique_ptr is empty.
        recording = backend.get();
        audio = &runtime.addSystem<AudioSystem>(runtime.time(), std::move(backend));
        // One second long, with a second-half loop region for the clips that use it.
        oneSecond = audio->registerClip(AudioClip("beep", 1000, 1, std::vector<float>(1000, 0.5f)));
        // The loop starts at frame 250 of 1000, so the first 0.25 s is heard once and the
        // remaining 0.75 s repeats.
        withIntro = audio->registerClip(AudioClip("horn", 1000, 1, std::vector<float>(1000, 0.5f), 250));
        source = &object.addComponent<AudioSource>();
        source->setClip(oneSecond);
    }

    void run(double seconds) {
        // The small margin keeps a rounding error in the requested time from adding a frame:
        // run(0.25) makes exactly 16 frames of 1/64 s.
        for (double t = 0; t < seconds - 1e-9; t += kStep) runtime.frame(kStep);
    }
    double now() const { return runtime.time().realtimeSinceStartup; }
    // The playback started most recently, which may be a one-shot rather than the main clip. At
    // least one must have been started before this is called.
    const RecordingAudioBackend::Playback& last() const { return recording->playbacks().back(); }

    engine::Runtime runtime;
    RecordingAudioBackend* recording = nullptr;
    AudioSystem* audio = nullptr;
    std::shared_ptr<const AudioClip> oneSecond;
    std::shared_ptr<const AudioClip> withIntro;
    // Members are initialised in the order they are declared, so the runtime must stay above this
    // line. The constructor body runs after that and can already add components to the object.
    GameObject& object = runtime.createObject("Speaker");
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayAndStopAreRecordedWithTheirSettingsAndRealTimes) {
    source->setVolume(0.5f);
    source->setPitch(1.5f);
    source->setLoop(true);
    run(0.25);
    source->play();
    ASSERT_EQ(recording->playbacks().size(), 1u);
    EXPECT_EQ(last().clip, "beep");
    EXPECT_DOUBLE_EQ(last().startedAt, 0.25);
    EXPECT_FLOAT_EQ(last().volume, 0.5f);
    EXPECT_FLOAT_EQ(last().pitch, 1.5f);
    EXPECT_TRUE(last().loop);

    run(0.5);
    source->setVolume(0.4f);  // the horn's pattern: play, then set the volume
    EXPECT_FLOAT_EQ(last().volume, 0.4f);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    // Started at 0.25 s and stopped after another 0.5 s.
    EXPECT_DOUBLE_EQ(*last().endedAt, 0.75);
    EXPECT_EQ(*last().endedBy, VoiceEnd::Stopped);
}

// The expected time is the clip's one second divided by the pitch. The time scale plays no part:
// pitch 0.25 gives 4 s even at time scale 0.1.
struct EndCase {
    float pitch;
    float timeScale;
    double realSecondsToEnd;
};

class ClipEnd : public AudioSourceTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ClipEnd, ANonLoopingClipPlaysForItsLengthOverPitchInRealTime) {
    const EndCase c = GetParam();
    runtime.time().timeScale = c.timeScale;
    source->setPitch(c.pitch);
    source->play();
    // One frame before the end the clip must still be playing, and the single frame after that
    // must finish it. At pitch 2 that is 31 frames and then the 32nd.
    run(c.realSecondsToEnd - kStep);
    EXPECT_TRUE(source->isPlaying()) << "at " << now();
    run(kStep);
    EXPECT_FALSE(source->isPlaying()) << "at " << now();
    EXPECT_EQ(*last().endedBy, VoiceEnd::Finished);
    EXPECT_DOUBLE_EQ(*last().endedAt, c.realSecondsToEnd);
}

INSTANTIATE_TEST_SUITE_P(PitchAndTimeScale, ClipEnd,
                         ::testing::Values(EndCase{1, 1, 1.0}, EndCase{2, 1, 0.5}, EndCase{0.5f, 1, 2.0},
                                           // Paused game, slow motion: sound still runs on real time.
                                           EndCase{1, 0, 1.0}, EndCase{0.25f, 0.1f, 4.0}));

TEST_F(AudioSourceTest, PitchChangedMidwayStretchesOnlyWhatIsLeft) {
    source->play();
    run(0.5);
    source->setPitch(0.5f);  // half a second of clip left, now at half speed
    run(1.0 - kStep);
    EXPECT_TRUE(source->isPlaying());
    run(kStep);
    EXPECT_FALSE(source->isPlaying());
    // Half a second at normal speed, then the remaining half second of clip at half speed takes 1
    // s, which gives 1.5 s.
    EXPECT_DOUBLE_EQ(*last().endedAt, 1.5);
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingAndWrapsIntoItsLoopRegion) {
    source->setLoop(true);
    source->play();
    run(10.25);
    EXPECT_TRUE(source->isPlaying());
    // Ten full passes of the one-second clip, then 0.25 s into the eleventh.
    EXPECT_NEAR(source->time(), 0.25, 1e-9);
    EXPECT_FALSE(last().endedAt.has_value());

    source->setClip(withIntro);  // intro 0..0.25 s heard once, then 0.25..1 repeats
    EXPECT_FALSE(source->isPlaying()) << "a new clip stops the old one";
    source->play();
    run(1.5);
    // Of the 1.5 s, the intro takes 0.25 and one pass of the loop 0.75. The 0.5 s left over counts
    // from the loop start, so the position is 0.75 s.
    EXPECT_NEAR(source->time(), 0.25 + 0.5, 1e-9);
    // Exactly the length of the loop region, so the position comes back to where it was.
    run(0.75);
    EXPECT_NEAR(source->time(), 0.25 + 0.5, 1e-9);

    source->setLoop(false);  // the pass under way is the last
    // The position is 0.75 s in a one-second clip, so 0.25 s remains once looping is off.
    run(0.25 - kStep);
    EXPECT_TRUE(source->isPlaying());
    run(kStep);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndPauseHoldsThePosition) {
    source->play();
    run(0.5);
    source->play();
    EXPECT_EQ(recording->startedClips(), (std::vector<std::string>{"beep", "beep"}));
    // The second play ended the first playback and opened a record of its own, starting from
    // position zero.
    EXPECT_EQ(*recording->playbacks()[0].endedBy, VoiceEnd::Stopped);
    EXPECT_DOUBLE_EQ(source->time(), 0.0);

    run(0.25);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_TRUE(last().paused);
    // Far longer than the clip. Time spent paused must not count, so the position stays at 0.25 s
    // and 0.75 s is still to be heard.
    run(5);
    source->unpause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.25);
    run(0.75);
    EXPECT_FALSE(source->isPlaying());

    source->play();
    run(0.25);
    source->setTime(0.875);
    // From 0.875 s there is 0.125 s left, which is 8 frames: 7 here and the last one below.
    run(0.125 - kStep);
    EXPECT_TRUE(source->isPlaying());
    run(kStep);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheMainClipAndStopWithIt) {
    // 250 frames at 1000 Hz last 0.25 s.
    auto click = audio->registerClip(AudioClip("click", 1000, 1, std::vector<float>(250, 0.5f)));
    source->setVolume(0.8f);
    source->setLoop(true);
    source->play();
    source->playOneShot(click, 0.5f);
    source->playOneShot(click);
    ASSERT_EQ(recording->live("click").size(), 2u);
    // A one-shot's own scale multiplies the source's volume: 0.8 times 0.5 is 0.4. The second
    // click gives no scale and plays at the full 0.8.
    EXPECT_FLOAT_EQ(recording->live("click")[0]->volume, 0.4f);
    EXPECT_FLOAT_EQ(recording->live("click")[1]->volume, 0.8f);
    // The source is set to loop, but a one-shot must not take that over or it would never end.
    EXPECT_FALSE(recording->live("click")[0]->loop);

    run(0.25);
    EXPECT_TRUE(recording->live("click").empty());
    EXPECT_EQ(recording->live("beep").size(), 1u) << "one-shots leave the main clip alone";

    source->stop();
    source->playOneShot(click);
    EXPECT_TRUE(source->isPlaying()) << "a one-shot alone counts as playing";
    source->setPitch(2);
    // The latest playback is the click, so this shows a pitch change reaching a one-shot that is
    // already sounding.
    EXPECT_FLOAT_EQ(last().pitch, 2);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(recording->live("click").empty());
}

TEST_F(AudioSourceTest, MuteAndMasterVolumeSilenceWithoutStopping) {
    source->setVolume(0.6f);
    source->play();
    source->setMute(true);
    EXPECT_FLOAT_EQ(last().volume, 0);
    audio->setMasterVolume(0);
    EXPECT_FLOAT_EQ(recording->masterVolume(), 0);
    // Half of the one-second clip. The voice keeps its place in time while silent, so it is still
    // playing afterwards.
    run(0.5);
    EXPECT_TRUE(source->isPlaying());
    source->setMute(false);
    // Muting left the source's own volume setting as it was, so 0.6 comes back.
    EXPECT_FLOAT_EQ(last().volume, 0.6f);

    // The master volume is held within 0 to 1: 1.7 becomes 1, and -1 becomes 0.
    audio->setMasterVolume(1.7f);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1);
    audio->setMasterVolume(-1);
    EXPECT_FLOAT_EQ(recording->masterVolume(), 0);
}

TEST_F(AudioSourceTest, AGroupsVolumeScalesItsVoicesAtOnceAndTheOthersNot) {
    GameObject& band = runtime.createObject("Band");
    AudioSource& music = band.addComponent<AudioSource>();
    music.setGroup(engine::AudioGroup::Music);
    music.setClip(withIntro);
    music.setVolume(0.5f);
    music.play();
    source->setVolume(0.8f);
    source->play();
    audio->setGroupVolume(engine::AudioGroup::Music, 0.5f);
    // Used as a live view of the backend's list: index 2 is read further down for a one-shot that
    // has not been started yet. Index 0 is the music and index 1 the effect, in the order they
    // were played.
    const auto& playbacks = recording->playbacks();
    EXPECT_FLOAT_EQ(playbacks[0].volume, 0.25f) << "the music playing now";
    EXPECT_FLOAT_EQ(playbacks[1].volume, 0.8f) << "an effect";
    source->playOneShot(oneSecond, 0.5f);
    audio->setGroupVolume(engine::AudioGroup::Effects, 0.5f);
    EXPECT_FLOAT_EQ(playbacks[1].volume, 0.4f);
    // Three factors multiply here: source 0.8, one-shot 0.5 and group 0.5 make 0.2.
    EXPECT_FLOAT_EQ(playbacks[2].volume, 0.2f) << "a one-shot answers to its source's group";
    music.setVolume(1);
    EXPECT_FLOAT_EQ(playbacks[0].volume, 0.5f) << "the group's volume holds over the source's own";
    audio->setGroupVolume(engine::AudioGroup::Music, 3);
    EXPECT_FLOAT_EQ(audio->groupVolume(engine::AudioGroup::Music), 1);
}

TEST_F(AudioSourceTest, DestroyingOrDeactivatingTheObjectStopsItsSounds) {
    source->setLoop(true);
    source->play();
    source->playOneShot(oneSecond);
    run(0.5);
    runtime.destroy(object);
    // destroy() leaves the work to the next frame, which is why the sounds end at 0.5 s plus one
    // frame.
    runtime.frame(kStep);
    ASSERT_EQ(recording->playbacks().size(), 2u);
    for (const auto& p : recording->playbacks()) {
        EXPECT_EQ(p.endedBy, VoiceEnd::Stopped) << p.clip;
        EXPECT_DOUBLE_EQ(*p.endedAt, 0.5 + kStep);
    }
    EXPECT_EQ(audio->playingVoices(), 0);

    GameObject& other = runtime.createObject("Other");
    auto& second = other.addComponent<AudioSource>();
    second.setClip(oneSecond);
    second.play();
    other.setActive(false);
    // No frame has run since setActive(false), so switching the object off stops its sound at
    // once, unlike destroying it.
    EXPECT_EQ(*last().endedBy, VoiceEnd::Stopped);
    second.play();
    EXPECT_EQ(recording->playbacks().size(), 3u) << "a disabled source does not play";
    EXPECT_TRUE(engine::Log::contains("cannot play 'beep' while disabled"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSceneGoesLiveAndClonesCopySettingsOnly) {
    runtime.registerScene("Station", [this](engine::Scene& scene) {
        auto& s = scene.createObject("Crowd").addComponent<AudioSource>();
        s.setClip(audio->clip("beep"));
        s.setLoop(true);
        s.setVolume(0.3f);
        s.setPlayOnAwake(true);
    });
    runtime.loadScene("Station");
    // Awakening happens as the scene goes live in this frame, and with it the play on awake.
    runtime.frame(kStep);
    ASSERT_EQ(recording->live("beep").size(), 1u);
    EXPECT_FLOAT_EQ(recording->live("beep")[0]->volume, 0.3f);

    GameObject& original = *runtime.find("Crowd");
    GameObject& copy = runtime.instantiate(original);
    // No frame runs between cloning and these checks, so the copy of an active object has already
    // awoken and begun its own playback.
    auto* cloned = copy.getComponent<AudioSource>();
    EXPECT_TRUE(cloned->loop());
    EXPECT_FLOAT_EQ(cloned->volume(), 0.3f);
    EXPECT_TRUE(cloned->isPlaying()) << "played on its own awakening";
    EXPECT_EQ(recording->live("beep").size(), 2u);
    original.getComponent<AudioSource>()->stop();
    EXPECT_TRUE(cloned->isPlaying());
}

TEST_F(AudioSourceTest, ClipLibraryFindsClipsByName) {
    EXPECT_EQ(audio->clip("beep"), oneSecond);
    EXPECT_TRUE(audio->hasClip("horn"));
    // Registering under a name already in use redirects the name. The source shares ownership of
    // the old clip, so what it holds stays valid.
    auto replacement = audio->registerClip(AudioClip("beep", 1000, 1, std::vector<float>(10, 0)));
    EXPECT_EQ(audio->clip("beep"), replacement);
    EXPECT_EQ(source->clip(), oneSecond) << "a source keeps the clip it was given";
    EXPECT_EQ(audio->clip("whistle"), nullptr);
    EXPECT_TRUE(engine::Log::contains("no clip named 'whistle'"));
}

TEST(AudioClipTest, DescribesItsPcmAndRejectsWhatCannotPlay) {
    // 44100 values over 2 channels make 22050 frames, one second at this rate. Each sample is
    // -16384 / 32768 = -0.5, and the loop starts at frame 100.
    const AudioClip stereo = AudioClip::fromInt16("s", 22050, 2, std::vector<std::int16_t>(44100, -16384), 100);
    EXPECT_EQ(stereo.frames(), 22050u);
    EXPECT_DOUBLE_EQ(stereo.length(), 1.0);
    EXPECT_NEAR(stereo.loopStart(), 100.0 / 22050, 1e-12);
    EXPECT_FLOAT_EQ(stereo.samples()[0], -0.5f);

    // In turn: a rate of zero, three channels, three samples that do not divide into stereo
    // frames, no samples at all, and a loop start of 2 in a clip whose last frame is 1.
    EXPECT_THROW(AudioClip("x", 0, 1, {0.1f}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 44100, 3, {0.1f, 0.1f, 0.1f}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 44100, 2, {0.1f, 0.1f, 0.1f}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 44100, 1, {}), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", 44100, 1, {0.1f, 0.2f}, 2), std::invalid_argument);
}

}  // namespace
