#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace railhop::content {

// Where something is written in a data file: line and column from 1.
struct SourcePlace {
    int line = 0;
    int column = 0;
};

// A data file that cannot be used: which file, where in it, and what is wrong.
// what() reads "file:line:column: message" (line and column from 1; 0 when
// the fault belongs to the file as a whole).
class DataError : public std::runtime_error {
public:
    DataError(std::string file, int line, int column, std::string message);
    DataError(std::string file, SourcePlace place, std::string message)
        : DataError(std::move(file), place.line, place.column, std::move(message)) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    int column() const { return column_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    int line_;
    int column_;
    std::string message_;
};

}  // namespace railhop::content
