/*
 * Turns script text into numbered lines of words in one pass over the characters. Each kept line
 * carries its words and a parallel list of quote flags, so later code can tell an operator from a
 * quoted string that looks like one. The first malformed line throws and no lines are returned.
 */
#include "engine/app/scenario_script.h"

#include <sstream>

namespace engine {
namespace {

ScriptLine splitLine(const std::string& text, int number) {
    ScriptLine line;
    line.number = number;
    line.text = text;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Carriage returns count as blanks, so scripts with Windows line ends read the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only where a word would begin: `a#b` stays one word.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const char d = text[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    word += d;
                    continue;
                }
                // A backslash at the very end leaves the string unclosed, which is reported below.
                if (i >= text.size()) break;
                const char e = text[i++];
                switch (e) {
                    case 'n': word += '\n'; break;
                    case '"': word += '"'; break;
                    case '\\': word += '\\'; break;
                    default:
                        throw ScriptError(number, std::string("unknown escape \\") + e + " in a string");
                }
            }
            if (!closed) throw ScriptError(number, "string is not closed with a double quote");
            // Added even when empty, so "" can be an argument or a value.
            line.words.push_back(word);
            line.quoted.push_back(true);
            continue;
        }
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') word += text[i++];
        line.words.push_back(word);
        line.quoted.push_back(false);
    }
    return line;
}

}  // namespace

std::vector<ScriptLine> parseScript(const std::string& source) {
    std::vector<ScriptLine> lines;
    std::istringstream in(source);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // No command or name holds one, and everything after it would be lost to C strings.
        if (text.find('\0') != std::string::npos) throw ScriptError(number, "a NUL byte in the line");
        ScriptLine line = splitLine(text, number);
        // Blank and comment lines are dropped but still counted, so messages show the number in
        // the source.
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace engine
