#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/pointer_handler.h"

namespace railhop {

// Press-and-release bounce of a UI button: it shrinks at once when pressed
// and springs back (to 1.2 for "Halt", 1.5 for "Horn") when released. The
// spring runs on real time, so it works on the pause panel too.
class UIButtonClickAnimation : public engine::Behaviour,
                               public engine::PointerDownHandler,
                               public engine::PointerUpHandler {
public:
    static constexpr float kPressShrink = 0.2f;
    static constexpr float kReleaseSeconds = 0.25f;

    engine::Vec3 mv_ButtonScale{1};
    engine::Vec3 mv_ButtonScaleHAlt{1.2f};
    engine::Vec3 mv_ButtonScaleHorn{1.5f};
    engine::Vec3 MainVal{1};

    void start() override;
    void onPointerDown(engine::PointerEvent& event) override;
    void onPointerUp(engine::PointerEvent& event) override;

private:
    engine::TweenId release_ = 0;
};

}  // namespace railhop
