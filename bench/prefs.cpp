// Preference writes and reads per second. Every SQLite write is a durable
// commit (WAL, synchronous=FULL), so its figure is bounded by fsync.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"

namespace {

constexpr int kKeys = 64;

// Built once, on the first call, and then returned by reference, so the timed loops don't pay for
// making strings. Index 0 holds the name ending in 1, index 63 the one ending in 64.
const std::array<std::string, kKeys>& keys() {
    static const std::array<std::string, kKeys> names = [] {
        std::array<std::string, kKeys> result;
        for (int i = 0; i < kKeys; ++i) result[i] = "StarsGainedInEachLevel" + std::to_string(i + 1);
        return result;
    }();
    return names;
}

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = "/tmp/railhop-bench-prefs-XXXXXX";
        // mkdtemp fills in the X characters in place, so pattern holds the real name only after it
        // succeeds.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path file() const { return path_ / "prefs.db"; }

private:
    std::filesystem::path path_;
};

// Member order matters: folder must exist before store opens a file in it, and store is destroyed
// first, before the folder is removed.
struct Sqlite {
    BenchFolder folder;
    std::unique_ptr<engine::PreferenceStore> store = engine::SqlitePreferenceStore::open(folder.file());
};

struct Memory {
    std::unique_ptr<engine::PreferenceStore> store = std::make_unique<engine::MemoryPreferenceStore>();
};

// Backend needs a default constructor and a store pointer. The value is the running count, so a
// key never gets the number it already holds: the first key is given 0, then 64, then 128.
template <typename Backend>
void SetIntRotatingKey(benchmark::State& state) {
    Backend backend;
    int i = 0;
    for (auto _ : state) {
        backend.store->setInt(keys()[static_cast<std::size_t>(i % kKeys)], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

template <typename Backend>
void GetIntRotatingKey(benchmark::State& state) {
    Backend backend;
    // Filled before timing starts, so each timed read finds its key.
    for (int i = 0; i < kKeys; ++i) backend.store->setInt(keys()[static_cast<std::size_t>(i)], i);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(backend.store->getInt(keys()[static_cast<std::size_t>(i % kKeys)]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

template <typename Backend>
void GetStringTrainsKey(benchmark::State& state) {
    Backend backend;
    backend.store->setString("UnlockedTrainString", "1001000000");
    for (auto _ : state) benchmark::DoNotOptimize(backend.store->getString("UnlockedTrainString"));
    state.SetItemsProcessed(state.iterations());
}

// Waiting for the disk uses hardly any CPU time, so this case is measured, and its iteration count
// chosen, by wall clock.
BENCHMARK(SetIntRotatingKey<Sqlite>)->Name("Sqlite/SetIntRotatingKey")->UseRealTime();
BENCHMARK(GetIntRotatingKey<Sqlite>)->Name("Sqlite/GetIntRotatingKey");
BENCHMARK(GetStringTrainsKey<Sqlite>)->Name("Sqlite/GetString");
BENCHMARK(SetIntRotatingKey<Memory>)->Name("Memory/SetIntRotatingKey");
BENCHMARK(GetIntRotatingKey<Memory>)->Name("Memory/GetIntRotatingKey");
BENCHMARK(GetStringTrainsKey<Memory>)->Name("Memory/GetString");

}  // namespace
