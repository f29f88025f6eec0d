#pragma once

namespace railhop::content {

class LevelSite;
struct BridgePlan;
struct CrossingPlan;
struct SignalPlan;
struct SpeedLimitPlan;
struct TutorialPlan;

// What stands beside the line and acts on the train as it passes.

// The opening tour's shots "Pos1" to "Pos3".
void buildOpeningShots(LevelSite& site);
// A speed-limit volume and its sign.
void buildSpeedLimit(LevelSite& site, const SpeedLimitPlan& limit);
// Level crossing `n`: the road, gates and crossbucks, the gate, horn and
// road-traffic volumes, and the cars that drive up to the gates.
void buildCrossing(LevelSite& site, const CrossingPlan& crossing, int n);
// Signal `n`: the mast and head with its aspects, the alert and exit
// volumes, and the train that crosses the line beyond it.
void buildSignal(LevelSite& site, const SignalPlan& signal, int n);
// The river bridge and its fixed camera with the volumes that switch to it.
void buildBridge(LevelSite& site, const BridgePlan& bridge);
void buildTutorialPoint(LevelSite& site, const TutorialPlan& tutorial);

}  // namespace railhop::content
