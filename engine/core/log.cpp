#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::write(std::string_view line) {
    auto& s = state();
    s.lines.emplace_back(line);
    if (s.echo) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

const std::vector<std::string>& Log::lines() { return state().lines; }

void Log::clear() { state().lines.clear(); }

void Log::setEcho(bool toStderr) { state().echo = toStderr; }

bool Log::contains(std::string_view fragment) {
    for (const auto& l : state().lines) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
