/*
 * Records the seat's local position in awake so that ResetToOriginalPos can undo later nudges; a
 * train without a seat skips both.
 */
#include "game/frontend/selection_train_script.h"

#include "engine/core/transform.h"

namespace railhop {

void SelectionTrainScript::awake() {
    if (TrainFrontViewCameraPos) _startPos = TrainFrontViewCameraPos->localPosition();
}

void SelectionTrainScript::ResetToOriginalPos() {
    if (TrainFrontViewCameraPos) TrainFrontViewCameraPos->setLocalPosition(_startPos);
}

void SelectionTrainScript::setParent(engine::Transform* _parent) { transform().setParent(_parent); }

}  // namespace railhop
