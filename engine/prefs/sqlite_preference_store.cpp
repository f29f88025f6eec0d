#include "engine/prefs/sqlite_preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Stored in the kind column; fixed by the file format.
constexpr int kIntKind = 1;
constexpr int kStringKind = 2;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The file at the path is not a store we can use; moving it aside and starting
// afresh is the remedy. Any other failure (locked by another process, out of
// memory, I/O error) is not the file's fault and must not cost the player's
// progress, so it is thrown as a plain runtime_error.
class DamagedFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A sound database of another program's: not ours to move or change.
class ForeignFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool isDamage(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void fail(sqlite3* db, int code, std::string_view doing) {
    std::string message = fmt::format("{}: {}", doing, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    if (isDamage(code)) throw DamagedFile(message);
    throw std::runtime_error(message);
}

Statement prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) fail(db, rc, "cannot read it");
    return statement;
}

// Runs a statement that yields at most text rows; returns them.
std::vector<std::string> query(sqlite3* db, std::string_view sql) {
    Statement statement = prepare(db, sql);
    std::vector<std::string> rows;
    for (;;) {
        int rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE) return rows;
        if (rc != SQLITE_ROW) fail(db, rc, "cannot read it");
        const auto* text = sqlite3_column_text(statement.get(), 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
}

void execute(sqlite3* db, const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        if (isDamage(rc)) throw DamagedFile(message);
        throw std::runtime_error(message);
    }
}

void checkOrCreateSchema(sqlite3* db, bool readOnly) {
    if (query(db, "SELECT name FROM sqlite_master").empty()) {
        if (readOnly) return;  // an empty store that stays empty
        execute(db,
                "CREATE TABLE prefs ("
                " key TEXT PRIMARY KEY NOT NULL,"
                " kind INTEGER NOT NULL CHECK (kind IN (1, 2)),"
                " int_value INTEGER,"
                " str_value TEXT"
                ") WITHOUT ROWID");
        return;
    }
    std::vector<std::string> columns = query(db, "SELECT name FROM pragma_table_info('prefs')");
    std::set<std::string> found(columns.begin(), columns.end());
    const std::set<std::string> expected{"key", "kind", "int_value", "str_value"};
    if (found != expected) throw ForeignFile("it holds another program's tables");
}

// Absent and empty files are fresh stores; anything else must carry SQLite's header.
bool looksLikeDatabase(const fs::path& path) {
    std::error_code error;
    if (!fs::exists(path, error) || fs::file_size(path, error) == 0) return true;
    static constexpr std::string_view kMagic("SQLite format 3\0", 16);
    char header[16] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open it for reading");
    in.read(header, sizeof header);
    return in.gcount() == sizeof header && std::string_view(header, sizeof header) == kMagic;
}

fs::path sidecar(const fs::path& db, std::string_view suffix) {
    fs::path result = db;
    result += suffix;
    return result;
}

// Moves the file aside with SQLite's -wal/-shm beside it, which a fresh
// database at the old path would otherwise pick up.
fs::path moveStoreAside(const fs::path& path) {
    fs::path target = moveAside(path);
    std::error_code error;
    for (std::string_view suffix : {"-wal", "-shm"}) {
        fs::path from = sidecar(path, suffix);
        if (fs::exists(fs::symlink_status(from))) fs::rename(from, sidecar(target, suffix), error);
    }
    return target;
}

}  // namespace

struct SqlitePreferenceStore::Connection {
    fs::path path;
    Db db;
    Statement select;
    Statement upsert;
    bool readOnly = false;
    int batchDepth = 0;
    bool batchFailed = false;
    bool lastSaveSucceeded = true;

    // Every statement is reset after use so that no read snapshot stays open
    // between calls.
    struct Reset {
        sqlite3_stmt* statement;
        ~Reset() {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    };

    static std::unique_ptr<Connection> open(const fs::path& path) {
        auto connection = std::make_unique<Connection>();
        connection->path = path;

        // SQLite would treat a short non-database as empty and delete its
        // -wal; such a file is refused before SQLite sees it.
        if (!looksLikeDatabase(path)) throw DamagedFile("it is not a database");

        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        connection->db.reset(raw);
        if (rc != SQLITE_OK) fail(raw, rc, "cannot open it");
        sqlite3* db = raw;
        sqlite3_busy_timeout(db, 2000);
        // Closing would otherwise checkpoint a WAL into a file that may yet
        // prove damaged.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // A healthy store that cannot be written (its mode, its folder, a
        // read-only file system) is still the player's progress: it is read
        // and left as it is.
        connection->readOnly = sqlite3_db_readonly(db, "main") == 1;

        // Checked before anything is written to the file.
        std::vector<std::string> check = query(db, "PRAGMA quick_check");
        if (check.size() != 1 || check.front() != "ok") {
            throw DamagedFile(fmt::format("it is corrupt ({})", check.empty() ? "no check result" : check.front()));
        }
        checkOrCreateSchema(db, connection->readOnly);
        try {
            connection->select = prepare(db, "SELECT kind, int_value, str_value FROM prefs WHERE key = ?1");
            connection->upsert = prepare(db,
                                         "INSERT INTO prefs (key, kind, int_value, str_value) VALUES (?1, ?2, ?3, ?4)"
                                         " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind,"
                                         " int_value = excluded.int_value, str_value = excluded.str_value");
        } catch (const std::runtime_error& e) {
            if (connection->readOnly && query(db, "SELECT name FROM sqlite_master").empty()) return connection;
            // The columns are there but not as this store made them (no unique key).
            throw ForeignFile(fmt::format("it holds another program's table of that name ({})", e.what()));
        }
        if (connection->readOnly) return connection;
        // Only now that the file is known to be ours may its header change.
        execute(db, "PRAGMA journal_mode=WAL");
        execute(db, "PRAGMA synchronous=FULL");
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return connection;
    }

    template <typename Use>
    auto read(const std::string& key, Use use) const {
        sqlite3_stmt* statement = select.get();
        Reset reset{statement};
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            logError("prefs: cannot read '{}' from {}: {}", key, path.string(), sqlite3_errmsg(db.get()));
        }
        return use(rc == SQLITE_ROW ? statement : nullptr);
    }

    template <typename Bind>
    void write(const std::string& key, int kind, Bind bindValue) {
        // Outside its transaction the write would land on its own.
        if (batchDepth > 0 && batchFailed) return;
        sqlite3_stmt* statement = upsert.get();
        Reset reset{statement};
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(statement, 2, kind);
        bindValue(statement);
        int rc = sqlite3_step(statement);
        const bool saved = rc == SQLITE_DONE;
        if (!saved) logError("prefs: cannot save '{}' to {}: {}", key, path.string(), sqlite3_errmsg(db.get()));
        if (batchDepth > 0) {
            batchFailed = batchFailed || !saved;
        } else {
            lastSaveSucceeded = saved;
        }
    }

    bool run(const char* sql) {
        int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) logError("prefs: cannot {} on {}: {}", sql, path.string(), sqlite3_errmsg(db.get()));
        return rc == SQLITE_OK;
    }

    // A failed statement may have ended the transaction already.
    void rollBack() {
        if (!sqlite3_get_autocommit(db.get())) run("ROLLBACK");
    }
};

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const fs::path& path) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        throw std::runtime_error(fmt::format("cannot use {} as the preference store: it is not a file", path.string()));
    }
    try {
        auto store = std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(Connection::open(path)));
        if (store->readOnly()) logWarning("prefs: {} can be read but not written: progress will not be saved", path.string());
        return store;
    } catch (const DamagedFile& damage) {
        if (!fs::exists(fs::symlink_status(path))) {
            throw std::runtime_error(
                fmt::format("cannot create the preference store {}: {}", path.string(), damage.what()));
        }
        fs::path moved = moveStoreAside(path);
        logWarning("prefs: could not use {} ({}); moved it to {} and started a fresh store there", path.string(),
            damage.what(), moved.string());
    } catch (const ForeignFile& foreign) {
        throw std::runtime_error(fmt::format("{} is not this game's preference store ({}), so it is left alone: move "
                                             "it away or choose another place with --prefs PATH",
                                             path.string(), foreign.what()));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(fmt::format("cannot open the preference store {}: {}", path.string(), e.what()));
    }
    try {
        return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(Connection::open(path)));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(fmt::format("cannot create a fresh preference store {}: {}", path.string(), e.what()));
    }
}

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

const fs::path& SqlitePreferenceStore::path() const {
    return connection_->path;
}

int SqlitePreferenceStore::getInt(const std::string& key, int fallback) const {
    return connection_->read(key, [&](sqlite3_stmt* row) {
        if (!row || sqlite3_column_int(row, 0) != kIntKind) return fallback;
        // A wider value written by another hand saturates instead of wrapping round.
        return static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(row, 1), std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max()));
    });
}

std::string SqlitePreferenceStore::getString(const std::string& key, const std::string& fallback) const {
    return connection_->read(key, [&](sqlite3_stmt* row) {
        if (!row || sqlite3_column_int(row, 0) != kStringKind) return fallback;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))) : std::string();
    });
}

void SqlitePreferenceStore::setInt(const std::string& key, int value) {
    connection_->write(key, kIntKind, [&](sqlite3_stmt* statement) {
        sqlite3_bind_int(statement, 3, value);
        sqlite3_bind_null(statement, 4);
    });
}

void SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
    connection_->write(key, kStringKind, [&](sqlite3_stmt* statement) {
        sqlite3_bind_null(statement, 3);
        sqlite3_bind_text(statement, 4, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

void SqlitePreferenceStore::beginBatch() {
    Connection& c = *connection_;
    if (c.batchDepth++ > 0) return;
    // IMMEDIATE takes the write lock now, so the commit cannot find it taken.
    c.batchFailed = !c.run("BEGIN IMMEDIATE");
}

bool SqlitePreferenceStore::commitBatch() {
    Connection& c = *connection_;
    if (c.batchDepth == 0) return false;
    if (--c.batchDepth > 0) return !c.batchFailed;
    bool saved = !c.batchFailed && c.run("COMMIT");
    if (!saved) c.rollBack();
    c.lastSaveSucceeded = saved;
    return saved;
}

void SqlitePreferenceStore::cancelBatch() {
    Connection& c = *connection_;
    if (c.batchDepth == 0) return;
    if (--c.batchDepth > 0) {
        c.batchFailed = true;
        return;
    }
    c.rollBack();
}

bool SqlitePreferenceStore::lastSaveSucceeded() const { return connection_->lastSaveSucceeded; }

bool SqlitePreferenceStore::readOnly() const { return connection_->readOnly; }

bool SqlitePreferenceStore::hasKey(const std::string& key) const {
    return kindOf(key) != Kind::Absent;
}

PreferenceStore::Kind SqlitePreferenceStore::kindOf(const std::string& key) const {
    return connection_->read(key, [](sqlite3_stmt* row) {
        if (!row) return Kind::Absent;
        switch (sqlite3_column_int(row, 0)) {
        case kIntKind:
            return Kind::Int;
        case kStringKind:
            return Kind::String;
        default:
            return Kind::Absent;
        }
    });
}

fs::path defaultPreferencePath(std::string_view appFolder) { return userFolder(UserFolder::Data, appFolder) / "prefs.db"; }

}  // namespace engine
