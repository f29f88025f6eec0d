/*
 * Checks what the SQLite store does with its file: what survives a reopen, what other connections
 * see, and what happens to a file that is damaged, foreign, locked or out of reach. Files are
 * prepared by hand or through the SQLite C API, then opened with SqlitePreferenceStore::open(),
 * and the test looks at the values, the log and the directory. The line drawn throughout is that a
 * damaged file is renamed and replaced by a fresh store, while another program's database or an
 * unreadable file makes opening throw and stays in place. The last tests cover the default path,
 * which depends on environment variables.
 */
#include "engine/prefs/sqlite_preference_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/prefs/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferenceStore;
using ::testing::HasSubstr;

// "prefs.db.damaged-YYYYMMDD-HHMMSS"
bool isDamagedName(const std::string& name) {
    const std::string prefix = "prefs.db.damaged-";
    // The 15 characters after the prefix are 8 digits, a hyphen and 6 digits. The size is tested
    // first, so the index of the hyphen is in range when it is read. The digits are not checked
    // for being a real date.
    if (name.size() != prefix.size() + 15 || name.rfind(prefix, 0) != 0 || name[prefix.size() + 8] != '-') return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // may hold.
        if (i != prefix.size() + 8 && !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        // The log is shared by the whole program, so lines from an earlier test would upset the
        // counts made here.
        engine::Log::clear();
    }
    void TearDown() override { engine::Log::setEcho(true); }

    std::vector<fs::path> movedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            // A -wal or -shm file that moved along with its database is skipped, so each damaged
            // store counts once.
            if (name.rfind("prefs.db.damaged-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        // Directory order is unspecified; sorting makes the result repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }

    TempDir dir;
    // Built from dir, so it must stay below it.
    fs::path path = dir / "prefs.db";
};

TEST_F(SqliteStoreTest, ValuesSurviveReopen) {
    {
        // The inner scope closes the store, so the values below come from the file and not from a
        // connection still open.
        auto store = SqlitePreferenceStore::open(path);
        store->setInt("UnloackedLevelsCount", 7);
        store->setString("UnlockedTrainString", "1001000000");
        store->setInt("UnloackedLevelsCount", 8);
    }
    auto store = SqlitePreferenceStore::open(path);
    EXPECT_EQ(store->getInt("UnloackedLevelsCount"), 8);
    EXPECT_EQ(store->getString("UnlockedTrainString"), "1001000000");
    EXPECT_EQ(store->kindOf("UnlockedTrainString"), engine::PreferenceStore::Kind::String);
    EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(SqliteStoreTest, WiderIntsWrittenByAnotherHandSaturate) {
    // Creates the file and its table, and closes it again at the end of the statement, before the
    // raw connection opens it.
    SqlitePreferenceStore::open(path)->setInt("Coins", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // SQLite integers are 64 bits wide. 4294967296000 is 1000 x 2^32 and would become 0 if cut to
    // 32 bits, and -4294967297 would become -1; the store must give the nearest int instead.
    // 2147483647 is the largest int and has to pass unchanged.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('Big', 1, 4294967296000, NULL), ('Small', 1, -4294967297, NULL),"
                           " ('Edge', 1, 2147483647, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = SqlitePreferenceStore::open(path);
    EXPECT_EQ(store->getInt("Big"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit in an int, so its negative cannot
    // be written as an int literal.
    EXPECT_EQ(store->getInt("Small"), -2147483647 - 1);
    EXPECT_EQ(store->getInt("Edge"), 2147483647);
}

// A second connection sees each write as soon as the call returns: nothing is
// held back in an open transaction.
TEST_F(SqliteStoreTest, EveryWriteIsCommittedWhenTheCallReturns) {
    auto writer = SqlitePreferenceStore::open(path);
    auto reader = SqlitePreferenceStore::open(path);
    writer->setInt("coins", 100);
    EXPECT_EQ(reader->getInt("coins"), 100);
    writer->setString("coins", "spent");
    EXPECT_EQ(reader->getString("coins"), "spent");
    // The write-ahead log lies beside the database while connections are open. It is what lets the
    // reader go on while the writer commits.
    EXPECT_TRUE(fs::exists(dir / "prefs.db-wal"));
}

// Another connection sees none of a batch until its commit, then all of it;
// the file itself holds the batch once committed.
TEST_F(SqliteStoreTest, ABatchIsOneTransaction) {
    auto writer = SqlitePreferenceStore::open(path);
    auto reader = SqlitePreferenceStore::open(path);
    {
        engine::PreferenceBatch batch(*writer);
        writer->setInt("stars", 3);
        writer->setInt("coins", 500);
        // Both writes have been made by now, yet the other connection must still see the state
        // before the batch.
        EXPECT_FALSE(reader->hasKey("stars"));
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(reader->getInt("stars"), 3);
    EXPECT_EQ(reader->getInt("coins"), 500);
    // Closes the writer, then reads through a new connection, so the value cannot come from the
    // writer's own memory.
    writer.reset();
    EXPECT_EQ(SqlitePreferenceStore::open(path)->getInt("coins"), 500);
}

// While one store holds a batch open, another cannot begin one: its batch
// fails after the busy wait instead of half-saving.
TEST_F(SqliteStoreTest, ABatchThatCannotTakeTheFileFailsWhole) {
    auto first = SqlitePreferenceStore::open(path);
    auto second = SqlitePreferenceStore::open(path);
    engine::PreferenceBatch held(*first);
    first->setInt("coins", 1);
    {
        // The first store already holds the write lock, so this batch cannot start. Its write must
        // then be dropped with it and not saved by itself, which the check for "stars" below
        // confirms.
        engine::PreferenceBatch batch(*second);
        second->setInt("stars", 3);
        EXPECT_FALSE(batch.commit());
    }
    EXPECT_FALSE(second->lastSaveSucceeded());
    EXPECT_TRUE(held.commit());
    EXPECT_FALSE(second->hasKey("stars"));
    // The second store is usable again after its failure and sees what the first one committed.
    EXPECT_EQ(second->getInt("coins"), 1);
}

void writeGarbage(const fs::path& path) {
    // These 40 bytes are fewer than the 100 of an SQLite header, so the file cannot pass for a
    // database.
    writeFile(path, "this is not a database, just some words\n");
}

void writeOtherSchema(const fs::path& path) {
    sqlite3* db = nullptr;
    // ASSERT macros return from the function they stand in, so a helper that uses them has to
    // return void, and the test that called it goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Same column names, but no unique key: not a table this store made.
void writeLookalikeSchema(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (key TEXT, kind INTEGER, int_value INTEGER, str_value TEXT);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// A real store whose table pages have been scribbled over.
void writeCorruptStore(const fs::path& path) {
    {
        // 300 values of 200 bytes make some 60,000 bytes, enough to fill many 4096-byte pages.
        // Closing the store at the end of the scope brings its write-ahead log into the main file,
        // which is then read and altered.
        auto store = SqlitePreferenceStore::open(path);
        for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = readFile(path);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Overwrites the second and third pages, bytes 4096 to 12287. The first page, with the header
    // and the schema, is left as it was, so the file still looks like a store of this kind and the
    // damage lies further in.
    for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
    writeFile(path, bytes);
}

// Pairs a way of spoiling the file with the name its test is listed under.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// GoogleTest finds this by the type's namespace and uses it in messages; without it the parameter
// would be printed as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().make(path);
    // Read before opening, because afterwards the path holds the fresh store.
    const std::string original = readFile(path);

    auto store = SqlitePreferenceStore::open(path);

    std::vector<fs::path> moved = movedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(isDamagedName(moved[0].filename().string())) << moved[0];
    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole binary file.
    EXPECT_TRUE(readFile(moved[0]) == original) << "the moved file differs from what was there";

    ASSERT_EQ(engine::Log::lines().size(), 1u);
    // The trailing space matters. The new name begins with the old path, so without the space the
    // new name alone would satisfy this check.
    EXPECT_THAT(engine::Log::lines()[0], HasSubstr(path.string() + " "));
    EXPECT_THAT(engine::Log::lines()[0], HasSubstr(moved[0].string()));

    // The corrupt store did hold key1, so finding it here would mean that old data had got into
    // the new file.
    EXPECT_FALSE(store->hasKey("key1"));
    store->setInt("fresh", 1);
    store.reset();
    // A second opening must accept the fresh store as it is; the count of moved files below stays
    // at one.
    EXPECT_EQ(SqlitePreferenceStore::open(path)->getInt("fresh"), 1);
    EXPECT_EQ(movedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedFileTest,
                         ::testing::Values(DamageCase{"NotADatabase", writeGarbage},
                                           DamageCase{"Corrupt", writeCorruptStore}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening must fail naming the path and leave every file there as it was
// (SQLite's -shm, an index it keeps of a WAL, holds nothing of the data).
void expectRefusedAndLeftAlone(const fs::path& path, const std::string& why) {
    // Takes the name and content of each file beforehand. The directory must hold no -shm file at
    // this point, since such files are left out of the count afterwards but not here.
    std::vector<std::pair<fs::path, std::string>> before;
    for (const auto& entry : fs::directory_iterator(path.parent_path())) {
        before.emplace_back(entry.path(), readFile(entry.path()));
    }
    try {
        SqlitePreferenceStore::open(path);
        // Reached only if open() returned without throwing.
        ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr(path.string()));
        EXPECT_THAT(e.what(), HasSubstr(why));
    }
    std::size_t after = 0;
    for (const auto& entry : fs::directory_iterator(path.parent_path())) {
        if (entry.path().string().ends_with("-shm")) continue;
        ++after;
        const auto it = std::find_if(before.begin(), before.end(), [&](const auto& b) { return b.first == entry.path(); });
        ASSERT_NE(it, before.end()) << entry.path() << " appeared";
        EXPECT_TRUE(readFile(entry.path()) == it->second) << entry.path() << " changed";
    }
    // The loop finds files that appeared or changed; this count finds files that vanished.
    EXPECT_EQ(after, before.size());
}

// Another program's database is refused, never moved or written, WAL and all.
TEST_F(SqliteStoreTest, AnotherProgramsDatabaseIsRefusedAndLeftAlone) {
    writeOtherSchema(path);
    expectRefusedAndLeftAlone(path, "another program's");
    fs::remove(path);
    writeLookalikeSchema(path);
    expectRefusedAndLeftAlone(path, "another program's");
    fs::remove(path);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE scores (player TEXT); INSERT INTO scores VALUES ('a');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The copy is taken while the connection is open. Closing the last connection would write the
    // log back into the database and delete it, and the pair wanted here, a database with commits
    // still in its log, would be lost.
    const fs::path copy = dir / "copy";
    fs::create_directory(copy);
    fs::copy_file(path, copy / "prefs.db");
    fs::copy_file(dir / "prefs.db-wal", copy / "prefs.db-wal");
    sqlite3_close(db);
    // Makes sure the case is the intended one: an empty log would test nothing new.
    ASSERT_FALSE(readFile(copy / "prefs.db-wal").empty());
    expectRefusedAndLeftAlone(copy / "prefs.db", "another program's");
    EXPECT_TRUE(movedAside().empty());
}

// Permissions do not hold for root: these run as a plain user (see CMakeLists).
class PermissionTest : public SqliteStoreTest {
protected:
    void SetUp() override {
        // Skipping ends SetUp() early, but GoogleTest still calls TearDown(), which therefore has
        // to cope with a store that was never made.
        if (geteuid() == 0) GTEST_SKIP() << "root reads and writes any file";
        SqliteStoreTest::SetUp();
        // The store has to be created while the folder and the file can still be written; each
        // test takes permissions away afterwards.
        SqlitePreferenceStore::open(path)->setInt("StarsGainedInEachLevel1", 3);
    }
    void TearDown() override {
        // The folder comes first, because without access to it the file inside cannot be reached.
        fs::permissions(dir.path(), fs::perms::owner_all, fs::perm_options::add);
        if (fs::exists(path)) fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        SqliteStoreTest::TearDown();
    }
};

TEST_F(PermissionTest, AStoreThatCannotBeWrittenIsReadAndKept) {
    fs::permissions(path, fs::perms::owner_read);
    const std::string original = readFile(path);
    auto store = SqlitePreferenceStore::open(path);
    EXPECT_TRUE(store->readOnly());
    EXPECT_EQ(store->getInt("StarsGainedInEachLevel1"), 3);
    store->setInt("CoinsAvalaibleInGame", 100);
    EXPECT_FALSE(store->lastSaveSucceeded());
    {
        engine::PreferenceBatch batch(*store);
        store->setInt("StarsGainedInEachLevel2", 1);
        // The batch has to fail as a whole, like the single write before it, and the bytes on disk
        // are compared further down to show that neither got through.
        EXPECT_FALSE(batch.commit());
    }
    store.reset();
    EXPECT_TRUE(readFile(path) == original);
    EXPECT_TRUE(movedAside().empty());
    // Looks for the message among all lines, since the refused writes may add lines of their own.
    EXPECT_THAT(engine::Log::lines(), ::testing::Contains(HasSubstr("can be read but not written")));
}

TEST_F(PermissionTest, AStoreInAFolderThatCannotBeWrittenIsNeverMoved) {
    // The folder can be listed and entered but not changed, so SQLite cannot create the files it
    // keeps beside a database in WAL mode. Opening may then give a read-only store or throw; the
    // test accepts both and insists only that the file stays in place.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    try {
        auto store = SqlitePreferenceStore::open(path);
        EXPECT_EQ(store->getInt("StarsGainedInEachLevel1"), 3);
        EXPECT_TRUE(store->readOnly());
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr(path.string()));
    }
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(movedAside().empty());
}

TEST_F(PermissionTest, AStoreThatCannotBeReadStopsTheGameAndStays) {
    // The folder can still be written, so a rename would succeed. The store has to tell a file it
    // may not read from one that is damaged, and leave it alone.
    fs::permissions(path, fs::perms::none);
    expectRefusedAndLeftAlone(path, "cannot open");
}

TEST_F(SqliteStoreTest, ASecondDamagedFileDoesNotClobberTheFirst) {
    // Both files will probably be moved within the same second, so a name made from the time alone
    // could repeat. The second move must find a free name and not replace the first file.
    writeFile(path, "first garbage");
    SqlitePreferenceStore::open(path).reset();
    writeFile(path, "second garbage");
    SqlitePreferenceStore::open(path).reset();

    std::vector<fs::path> moved = movedAside();
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents{readFile(moved[0]), readFile(moved[1])};
    // Order is left open because the names need not sort in the order of the moves.
    EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first garbage", "second garbage"));
    EXPECT_EQ(engine::Log::lines().size(), 2u);
}

// A WAL-mode file of another kind, caught with commits still in its WAL: both
// files move, untouched (closing must not checkpoint into the damaged file),
// and the fresh store does not pick up the old WAL.
// SQLite deletes the WAL of a file too short to hold a page; such a file must
// not reach it.
TEST_F(SqliteStoreTest, ShortGarbageKeepsItsWal) {
    writeGarbage(path);
    writeFile(dir / "prefs.db-wal", "old wal");
    // The returned store is destroyed at the end of this statement, so the files are examined
    // after it has closed.
    SqlitePreferenceStore::open(path);
    std::vector<fs::path> moved = movedAside();
    ASSERT_EQ(moved.size(), 1u);
    fs::path movedWal = moved[0];
    // += appends to the file name itself, whereas / would start a new path component.
    movedWal += "-wal";
    EXPECT_EQ(readFile(movedWal), "old wal");
}

TEST_F(SqliteStoreTest, NoStoreAtAllThrowsNamingThePath) {
    // Two ways in which no store can exist: the parent folders are missing, which open() must not
    // create, or the path is itself a folder, which must not be taken for a damaged file and
    // moved.
    const fs::path inMissingFolder = dir / "no" / "such" / "prefs.db";
    const fs::path folder = dir / "folder.db";
    fs::create_directory(folder);

    for (const fs::path& bad : {inMissingFolder, folder}) {
        SCOPED_TRACE(bad);
        try {
            SqlitePreferenceStore::open(bad);
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(bad.string()));
        }
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(movedAside().empty());
}

// Changes environment variables, which belong to the whole process, so each test's changes are
// undone afterwards.
class DefaultPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // Copies the text, because a later setenv may invalidate the pointer getenv returned.
            // An empty optional means the variable was not set, which differs from being set to
            // nothing.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    TempDir dir;
};

TEST_F(DefaultPathTest, FollowsXdgDataHomeElseHomeIntoTheApplicationsFolder) {
    // HOME is set from the start, so the next checks also show that XDG_DATA_HOME wins when both
    // are there.
    setenv("HOME", (dir / "home").c_str(), 1);

    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    EXPECT_EQ(engine::defaultPreferencePath("railhop"), dir / "data" / "railhop" / "prefs.db");
    // The call creates the folder as well as naming it, including parents that did not exist.
    EXPECT_TRUE(fs::is_directory(dir / "data" / "railhop"));
    EXPECT_EQ(engine::defaultPreferencePath("other app"), dir / "data" / "other app" / "prefs.db");

    // A relative path is passed over as if the variable were unset, so the store does not depend
    // on the directory the program was started from.
    for (const char* ignored : {"", "relative/dir"}) {
        setenv("XDG_DATA_HOME", ignored, 1);
        EXPECT_EQ(engine::defaultPreferencePath("railhop"), dir / "home" / ".local" / "share" / "railhop" / "prefs.db");
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::defaultPreferencePath("railhop"), dir / "home" / ".local" / "share" / "railhop" / "prefs.db");
    EXPECT_TRUE(fs::is_directory(dir / "home" / ".local" / "share" / "railhop"));
}

// A name that is no single folder would put the store beside other
// applications' data or outside the data folder altogether.
TEST_F(DefaultPathTest, RefusesAFolderNameThatIsNoPlainName) {
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    // "../up" would climb out of the data folder, and "/abs" would replace it entirely, since
    // joining an absolute path discards what comes before it.
    for (const char* bad : {"", ".", "..", "a/b", "/abs", "../up"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(engine::defaultPreferencePath(bad), std::invalid_argument);
    }
    // The data folder did not exist before, so its absence shows that names are refused before
    // anything is created.
    EXPECT_FALSE(fs::exists(dir / "data"));
}

}  // namespace
