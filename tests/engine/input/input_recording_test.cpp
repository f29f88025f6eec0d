#include "engine/input/input_recording.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_backend.h"

namespace engine {
namespace {

// What a run's input phase takes, frame by frame, comes back event for event
// and bit for bit, whether a backend or a component pushed it.
TEST(InputRecordingTest, ARecordedRunPlaysBackFrameForFrame) {
    Time time;
    InputRecording recording(time);
    ScriptedInputBackend hand;
    Input input;
    input.setBackend(&hand);
    input.record(recording);
    time.unscaledDeltaTime = 1.0f / 60;
    hand.touchBegan({100.1f, 200.3f}, 2);
    hand.keyDown("pad left stick up");
    input.input();
    time.unscaledDeltaTime = 0.0333f;
    input.push(InputEvent::at(InputEvent::Kind::TouchEnded, {0.1f + 0.2f, 1e-7f}, 2));  // a component's finger
    hand.plugController(true, "Pad Pro");
    input.input();
    ASSERT_EQ(recording.frames().size(), 2u);

    std::vector<std::string> header;
    std::string error;
    const auto back = InputRecording::read(recording.write({"level 6", "train 1"}), header, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(header, (std::vector<std::string>{"level 6", "train 1"}));
    ASSERT_EQ(back->frames().size(), 2u);
    for (size_t f = 0; f < 2; ++f) {
        const auto& a = recording.frames()[f];
        const auto& b = back->frames()[f];
        EXPECT_EQ(a.delta, b.delta);
        ASSERT_EQ(a.events.size(), b.events.size());
        for (size_t i = 0; i < a.events.size(); ++i) {
            EXPECT_EQ(a.events[i].kind, b.events[i].kind);
            EXPECT_EQ(a.events[i].id, b.events[i].id);
            EXPECT_EQ(a.events[i].position, b.events[i].position) << "bit for bit";
            EXPECT_EQ(a.events[i].key, b.events[i].key);
        }
    }
    EXPECT_EQ(back->frames()[1].events[0].kind, InputEvent::Kind::TouchEnded) << "in the order pushed";

    ReplayInputBackend replay(*back);
    Input again;
    again.setBackend(&replay);
    EXPECT_FLOAT_EQ(replay.deltaOfNextFrame(), 1.0f / 60);
    again.input();
    EXPECT_TRUE(again.key("pad left stick up"));
    again.input();
    ASSERT_EQ(again.controllerChanges().size(), 1u);
    EXPECT_EQ(again.controllerChanges()[0].name, "Pad Pro");
    EXPECT_TRUE(replay.finished());
}

// A run cut back to a frame is the run as it stood when that frame ended:
// what was pushed for the frame to come goes too.
TEST(InputRecordingTest, KeptToItsFirstFramesARecordingGoesOnFromThere) {
    Time time;
    time.unscaledDeltaTime = 0.01f;
    InputRecording recording(time);
    Input input;
    input.record(recording);
    for (const char* key : {"a", "b", "c"}) {
        input.push(InputEvent::keyEvent(InputEvent::Kind::KeyDown, key));
        input.input();
    }
    input.push(InputEvent::keyEvent(InputEvent::Kind::KeyDown, "d"));
    recording.keepFirst(2);
    ASSERT_EQ(recording.frames().size(), 2u);
    EXPECT_EQ(recording.frames()[1].events[0].key, "b");
    input.input();
    ASSERT_EQ(recording.frames().size(), 3u);
    EXPECT_TRUE(recording.frames()[2].events.empty()) << "'d' was for a frame that is gone";
}

// What the engine makes from other input (a key's finger on its button) is
// applied but not recorded: a replay makes it again. Letting go is recorded;
// clearing, which a replay does before it starts, is not an event at all.
TEST(InputRecordingTest, OnlyThePlayersOwnInputIsRecorded) {
    Time time;
    InputRecording recording(time);
    Input input;
    input.record(recording);
    input.pushDerived(InputEvent::at(InputEvent::Kind::TouchBegan, {5, 5}, -100));
    input.push(InputEvent::keyEvent(InputEvent::Kind::KeyDown, "up"));
    input.input();
    ASSERT_NE(input.touch(-100), nullptr);
    ASSERT_EQ(recording.frames().back().events.size(), 1u);
    EXPECT_EQ(recording.frames().back().events[0].key, "up");

    input.letGo();
    input.input();
    EXPECT_FALSE(input.key("up"));
    EXPECT_FALSE(input.touch(-100)->down());
    ASSERT_EQ(recording.frames().back().events.size(), 2u);

    input.holdRecording(true);
    input.push(InputEvent::keyEvent(InputEvent::Kind::KeyDown, "h"));
    input.input();
    input.holdRecording(false);
    EXPECT_EQ(recording.frames().size(), 2u) << "held: no frame, no event";
    input.clear();
    EXPECT_FALSE(input.key("h"));
    EXPECT_TRUE(input.touches().empty());
}

TEST(InputRecordingTest, AFileThatIsNoRecordingSaysWhichLineIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{"level 6\n", "line 1: not a recording"},
                          Case{"railhop-input 1\nlevel 6\ne 0 0 1 2\n", "line 3: an event before any frame"},
                          Case{"railhop-input 1\nf 2\n", "line 2: a frame's length"},
                          Case{"railhop-input 1\nf 0.01\ne 42 0 1 2\n", "line 3: an event should be"},
                          Case{"railhop-input 1\nf 0.01\ne 0 0 nan 2\n", "line 3: an event should be"},
                          Case{"railhop-input 1\nf 0.01\nlevel 6\n", "line 3: neither a frame"}}) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> header;
        std::string error;
        EXPECT_FALSE(InputRecording::read(c.text, header, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace engine
