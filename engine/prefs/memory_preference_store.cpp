#include "engine/prefs/memory_preference_store.h"

namespace engine {

int MemoryPreferenceStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

std::string MemoryPreferenceStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

void MemoryPreferenceStore::setInt(const std::string& key, int value) {
    values_[key] = value;
}

void MemoryPreferenceStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

bool MemoryPreferenceStore::hasKey(const std::string& key) const {
    return values_.contains(key);
}

PreferenceStore::Kind MemoryPreferenceStore::kindOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Kind::Absent;
    return std::holds_alternative<int>(it->second) ? Kind::Int : Kind::String;
}

}  // namespace engine
