#pragma once

#include <memory>
#include <utility>

#include "engine/core/system.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/preference_store.h"

namespace engine {

// The preference store as the running game sees it. The app chooses the
// backend (a file, or memory for tests and scripts); components reach it with
// runtime().system<Preferences>()->store().
class Preferences : public System {
public:
    Preferences() : store_(std::make_unique<MemoryPreferenceStore>()) {}
    explicit Preferences(std::unique_ptr<PreferenceStore> store) : store_(std::move(store)) {}

    PreferenceStore& store() { return *store_; }
    void use(std::unique_ptr<PreferenceStore> store) { store_ = std::move(store); }

private:
    std::unique_ptr<PreferenceStore> store_;
};

}  // namespace engine
