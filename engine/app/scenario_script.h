#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// One line of a scenario script, split into words. Quoted strings are one
// word with their escapes (\n, \", \\) resolved; `quoted` says which words
// were written in quotes.
struct ScriptLine {
    int number = 0;
    std::vector<std::string> words;
    std::vector<bool> quoted;
    std::string text;  // the line as written, for messages
};

// A script error: the script itself is wrong (exit code 2).
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Splits a script into lines of words; `#` outside quotes starts a comment.
std::vector<ScriptLine> parseScript(const std::string& source);

}  // namespace engine
