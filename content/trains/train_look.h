#pragma once

#include "content/data/train_plan.h"
#include "content/props/shape_builder.h"

namespace railhop::content {

// The body of a train's vehicles in its own colours, built about the
// vehicle's middle at rail height, nose towards +Z. `glass` takes the
// windows and lamps, which are drawn unlit. Wheels and door leaves are not
// part of it: they move and are their own objects.
void locomotiveBody(ShapeBuilder& body, ShapeBuilder& glass, const TrainPlan& plan);
void carriageBody(ShapeBuilder& body, ShapeBuilder& glass, const TrainPlan& plan);
// One visible wheel, its axle along X.
void trainWheel(ShapeBuilder& b, const TrainPlan& plan);
// A door leaf, 0.9 m wide, about its middle.
void doorLeaf(ShapeBuilder& b, const TrainPlan& plan);

// Sizes every style shares.
inline constexpr float kTrainWidth = 2.9f;
inline constexpr float kFloorHeight = 1.25f;
inline constexpr float kDoorHeight = 2.05f;
inline constexpr float kDoorLeafWidth = 0.9f;

}  // namespace railhop::content
