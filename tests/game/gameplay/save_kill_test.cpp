// The end of a level's save under SIGKILL: a game process saving its result
// over and over on a file store is killed at random moments, and every time
// the file it leaves holds whole results only and passes SQLite's check.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "engine/prefs/sqlite_preference_store.h"
#include "game/core/saved_progress.h"
#include "tests/engine/prefs/temp_dir.h"
#include "tests/game/gameplay/gameplay_fixture.h"

namespace railhop {
namespace {

using G = GlobalVariables;

struct Saved {
    bool ok = false;  // integrity_check said so
    long long stars = 0, coins = 0, score = 0, unlocked = 0;
};

Saved readBack(const std::filesystem::path& path) {
    Saved s;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        s.ok = !std::filesystem::exists(path);  // killed before the store was made
        return s;
    }
    auto one = [db](const std::string& sql) -> std::string {
        sqlite3_stmt* st = nullptr;
        std::string value;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(st, 0);
            value = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(st);
        return value;
    };
    s.ok = one("PRAGMA integrity_check") == "ok";
    auto key = [&](const std::string& k) {
        const std::string v = one("SELECT int_value FROM prefs WHERE key = '" + k + "'");
        return v.empty() ? 0LL : std::stoll(v);
    };
    if (!one("SELECT name FROM sqlite_master WHERE name = 'prefs'").empty()) {
        s.stars = key(starsGainedInLevelKey(5));
        s.coins = key(G::sTotalCoinsAvaliable);
        s.score = key(G::sTotalScoreInGame);
        s.unlocked = key(kTotalLevelsToUnlockKey);
    }
    sqlite3_close(db);
    return s;
}

class SaveKillTest : public testing::GameplayScene {
protected:
    // In the child: finish level 5 with three stars, then save that result
    // again and again, as a player's repeated runs would, until killed.
    // `saving` hears a byte once the saves have begun.
    [[noreturn]] void saveUntilKilled(const std::filesystem::path& path, int saving) {
        prefs.use(engine::SqlitePreferenceStore::open(path));
        load({.level = 5, .stops = 1, .maxCoins = 1000, .maxXP = 900});
        startDriving();
        manager().mi_XPPoint = 900;
        manager().calculateStarsCountInUpdate();
        manager().OnStationStop();
        run(6.5);
        const char begun = 1;
        if (write(saving, &begun, 1) != 1) _exit(1);
        for (;;) manager().saveLevelResult();
    }
};

TEST_F(SaveKillTest, AResultKilledMidSaveIsThereWholeOrNotAtAll) {
    engine::Log::setEcho(false);
    TempDir dir;
    const std::filesystem::path path = dir / "prefs.db";
    std::mt19937 dice(20261225);
    constexpr int kKills = 100;
    int partial = 0, failedChecks = 0, results = 0;  // results: whole ones saved by the end
    for (int kill = 0; kill < kKills; ++kill) {
        int saving[2];
        ASSERT_EQ(pipe(saving), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveUntilKilled(path, saving[1]);
        char begun = 0;
        ASSERT_EQ(read(saving[0], &begun, 1), 1);
        close(saving[0]);
        close(saving[1]);
        // Anywhere among its saves, however slow the machine.
        usleep(dice() % 20000);
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";

        const Saved s = readBack(path);
        failedChecks += !s.ok;
        // Each result pays the same coins into the balance and the score, and
        // comes with its stars and the next level.
        const bool whole = s.coins == s.score && (s.coins == 0 || (s.stars == 3 && s.unlocked == 6)) &&
                           s.coins % 1000 == 0;
        partial += !whole;
        results = static_cast<int>(s.coins / 1000);
        if (!whole) ADD_FAILURE() << "kill " << kill << ": stars " << s.stars << ", coins " << s.coins << ", score "
                                  << s.score << ", next level " << s.unlocked;
    }
    EXPECT_EQ(partial, 0);
    EXPECT_EQ(failedChecks, 0);
    std::printf("%d kills, %d whole results saved, %d partial saves, %d failed integrity checks\n", kKills, results,
                partial, failedChecks);
    engine::Log::setEcho(true);
}

}  // namespace
}  // namespace railhop
