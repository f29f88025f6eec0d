/*
 * Holds the in-memory and the SQLite preference stores to the same behaviour by running each typed
 * test once per backend, through the PreferenceStore interface alone. The tests cover round trips,
 * defaults, changes of kind and batches that are saved whole or dropped. A last test, for the
 * in-memory store alone, uses its switch for refusing saves to check how a failure is reported.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/core/log.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "tests/engine/prefs/temp_dir.h"

namespace {

using engine::PreferenceStore;
using Kind = PreferenceStore::Kind;

struct MemoryBackend {
    std::unique_ptr<PreferenceStore> open() { return std::make_unique<engine::MemoryPreferenceStore>(); }
};

// A fresh directory for each test keeps values from leaking from one test into the next.
struct SqliteBackend {
    TempDir dir;
    std::unique_ptr<PreferenceStore> open() { return engine::SqlitePreferenceStore::open(dir / "prefs.db"); }
};

template <typename Backend>
class PreferenceStoreTest : public ::testing::Test {
protected:
    Backend backend;
    // Declared after backend because it is opened through it. Members are destroyed in reverse
    // order, so the store goes before the directory its file is in.
    std::unique_ptr<PreferenceStore> store = backend.open();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PreferenceStoreTest, Backends);

// Keys that would break a store that built its SQL from strings.
const std::string kOddKeys[] = {
    "plain",
    "it's",
    "say \"hi\"",
    "x'); DROP TABLE prefs; --",
    "?1 :key @v $v %s",
    "ünïcødé ✓ 列車",
    "with\nnewline\tand tab",
    "",
    std::string(2000, 'k'),
};

TYPED_TEST(PreferenceStoreTest, IntsAndStringsRoundTripUnderOddKeys) {
    int n = 0;
    for (const auto& key : kOddKeys) {
        // Each key gets its own number, -7, 993, 1993 and so on, and all are written before the
        // first is read back. Two keys taken for one another would therefore show as a wrong
        // value. Members are reached through this-> because the base class depends on the template
        // parameter.
        this->store->setInt(key, n * 1000 - 7);
        this->store->setString(key + "#s", key + " value '\"");
        ++n;
    }
    this->store->setInt("min", INT_MIN);
    this->store->setInt("max", INT_MAX);
    this->store->setString("empty", "");

    n = 0;
    for (const auto& key : kOddKeys) {
        SCOPED_TRACE(key);
        // 99 is none of the stored numbers, so a key that was lost cannot pass for one that was
        // found.
        EXPECT_EQ(this->store->getInt(key, 99), n * 1000 - 7);
        EXPECT_EQ(this->store->kindOf(key), Kind::Int);
        EXPECT_EQ(this->store->getString(key + "#s"), key + " value '\"");
        EXPECT_EQ(this->store->kindOf(key + "#s"), Kind::String);
        ++n;
    }
    EXPECT_EQ(this->store->getInt("min", 0), INT_MIN);
    EXPECT_EQ(this->store->getInt("max", 0), INT_MAX);
    EXPECT_TRUE(this->store->hasKey("empty"));
    EXPECT_EQ(this->store->getString("empty", "fallback"), "");
}

TYPED_TEST(PreferenceStoreTest, AbsentKeysReadAsTheCallersDefault) {
    EXPECT_FALSE(this->store->hasKey("missing"));
    EXPECT_EQ(this->store->kindOf("missing"), Kind::Absent);
    EXPECT_EQ(this->store->getInt("missing"), 0);
    EXPECT_EQ(this->store->getInt("missing", 42), 42);
    EXPECT_EQ(this->store->getString("missing"), "");
    EXPECT_EQ(this->store->getString("missing", "dflt"), "dflt");
}

// A key holds one value of one kind. Storing the other kind drops the old value altogether, so the
// earlier 2 is not there to be read once the key holds text.
TYPED_TEST(PreferenceStoreTest, OverwriteReplacesValueAndKind) {
    auto& s = *this->store;
    s.setInt("k", 1);
    s.setInt("k", 2);
    EXPECT_EQ(s.getInt("k"), 2);

    s.setString("k", "now text");
    EXPECT_EQ(s.kindOf("k"), Kind::String);
    EXPECT_EQ(s.getString("k"), "now text");
    EXPECT_EQ(s.getInt("k", -1), -1);

    s.setInt("k", 3);
    EXPECT_EQ(s.kindOf("k"), Kind::Int);
    EXPECT_EQ(s.getString("k", "fb"), "fb");
    EXPECT_EQ(s.getInt("k"), 3);
}

// Nothing is converted between kinds: the text "12" does not read as the number 12, though the key
// itself counts as present.
TYPED_TEST(PreferenceStoreTest, ReadingTheOtherKindGivesTheDefault) {
    auto& s = *this->store;
    s.setInt("count", 5);
    s.setString("name", "12");
    EXPECT_EQ(s.getString("count", "fb"), "fb");
    EXPECT_EQ(s.getInt("name", 7), 7);
    EXPECT_TRUE(s.hasKey("count"));
    EXPECT_TRUE(s.hasKey("name"));
}

TYPED_TEST(PreferenceStoreTest, ABatchLandsWholeOrNotAtAll) {
    auto& s = *this->store;
    s.setInt("coins", 10);
    {
        engine::PreferenceBatch batch(s);
        s.setInt("coins", 30);
        s.setString("owned", "1100000000");
        EXPECT_EQ(s.getInt("coins"), 30) << "reads in a batch see its writes";
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(s.getInt("coins"), 30);
    EXPECT_EQ(s.getString("owned"), "1100000000");
    {
        // Going out of scope without commit() undoes the batch, so coins returns to 30. Dropping a
        // batch on purpose is not a failed save, hence lastSaveSucceeded() stays true.
        engine::PreferenceBatch batch(s);
        s.setInt("coins", 0);
        s.setInt("stars", 3);
    }  // left without a commit
    EXPECT_EQ(s.getInt("coins"), 30);
    EXPECT_FALSE(s.hasKey("stars"));
    EXPECT_TRUE(s.lastSaveSucceeded());
}

// Nested batches share the fate of the outermost one. An inner commit() returns true but saves
// nothing yet, and an inner batch left without a commit spoils the whole, including writes made by
// an earlier inner batch that did commit.
TYPED_TEST(PreferenceStoreTest, ANestedBatchCancelledFailsTheOuterOne) {
    auto& s = *this->store;
    engine::PreferenceBatch outer(s);
    s.setInt("stars", 3);
    {
        engine::PreferenceBatch inner(s);
        s.setInt("coins", 5);
        EXPECT_TRUE(inner.commit()) << "a nested commit waits for the outer one";
    }
    {
        engine::PreferenceBatch inner(s);
        s.setInt("score", 5);
    }
    // Unlike a batch that is simply dropped, a commit() that cannot go through counts as a failed
    // save.
    EXPECT_FALSE(outer.commit());
    EXPECT_FALSE(s.hasKey("stars"));
    EXPECT_FALSE(s.hasKey("coins"));
    EXPECT_FALSE(s.lastSaveSucceeded());
    // The outer batch is still in scope, but its commit() has ended it, so this write is saved on
    // its own.
    s.setInt("coins", 1);
    EXPECT_TRUE(s.lastSaveSucceeded()) << "the next save that works clears the failure";
}

TEST(MemoryPreferenceStoreTest, RefusedSavesLeaveTheValuesAndSaySo) {
    // Echo is a setting shared by all tests, so it is turned back on at the end.
    engine::Log::setEcho(false);
    engine::MemoryPreferenceStore s;
    s.setInt("coins", 10);
    s.failSaves(true);
    s.setInt("coins", 20);
    EXPECT_EQ(s.getInt("coins"), 10);
    EXPECT_FALSE(s.lastSaveSucceeded());
    {
        // In a batch the refusal comes out at commit(), which returns false and leaves none of the
        // batch's writes behind.
        engine::PreferenceBatch batch(s);
        s.setInt("stars", 3);
        EXPECT_FALSE(batch.commit());
    }
    EXPECT_FALSE(s.hasKey("stars"));
    s.failSaves(false);
    s.setInt("coins", 20);
    EXPECT_TRUE(s.lastSaveSucceeded());
    engine::Log::setEcho(true);
}

}  // namespace
