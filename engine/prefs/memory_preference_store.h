#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/prefs/preference_store.h"

namespace engine {

// Lives and dies with the process: for tests and scenario scripts.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    int getInt(const std::string& key, int fallback = 0) const override;
    std::string getString(const std::string& key, const std::string& fallback = {}) const override;
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    Kind kindOf(const std::string& key) const override;

    void beginBatch() override;
    bool commitBatch() override;
    void cancelBatch() override;
    bool lastSaveSucceeded() const override { return lastSaveSucceeded_; }
    bool readOnly() const override { return readOnly_; }

    // Stands for a full disk: while on, writes are refused as a file store
    // refuses them, and the values stay as they were.
    void failSaves(bool fail) { failSaves_ = fail; }
    // Stands for a store that can be read but not written: every save refused.
    void makeReadOnly() { failSaves_ = readOnly_ = true; }

private:
    using Values = std::map<std::string, std::variant<int, std::string>, std::less<>>;
    void write(const std::string& key, std::variant<int, std::string> value);

    Values values_;
    std::optional<Values> beforeBatch_;  // to undo the outermost batch
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    bool failSaves_ = false;
    bool readOnly_ = false;
    bool lastSaveSucceeded_ = true;
};

}  // namespace engine
