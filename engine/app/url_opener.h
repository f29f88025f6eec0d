#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/system.h"

namespace engine {

// Hands a web address to whatever shows web pages on this machine.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address was refused or could not be handed on.
    virtual bool open(const std::string& url) = 0;
};

// Only plain http and https addresses go out: no other scheme, no spaces or
// control characters, nothing that could read as an option.
bool isOpenableUrl(std::string_view url);

// Keeps the addresses instead of opening them: headless runs and tests.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override {
        if (!isOpenableUrl(url)) return false;
        opened_.push_back(url);
        return true;
    }
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

// The runtime's URL opener; components reach it with
// runtime().system<UrlOpenerSystem>(). Until the app gives it one, it
// records.
class UrlOpenerSystem : public System {
public:
    UrlOpenerSystem() : opener_(std::make_unique<RecordingUrlOpener>()) {}
    explicit UrlOpenerSystem(std::unique_ptr<UrlOpener> opener) : opener_(std::move(opener)) {}

    UrlOpener& opener() { return *opener_; }
    void use(std::unique_ptr<UrlOpener> opener) { opener_ = std::move(opener); }
    // Held, an address asked for goes nowhere but reads as handed on: a stretch
    // of play gone through again opens no page a second time.
    bool open(const std::string& url) { return held_ ? isOpenableUrl(url) : opener_->open(url); }
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }

private:
    std::unique_ptr<UrlOpener> opener_;
    bool held_ = false;
};

}  // namespace engine
