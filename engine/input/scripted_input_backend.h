#pragma once

#include <vector>

#include "engine/input/input_backend.h"
#include "engine/input/input_event.h"

namespace engine {

// Input from a script or a test. Everything queued is delivered at the next
// input phase, in the order queued. A touch that begins and ends in one
// delivery is still seen for two frames (began, then ended): Input keeps one
// change per touch and key per frame.
class ScriptedInputBackend final : public InputBackend {
public:
    void queue(InputEvent event) { queued_.push_back(std::move(event)); }

    void touchBegan(Vec2 position, int id = 0) { queue(InputEvent::at(InputEvent::Kind::TouchBegan, position, id)); }
    void touchMoved(Vec2 position, int id = 0) { queue(InputEvent::at(InputEvent::Kind::TouchMoved, position, id)); }
    void touchEnded(Vec2 position, int id = 0) { queue(InputEvent::at(InputEvent::Kind::TouchEnded, position, id)); }
    void touchCanceled(Vec2 position, int id = 0) {
        queue(InputEvent::at(InputEvent::Kind::TouchCanceled, position, id));
    }
    void mouseMoved(Vec2 position) { queue(InputEvent::at(InputEvent::Kind::MouseMoved, position)); }
    void wheel(Vec2 notches) { queue(InputEvent::at(InputEvent::Kind::Wheel, notches)); }
    void keyDown(std::string name) { queue(InputEvent::keyEvent(InputEvent::Kind::KeyDown, std::move(name))); }
    void keyUp(std::string name) { queue(InputEvent::keyEvent(InputEvent::Kind::KeyUp, std::move(name))); }
    void back() { queue(InputEvent::at(InputEvent::Kind::Back, Vec2(0))); }
    void resize(Vec2 screenSize) { queue(InputEvent::at(InputEvent::Kind::Resized, screenSize)); }
    void leaveWindow() { queue(InputEvent::at(InputEvent::Kind::WindowLeft, Vec2(0))); }
    void plugController(bool in, std::string name) {
        queue(InputEvent::keyEvent(in ? InputEvent::Kind::ControllerConnected : InputEvent::Kind::ControllerDisconnected,
                                   std::move(name)));
    }

    bool empty() const { return queued_.empty(); }

    void poll(Input& input) override;

private:
    std::vector<InputEvent> queued_;
};

}  // namespace engine
