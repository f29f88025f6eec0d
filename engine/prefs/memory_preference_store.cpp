/*
 * Keeps preferences in a map, with batches undone from a snapshot. Both setters go through
 * write(), which stores the value or refuses it and records the outcome. The outermost
 * beginBatch() copies the whole map; writes then change the live map, so reads see them at once,
 * and the copy is put back if the batch fails or is cancelled.
 */
#include "engine/prefs/memory_preference_store.h"

#include "engine/core/log.h"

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

void MemoryPreferenceStore::write(const std::string& key, std::variant<int, std::string> value) {
    if (failSaves_) {
        logError("prefs: cannot save '{}': the store refuses writes", key);
        // Inside a batch a refusal only marks the batch; lastSaveSucceeded_ waits for the
        // outermost commit.
        if (batchDepth_ > 0) {
            batchFailed_ = true;
        } else {
            lastSaveSucceeded_ = false;
        }
        return;
    }
    values_[key] = std::move(value);
    if (batchDepth_ == 0) lastSaveSucceeded_ = true;
}

void MemoryPreferenceStore::setInt(const std::string& key, int value) { write(key, value); }

void MemoryPreferenceStore::setString(const std::string& key, const std::string& value) { write(key, value); }

bool MemoryPreferenceStore::hasKey(const std::string& key) const {
    return values_.contains(key);
}

PreferenceStore::Kind MemoryPreferenceStore::kindOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Kind::Absent;
    return std::holds_alternative<int>(it->second) ? Kind::Int : Kind::String;
}

void MemoryPreferenceStore::beginBatch() {
    // Nested batches take no snapshot, so they cannot be undone alone.
    if (batchDepth_++ > 0) return;
    beforeBatch_ = values_;
    batchFailed_ = false;
}

bool MemoryPreferenceStore::commitBatch() {
    if (batchDepth_ == 0) return false;
    // An inner commit only reports whether the batch is still sound; nothing is settled until
    // depth reaches 0.
    if (--batchDepth_ > 0) return !batchFailed_;
    if (batchFailed_) values_ = std::move(*beforeBatch_);
    beforeBatch_.reset();
    lastSaveSucceeded_ = !batchFailed_;
    return lastSaveSucceeded_;
}

void MemoryPreferenceStore::cancelBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) {
        // The inner writes stay visible for now; the outermost commit will then restore the
        // snapshot and return false.
        batchFailed_ = true;
        return;
    }
    values_ = std::move(*beforeBatch_);
    beforeBatch_.reset();
}

}  // namespace engine
