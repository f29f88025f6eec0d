/*
 * Clamps a fill amount before storing it, so 1.5 becomes 1.
 */
#include "engine/ui/ui_image.h"

namespace engine {

void UiImage::setFillAmount(float amount) { fillAmount_ = math::clamp01(amount); }

}  // namespace engine
