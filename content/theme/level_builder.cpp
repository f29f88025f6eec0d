#include "content/theme/level_builder.h"

#include <fmt/format.h>

#include "content/theme/level_site.h"
#include "content/theme/lineside_builder.h"
#include "content/theme/scenery_builder.h"
#include "content/theme/station_builder.h"
#include "content/theme/track_builder.h"
#include "engine/core/scene.h"
#include "game/gameplay/level_data.h"

namespace railhop::content {
namespace {

using engine::GameObject;

void levelData(LevelSite& site) {
    LevelData& data = site.object("LevelData").addComponent<LevelData>();
    data.mi_Level = site.plan.level;
    data.mi_NoOfStops = site.plan.stops();
    data.mf_TimeInSec = site.plan.legSeconds;
    data._iMaximumRewards = site.plan.maxCoins;
    data._iMaximumXPToGainForRewards = site.plan.maxXp;
    site.onLine("TrainPos", 0);
}

}  // namespace

LevelObjects buildLevel(engine::Scene& scene, engine::Transform* parent, const LevelPlan& plan, const ThemeLook& look,
                        WorldKit& kit) {
    LevelSite site(scene, parent, plan, look, kit);
    // The order matters twice over: the scenery's dice are thrown in this
    // order, and what comes first keeps its ground clear of what follows.
    levelData(site);
    buildOpeningShots(site);
    buildTrack(site);
    buildStartStation(site);
    for (size_t i = 0; i < plan.stations.size(); ++i) buildStation(site, plan.stations[i], static_cast<int>(i) + 1);
    for (const SpeedLimitPlan& l : plan.limits) buildSpeedLimit(site, l);
    for (size_t i = 0; i < plan.crossings.size(); ++i) buildCrossing(site, plan.crossings[i], static_cast<int>(i) + 1);
    for (size_t i = 0; i < plan.signals.size(); ++i) buildSignal(site, plan.signals[i], static_cast<int>(i) + 1);
    for (const BridgePlan& b : plan.bridges) buildBridge(site, b);
    for (const TutorialPlan& t : plan.tutorials) buildTutorialPoint(site, t);
    buildEndsOfTheLine(site);
    buildWorld(site);
    return std::move(site.out);
}

GameObject& buildLevelRoot(engine::Scene& scene, engine::Transform* parent, const LevelPlan& plan) {
    return scene.createObject(fmt::format("Level{}", plan.level), parent);
}

}  // namespace railhop::content
