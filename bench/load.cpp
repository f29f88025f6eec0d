// What loading a theme scene costs: the shipped levels one by one, and how
// the load, a headless frame and the memory grow with the length of the
// line, on levels made here of a 2 km and a 10 km line.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/autopilot_run.h"
#include "app/game_runtime.h"
#include "content/data/content_library.h"
#include "content/sounds/game_sounds.h"
#include "content/theme/theme_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/autopilot.h"

namespace {

using railhop::content::ContentLibrary;
using railhop::content::LevelPlan;
using railhop::content::TrackPiece;

constexpr const char* kTheme = "GreenIland_theme";
constexpr float kFrame = 1.0f / 60;

double heapMegabytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// The meshes of the scene as held in memory (vertices and indices, with the
// room their vectors have left to grow).
double meshMegabytes(engine::Runtime& rt) {
    size_t bytes = 0;
    std::set<const engine::Mesh*> seen;
    for (const auto& o : rt.activeScene().objects()) {
        const auto* r = o->getComponent<engine::MeshRenderer>();
        if (!r || !r->mesh() || !seen.insert(r->mesh().get()).second) continue;
        const engine::Mesh& m = *r->mesh();
        bytes += m.positions.capacity() * sizeof(engine::Vec3) + m.normals.capacity() * sizeof(engine::Vec3) +
                 m.uvs.capacity() * sizeof(engine::Vec2) + m.colors.capacity() * sizeof(engine::Color) +
                 m.indices.capacity() * sizeof(std::uint32_t);
    }
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// What the loaded scene holds: heap since `heapBefore`, meshes, objects.
void countScene(benchmark::State& state, engine::Runtime& rt, double heapBefore) {
    state.counters["heap MB"] = heapMegabytes() - heapBefore;
    state.counters["mesh MB"] = meshMegabytes(rt);
    state.counters["objects"] = static_cast<double>(rt.activeScene().objects().size());
}

TrackPiece straight(float length) {
    TrackPiece p;
    p.length = length;
    return p;
}

TrackPiece curve(float radius, float turn) {
    TrackPiece p;
    p.kind = TrackPiece::Kind::Curve;
    p.radius = radius;
    p.turn = turn;
    p.length = radius * glm::radians(std::abs(turn));
    return p;
}

TrackPiece junction() {
    TrackPiece p;
    p.kind = TrackPiece::Kind::Junction;
    p.side = p.asked = railhop::eDIRECTION_TO_CHANGE::Right;
    p.radius = 250;
    p.turn = 12;
    p.spur = 90;
    p.board = 90;
    p.length = p.radius * glm::radians(p.turn);
    return p;
}

// A level of `km` kilometres made the way the shipped ones are: each
// kilometre bends one way and back, and holds a signal, a level crossing
// and a station, with limits between; the line has one junction (in its
// second kilometre) and one bridge (in its first).
LevelPlan lineOf(int km, int level = 1) {
    LevelPlan plan;
    plan.file = fmt::format("{} km line", km);
    plan.level = level;
    plan.theme = kTheme;
    plan.name = plan.file;
    plan.maxCoins = 1000;
    plan.maxXp = 1000;
    plan.seed = 7 + level;
    plan.leadIn = 110;
    plan.startPlatform = -1;
    for (int k = 0; k < km; ++k) {
        const float block = 1000.0f * static_cast<float>(k);
        const float bend = k % 2 == 0 ? 10.0f : -10.0f;
        const TrackPiece middle = k == 1 ? junction() : straight(junction().length);
        for (const TrackPiece& p : {straight(100), middle, straight(250 - middle.length), curve(900, bend),
                                    straight(500 - 2 * curve(900, bend).length), curve(900, -bend), straight(150)}) {
            plan.track.push_back(p);
        }
        plan.limits.push_back({0, block + 40, k == 0 ? 30 : 100});
        plan.limits.push_back({0, block + 700, 60});
        plan.signals.push_back({0, block + 450, 10, 150, 12, true});
        plan.crossings.push_back({0, block + 650, 110, 2});
        plan.stations.push_back({0, block + 900, k % 2 == 0, fmt::format("Stop {}", k + 1), 4, 100});
        plan.legSeconds.push_back(80);
    }
    plan.bridges.push_back({0, 100, 220});
    return plan;
}

std::shared_ptr<const ContentLibrary> libraryWith(std::vector<LevelPlan> levels) {
    auto library =
        std::make_shared<ContentLibrary>(railhop::content::loadContent(railhop::content::embeddedDataFiles()));
    library->levels = std::move(levels);
    return library;
}

// A theme's levels, 5 to 9 km long from its first level to its last: the
// largest theme (the green island's eleven) and the heaviest to dress (the
// town's nine, all blocks and streets).
struct ThemeCase {
    const char* scene;
    std::vector<int> levels;
};
const ThemeCase kThemeCases[] = {
    {kTheme, {1, 3, 6, 10, 14, 17, 23, 30, 33, 44, 45}},
    {"City theme", {5, 9, 15, 20, 25, 29, 35, 40, 50}},
};

std::vector<LevelPlan> themeLevels(const ThemeCase& theme) {
    std::vector<LevelPlan> levels;
    const size_t n = theme.levels.size();
    for (size_t i = 0; i < n; ++i) {
        LevelPlan plan = lineOf(5 + static_cast<int>((4 * i + n / 2) / (n - 1)), theme.levels[i]);
        plan.theme = theme.scene;
        levels.push_back(std::move(plan));
    }
    return levels;
}

struct Game {
    // The shipped theme scene at that level, or one holding only `library`'s level.
    explicit Game(int level, std::shared_ptr<const ContentLibrary> library = nullptr) {
        engine::Log::setEcho(false);
        options.prefs = "memory";
        options.scene = kTheme;
        options.level = level;
        game = railhop::makeHeadlessRuntime(options);
        if (library) railhop::content::registerThemeScenes(game->runtime, library);
    }

    // Seconds the scene took to load, in the frame that loaded it.
    double load() {
        railhop::boot(*game, options);
        game->runtime.frame(kFrame);
        return game->runtime.lastFrameTiming().load;
    }

    railhop::LaunchOptions options;
    std::unique_ptr<railhop::GameRuntime> game;
};

// The first load of a game also waits for its clips, which are made then
// (on other threads, as are the sprites the first time in the process, while
// the levels are built); this is what making the clips costs.
void BM_MakeTheGameSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(railhop::content::makeGameSounds());
}
BENCHMARK(BM_MakeTheGameSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

// The theme scene at each shipped level: the first load of a fresh game (its
// clips included), and loading it again, as a retry or the next level does.
void BM_FirstLoadOfShippedLevel(benchmark::State& state) {
    for (auto _ : state) {
        Game g(static_cast<int>(state.range(0)));
        state.SetIterationTime(g.load());
    }
}
void shippedLevels(benchmark::internal::Benchmark* b) {
    b->ArgName("level")->Args({1})->Args({3})->Args({6})->Args({10})->Args({14});
}
BENCHMARK(BM_FirstLoadOfShippedLevel)->Apply(shippedLevels)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadAgainShippedLevel(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)));
    g.load();
    for (auto _ : state) state.SetIterationTime(g.load());
}
BENCHMARK(BM_LoadAgainShippedLevel)->Apply(shippedLevels)->UseManualTime()->Unit(benchmark::kMillisecond);

// A level of that many kilometres: loading it again, and what the loaded
// game holds.
void BM_LoadAgainLine(benchmark::State& state) {
    const auto library = libraryWith({lineOf(static_cast<int>(state.range(0)))});
    const double before = heapMegabytes();
    Game g(1, library);
    g.load();
    for (auto _ : state) state.SetIterationTime(g.load());
    countScene(state, g.game->runtime, before);
}
BENCHMARK(BM_LoadAgainLine)->ArgName("km")->Arg(2)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// A whole theme scene with its first (5 km) or last (9 km) level played.
// The goal is a load under 200 ms; what the theme's other levels cost is
// the load beyond that of the played level alone (BM_LoadAgainLine).
void BM_LoadAgainTheme(benchmark::State& state) {
    const ThemeCase& theme = kThemeCases[state.range(0)];
    const auto library = libraryWith(themeLevels(theme));
    const double before = heapMegabytes();
    Game g(state.range(1) == 0 ? theme.levels.front() : theme.levels.back(), library);
    g.options.scene = theme.scene;
    g.load();
    for (auto _ : state) state.SetIterationTime(g.load());
    countScene(state, g.game->runtime, before);
}
BENCHMARK(BM_LoadAgainTheme)
    ->ArgNames({"theme", "last"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A headless frame on that line, driven by the autopilot as --stats drives,
// past the opening camera tour.
void BM_HeadlessFrameOnLine(benchmark::State& state) {
    Game g(1, libraryWith({lineOf(static_cast<int>(state.range(0)))}));
    g.load();
    engine::Runtime& rt = g.game->runtime;
    for (int i = 0; i < 60 * 8; ++i) {
        railhop::engageAutopilot(railhop::Autopilot::kCruiseShare);
        rt.frame(kFrame);
    }
    for (auto _ : state) rt.frame(kFrame);
    state.counters["components"] = static_cast<double>(rt.liveComponentCount());
}
BENCHMARK(BM_HeadlessFrameOnLine)->ArgName("km")->Arg(2)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
