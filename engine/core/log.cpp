/*
 * Stores log messages in one process-wide state and echoes some to stderr. Lines and levels sit in
 * two vectors that grow and clear together, so one index names the same message in both. Echo
 * settings affect stderr alone, not what is stored.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::vector<std::string> lines;
    std::vector<LogLevel> levels;  // one per line
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
};

// Built on first use, so logging also works during static initialisation.
LogState& state() {
    static LogState s;
    return s;
}

const char* marking(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        case LogLevel::Info: break;
    }
    return "";
}

}  // namespace

void Log::write(LogLevel level, std::string_view line) {
    auto& s = state();
    s.lines.emplace_back(line);
    s.levels.push_back(level);
    if (s.echo && level >= s.echoLevel) {
        // A string_view need not end in a null character, so the precision bounds the print.
        std::fprintf(stderr, "%s%.*s\n", marking(level), static_cast<int>(line.size()), line.data());
    }
}

const std::vector<std::string>& Log::lines() { return state().lines; }

std::vector<std::string> Log::linesAtLeast(LogLevel least, std::size_t from) {
    const auto& s = state();
    std::vector<std::string> found;
    for (std::size_t i = from; i < s.lines.size(); ++i) {
        if (s.levels[i] >= least) found.push_back(s.lines[i]);
    }
    return found;
}

void Log::clear() {
    state().lines.clear();
    state().levels.clear();
}

void Log::setEcho(bool toStderr) { state().echo = toStderr; }

void Log::setEchoLevel(LogLevel least) { state().echoLevel = least; }

bool Log::contains(std::string_view fragment) {
    for (const auto& l : state().lines) {
        if (l.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
