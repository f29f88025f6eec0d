#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The process-wide log: one text line per message. Lines go to stderr unless
// muted, and every line is kept so that tests and scenario scripts can read
// back what was said.
class Log {
public:
    static void write(std::string_view line);
    static const std::vector<std::string>& lines();
    static void clear();
    static void setEcho(bool toStderr);
    static bool contains(std::string_view fragment);
};

template <typename... Args>
void log(fmt::format_string<Args...> format, Args&&... args) {
    Log::write(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine
