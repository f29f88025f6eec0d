/*
 * Builds the text that what() returns and keeps its parts beside it, so that callers need not take
 * the text apart.
 */
#include "content/data/data_error.h"

#include <fmt/format.h>

namespace railhop::content {
namespace {

std::string describe(const std::string& file, int line, int column, const std::string& message) {
    if (line <= 0) return fmt::format("{}: {}", file, message);
    return fmt::format("{}:{}:{}: {}", file, line, column, message);
}

}  // namespace

// The base class is built first, so describe reads file and message before the members move them
// away.
DataError::DataError(std::string file, int line, int column, std::string message)
    : std::runtime_error(describe(file, line, column, message)),
      file_(std::move(file)),
      line_(line),
      column_(column),
      message_(std::move(message)) {}

}  // namespace railhop::content
