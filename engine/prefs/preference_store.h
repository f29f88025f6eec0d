#pragma once

#include <optional>
#include <string>

namespace engine {

// Ints and strings by key. Absent keys read as the caller's default; a key
// holds one value of one kind, and reading it as the other kind gives the
// default. Every write outside a batch is durable before the call returns.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int getInt(const std::string& key, int fallback = 0) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback = {}) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual bool hasKey(const std::string& key) const = 0;

    enum class Kind { Absent, Int, String };
    virtual Kind kindOf(const std::string& key) const = 0;

    // Writes between beginBatch and commitBatch land together or not at all,
    // and reads in between see them. Batches nest: only the outermost commit
    // makes them durable, and a nested batch cancelled fails the outer one.
    // Use PreferenceBatch rather than these three.
    virtual void beginBatch() = 0;
    // False when the batch could not be saved; its writes are then undone.
    virtual bool commitBatch() = 0;
    virtual void cancelBatch() = 0;

    // False from a write or batch that could not be saved (a full disk, an
    // I/O error) until the next one that is.
    virtual bool lastSaveSucceeded() const = 0;
    // Progress that can be read but not written (a read-only file or folder):
    // every save fails, and trying again will not help.
    virtual bool readOnly() const = 0;
};

// A batch of writes for the length of a scope: cancelled unless committed.
class PreferenceBatch {
public:
    explicit PreferenceBatch(PreferenceStore& store) : store_(store) { store_.beginBatch(); }
    ~PreferenceBatch() {
        if (open_) store_.cancelBatch();
    }
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;

    bool commit() {
        open_ = false;
        return store_.commitBatch();
    }

private:
    PreferenceStore& store_;
    bool open_ = true;
};

}  // namespace engine
