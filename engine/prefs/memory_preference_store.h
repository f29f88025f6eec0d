#pragma once

#include <map>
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

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace engine
