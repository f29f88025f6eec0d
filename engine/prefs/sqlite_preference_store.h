#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/prefs/preference_store.h"

namespace engine {

// One row per key in an SQLite file. Every write outside a batch is its own
// committed transaction, a batch is one (WAL, synchronous=FULL), so progress
// survives a crash or power loss right after the call.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Opens or creates the store at path. A file there that is damaged (not a
    // database, corrupt) is renamed aside next to it, never overwritten, and a
    // fresh store takes its place; the log says so in one line. A healthy store
    // that cannot be written is opened read-only (every save then fails). Throws std::runtime_error naming the path, and leaves the file
    // as it is, when no store can be had there: another program's database,
    // a file that cannot be opened or read, a folder.
    static std::unique_ptr<SqlitePreferenceStore> open(const std::filesystem::path& path);


    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::filesystem::path& path() const;

    int getInt(const std::string& key, int fallback = 0) const override;
    std::string getString(const std::string& key, const std::string& fallback = {}) const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    Kind kindOf(const std::string& key) const override;
    void beginBatch() override;
    bool commitBatch() override;
    void cancelBatch() override;
    bool lastSaveSucceeded() const override;
    bool readOnly() const override;

    struct Connection;

private:
    explicit SqlitePreferenceStore(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

// $XDG_DATA_HOME/APP/prefs.db, else ~/.local/share/APP/prefs.db, where APP
// is the application's folder name; the folder is created. Throws
// std::invalid_argument when appFolder is not a plain folder name (empty,
// ".", ".." or with a slash), std::runtime_error when no place can be had.
std::filesystem::path defaultPreferencePath(std::string_view appFolder);

}  // namespace engine
