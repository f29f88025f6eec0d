#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class InputRecording;
class Runtime;

// Plays the first `frames` frames of a recording through the runtime, each
// with its recorded length and input, as fast as they go: nothing drawn,
// nothing heard, no web page opened, the input backend and the recordings
// left out. Call it between frames. Input starts clear, as a recording
// begins; drawing, sound, web pages, the backend, the recordings and the
// input's screen size (which recorded resizes change) are as before when it
// returns, even by an exception. `beforeFrame`, when given, is called with
// each frame's index before it is played.
void fastForward(Runtime& runtime, const InputRecording& recording, size_t frames,
                 const std::function<void(size_t frame)>& beforeFrame = {});

}  // namespace engine
