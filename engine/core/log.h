#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The process-wide log: one text line per message, each with its level.
// Lines at or above the echo level go to stderr (warnings and errors marked
// so); every line is kept so that tests and scenario scripts can read back
// what was said.
class Log {
public:
    static void write(LogLevel level, std::string_view line);
    static const std::vector<std::string>& lines();
    // The lines from line `from` on that are at `least` or above.
    static std::vector<std::string> linesAtLeast(LogLevel least, std::size_t from = 0);
    static void clear();
    // Off: nothing reaches stderr. On: the lines at the echo level or above.
    static void setEcho(bool toStderr);
    static void setEchoLevel(LogLevel least);
    static bool contains(std::string_view fragment);
};

// What the game is doing: a panel opening, a request to a service.
template <typename... Args>
void log(fmt::format_string<Args...> format, Args&&... args) {
    Log::write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

// Something is missing or refused, and the game goes on without it.
template <typename... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
    Log::write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

// Something the player loses by: progress not saved, a scene not loaded.
template <typename... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    Log::write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine
