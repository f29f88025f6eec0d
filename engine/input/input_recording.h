#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_backend.h"
#include "engine/input/input_event.h"

namespace engine {

struct Time;

// Every event the input system took, frame by frame, with each frame's
// length: what a run needs to be played again to the same end. Input hands
// it what was pushed since its last frame (a backend's events, and any a
// component pushed) when it polls; the frame's length is read from `time`.
class InputRecording {
public:
    struct Frame {
        float delta = 0;  // seconds, before the time scale
        std::vector<InputEvent> events;
    };

    explicit InputRecording(const Time& time) : time_(&time) {}
    InputRecording() = default;

    void take(const InputEvent& event) { taken_.push_back(event); }
    void endFrame();

    const std::vector<Frame>& frames() const { return frames_; }
    // Drops every frame after the first `count`, and what was taken for the
    // frame to come: the run as it stood when frame `count` ended.
    void keepFirst(size_t count);
    void reserve(size_t frames) { frames_.reserve(frames); }
    // Takes out of the last frame the events `drop` says did not reach the run.
    void dropFromLastFrame(const std::function<bool(const InputEvent&)>& drop);

    // As text: a first line naming the format, the caller's header lines,
    // then "f DELTA" for each frame and "e KIND ID X Y KEY" for its events.
    std::string write(const std::vector<std::string>& header) const;
    // Reads what write wrote; the header lines go to `header`. On a fault,
    // nothing and `error` says which line and what.
    static std::optional<InputRecording> read(std::string_view text, std::vector<std::string>& header,
                                              std::string& error);

private:
    const Time* time_ = nullptr;
    std::vector<InputEvent> taken_;
    std::vector<Frame> frames_;
};

// Plays a recording back as a backend: each poll pushes the next frame's
// events; deltaOfNextFrame says how long that frame is to be.
class ReplayInputBackend final : public InputBackend {
public:
    explicit ReplayInputBackend(const InputRecording& recording) : recording_(recording) {}
    void poll(Input& input) override;
    bool finished() const { return next_ >= recording_.frames().size(); }
    float deltaOfNextFrame() const;

private:
    const InputRecording& recording_;
    size_t next_ = 0;
};

}  // namespace engine
