/*
 * Measures the game's synthesised sounds instead of listening to them. All clips are registered
 * once for the whole suite, and a table gives the length range of each and whether it loops. The
 * tests check the samples for level, for silent ends or smooth loop joins, and for being identical
 * when synthesised again.
 */
#include "content/sounds/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"

namespace {

using engine::AudioClip;

// Lengths are in seconds with both bounds included. The loops flag selects between the silent-ends
// check and the loop-join check.
struct Expected {
    std::string name;
    double minSeconds, maxSeconds;
    bool loops;
};

const Expected kClips[] = {
    {"click", 0.02, 0.3, false},  {"click2", 0.02, 0.3, false},   {"horn", 2.5, 8, true},       {"brake", 1.5, 8, true},
    {"background", 10, 20, true}, {"crowd", 5, 20, true},         {"slow", 2, 10, true},        {"fast", 2, 10, true},
    {"idle", 1, 10, true},        {"levelcomplete", 1, 5, false}, {"levelfailed", 1, 5, false},
};

// The largest step between neighbouring samples over count samples from `from`.
float steepest(const std::vector<float>& s, std::size_t from, std::size_t count) {
    float step = 0;
    // Comparison begins with the pair at from and from + 1, so count samples give count - 1 steps.
    // The range must lie within the vector.
    for (std::size_t i = from + 1; i < from + count; ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

class GameSoundsTest : public ::testing::Test {
protected:
    // Runs once for the suite, so the sounds are not synthesised again for each test.
    static void SetUpTestSuite() {
        audio = new engine::AudioSystem(time, std::make_unique<engine::RecordingAudioBackend>(time));
        railhop::content::registerGameSounds(*audio);
    }
    static void TearDownTestSuite() {
        delete audio;
        audio = nullptr;
    }

    // The audio system and its backend are both handed this clock, so it has to outlive them.
    // Being static it does, as the system is deleted when the suite ends.
    static inline engine::Time time;
    static inline engine::AudioSystem* audio = nullptr;
};

TEST_F(GameSoundsTest, EveryClipIsThereFinitePlayableAndAudible) {
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        // Must stop here on a missing clip, since the lookup below is dereferenced directly.
        ASSERT_TRUE(audio->hasClip(e.name));
        const AudioClip& clip = *audio->clip(e.name);
        EXPECT_GE(clip.length(), e.minSeconds);
        EXPECT_LE(clip.length(), e.maxSeconds);
        const std::vector<float>& s = clip.samples();
        // Comes before the peak check because comparisons with NaN are false, and a NaN could slip
        // past the search for the maximum.
        ASSERT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
        EXPECT_LE(*std::max_element(s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }),
                  1.0f);
        double energy = 0;
        for (float x : s) energy += static_cast<double>(x) * x;
        // Root mean square over the whole clip, summed in double to keep precision over many
        // samples.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.02) << "too quiet to be heard";
    }
}

TEST_F(GameSoundsTest, OneShotsStartAndEndInSilenceAndLoopsJoinWithoutAClick) {
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        const AudioClip& clip = *audio->clip(e.name);
        const std::vector<float>& s = clip.samples();
        if (!e.loops) {
            EXPECT_LT(std::abs(s.front()), 0.01f);
            EXPECT_LT(std::abs(s.back()), 0.01f);
            continue;
        }
        // A loop jumps from its last sample back to its loop start: that
        // step must be no steeper than the sound is on either side of it.
        const std::size_t loopStart = clip.loopStartFrame();
        const float jump = std::abs(s[loopStart] - s.back());
        // Takes the steepest step among the 64 samples before the end and the 64 after the loop
        // start. If that is 0.02, a jump of up to 0.04 passes; the fixed 0.01 leaves some room
        // where both sides are nearly flat.
        const float around = std::max(steepest(s, s.size() - 64, 64), steepest(s, loopStart, 64));
        EXPECT_LE(jump, 1.5f * around + 0.01f) << "loop start " << loopStart;
    }
    EXPECT_GT(audio->clip("horn")->loopStart(), 0.0) << "the horn's attack is heard once, not on every repeat";
    // The horn loops, so the silent-start check above skipped it.
    EXPECT_LT(std::abs(audio->clip("horn")->samples().front()), 0.01f);
}

TEST_F(GameSoundsTest, SynthesisIsTheSameOnEveryRun) {
    for (const AudioClip& again : railhop::content::makeGameSounds()) {
        // Samples are compared exactly, without tolerance, so synthesis may not depend on anything
        // that changes between calls.
        EXPECT_EQ(again.samples(), audio->clip(again.name())->samples()) << again.name();
    }
}

}  // namespace
