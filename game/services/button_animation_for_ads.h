#pragma once

#include "game/services/button_scale_anim.h"

namespace railhop {

// The pulse of the advertisement buttons: the same as ButtonScaleAnim.
class ButtonAnimationForAds : public ButtonScaleAnim {};

}  // namespace railhop
