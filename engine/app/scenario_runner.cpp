/*
 * Runs a scenario in two passes: the whole script is parsed and checked, then its lines are
 * executed in order until one throws. Both passes use the same parsing of expectations and notes,
 * so a malformed line is reported before any frame has run. Commands and queries sit in two maps
 * by name and must be registered before run(), because the check looks them up. Queries hand back
 * text, and holds() decides from the look of both sides whether to compare numbers, lists or
 * strings. A ScriptError ends the run as ScriptFault, a Failure as Failed.
 */
#include "engine/app/scenario_runner.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/runtime.h"

namespace engine {
namespace {

const char* const kOperators[] = {"==", "!=", "<=", ">=", "<", ">", "contains"};

bool isOperator(const std::string& w) {
    for (const char* op : kOperators) {
        if (w == op) return true;
    }
    return false;
}

// The whole string must be used up, so "12px" gives nothing. std::from_chars takes no leading
// plus, hence the skip, but it does take "inf" and "nan", which Args::number has to refuse itself.
std::optional<double> toNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    double v = 0;
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// A whole number as written: an optional sign and digits, nothing else.
std::optional<long long> toInteger(const std::string& s) {
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    if (begin != end && *begin == '+') ++begin;
    if (begin == end) return std::nullopt;
    long long v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // Digits too large for a long long give nothing as well; holds() then compares such values as
    // doubles.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// Whatever is not one of the first five operators is treated as ">=", so "contains" must be dealt
// with before calling this.
template <typename T>
bool compare(const T& a, const std::string& op, const T& b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}

// "r,g,b,a" lists compare element by element.
std::optional<std::vector<double>> toList(const std::string& s) {
    if (s.find(',') == std::string::npos) return std::nullopt;
    std::vector<double> out;
    size_t start = 0;
    // With "<=" a trailing comma still yields an empty last part, which is no number: "1,2," is
    // not a list.
    while (start <= s.size()) {
        const size_t comma = s.find(',', start);
        const std::string part = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        auto n = toNumber(part);
        if (!n) return std::nullopt;
        out.push_back(*n);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace

// An expectation that did not hold (exit code 1).
class ScenarioRunner::Failure : public std::runtime_error {
public:
    Failure(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

float ScenarioRunner::Args::number(size_t i) const {
    if (i >= words.size()) throw ScriptError(line.number, "missing a number");
    auto n = toNumber(words[i]);
    // Checked as a double before the cast, since converting a value beyond float's range is
    // undefined: "1e39" is refused here.
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (!n || !std::isfinite(*n) || std::abs(*n) > kLargest) {
        throw ScriptError(line.number, fmt::format("'{}' is not a number", words[i]));
    }
    return static_cast<float>(*n);
}

double ScenarioRunner::Args::within(size_t i, double least, double most) const {
    const double n = number(i);
    if (n < least || n > most) {
        throw ScriptError(line.number, fmt::format("{} is out of range ({} to {})", words[i], least, most));
    }
    return n;
}

int ScenarioRunner::Args::integer(size_t i) const {
    if (i >= words.size()) throw ScriptError(line.number, "missing a whole number");
    const std::optional<long long> n = toInteger(words[i]);
    if (!n) throw ScriptError(line.number, fmt::format("'{}' is not a whole number", words[i]));
    // Compared as a long long before narrowing, so "3000000000" is reported as out of range
    // instead of being cut down to an int.
    if (*n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
        throw ScriptError(line.number, fmt::format("{} is out of range ({} to {})", words[i],
                                                   std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return static_cast<int>(*n);
}

ScenarioRunner::ScenarioRunner(Runtime& runtime, std::string fileName)
    : runtime_(runtime), file_(std::move(fileName)) {
    addCommand("wait", 1, 1, [this](const Args& a) { runSeconds(static_cast<float>(a.within(0, 0, kLongestWait))); });
    addCommand("frames", 1, 1, [this](const Args& a) {
        const int frames = a.integer(0);
        // runFrames would silently do nothing with a negative count, so the script is told
        // instead. Zero is allowed.
        if (frames < 0) fail(a.line, fmt::format("'frames' needs 0 or more, got {}", frames));
        runFrames(frames);
    });
    addQuery("timescale", 0, [this](const Args&) { return fmt::format("{}", runtime_.time().timeScale); });
    // "scene" is both a query and a command; the separate maps keep the two apart.
    addQuery("scene", 0, [this](const Args&) { return runtime_.activeScene().name(); });
    addCommand("scene", 1, 1, [this](const Args& a) {
        if (!runtime_.hasScene(a[0])) fail(a.line, fmt::format("there is no scene '{}'", a[0]));
        // Loads take effect at the end of a frame; the next frame is the scene's first.
        runtime_.loadScene(a[0]);
        runFrames(2);
    });
}

// Registering a name again replaces the earlier command. "note", "expect" and "waituntil" are
// tested before this map is consulted, so a command under one of those names would not be reached.
void ScenarioRunner::addCommand(const std::string& name, size_t minArgs, size_t maxArgs, Command command) {
    commands_[name] = {minArgs, maxArgs, std::move(command)};
}

void ScenarioRunner::addQuery(const std::string& name, size_t args, Query query) {
    queries_[name] = {args, std::move(query)};
}

void ScenarioRunner::fail(const ScriptLine& line, const std::string& message) {
    throw ScriptError(line.number, message);
}

// `wait`, `frames`, `scene` and `waituntil` all advance the game through here, so the hook sees
// each of their frames.
void ScenarioRunner::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        if (beforeFrame_) beforeFrame_();
        runtime_.frame(kFrameDelta);
    }
}

// Rounds to the nearest frame: 1.5 s is 90 frames, 0.005 s is none. The count must fit an int;
// `wait` ensures that with its limit of a day, about 5.2 million frames.
void ScenarioRunner::runSeconds(float seconds) {
    runFrames(static_cast<int>(std::lround(seconds / kFrameDelta)));
}

// "note NAME LHS": the left-hand side as an expectation would read it.
ScenarioRunner::Expectation ScenarioRunner::checkNote(const ScriptLine& line) const {
    if (line.words.size() < 3) fail(line, "'note' takes a name and a value to read: note NAME LHS");
    // For `note speed timescale`, words[1] is the name to keep and words[2] the query, with its
    // arguments after it. The operator and value stay empty, as only read() uses the result.
    Expectation e;
    e.query = line.words[2];
    auto q = queries_.find(e.query);
    if (q == queries_.end()) fail(line, fmt::format("unknown value '{}' to note", e.query));
    e.args.assign(line.words.begin() + 3, line.words.end());
    if (e.args.size() != q->second.args) {
        fail(line, fmt::format("'{}' takes {} argument(s), got {}", e.query, q->second.args, e.args.size()));
    }
    return e;
}

// Works on the words from `first` up to, but not including, `last`. In `expect scene == "Main
// Menu"` these are 1 and 4, the operator is at 2, the query is "scene" without arguments and the
// value is "Main Menu". The first unquoted operator splits the line, so an argument that looks
// like an operator has to be quoted.
ScenarioRunner::Expectation ScenarioRunner::parseExpectation(const ScriptLine& line, size_t first,
                                                             size_t last) const {
    size_t opAt = last;
    for (size_t i = first; i < last; ++i) {
        if (!line.quoted[i] && isOperator(line.words[i])) {
            opAt = i;
            break;
        }
    }
    if (opAt == last) fail(line, "expected 'LHS OP VALUE' with OP one of == != < <= > >= contains");
    if (opAt == first) fail(line, "nothing to compare before the operator");
    Expectation e;
    // "noted NAME": the value a `note` kept.
    if (opAt + 3 == last && line.words[opAt + 1] == "noted" && !line.quoted[opAt + 1]) e.noted = line.words[opAt + 2];
    // `== noted` with no name after it has a single word there and compares with the text "noted"
    // itself.
    if (opAt + 2 != last && e.noted.empty()) {
        fail(line, "exactly one value (or 'noted NAME') must follow the operator (quote values with spaces)");
    }
    e.query = line.words[first];
    auto q = queries_.find(e.query);
    if (q == queries_.end()) fail(line, fmt::format("unknown value '{}' to compare", e.query));
    e.args.assign(line.words.begin() + static_cast<long>(first) + 1, line.words.begin() + static_cast<long>(opAt));
    if (e.args.size() != q->second.args) {
        fail(line, fmt::format("'{}' takes {} argument(s), got {}", e.query, q->second.args, e.args.size()));
    }
    // Kept only for the message of a failed expectation.
    for (size_t i = first; i < opAt; ++i) e.lhsText += (i == first ? "" : " ") + line.words[i];
    e.op = line.words[opAt];
    if (e.noted.empty()) e.value = line.words[opAt + 1];
    return e;
}

// Notes are filled in while the script executes, so a missing one shows up only when its line is
// reached, not in check(). The result refers into `e` or the map and must not outlive them.
const std::string& ScenarioRunner::expected(const ScriptLine& line, const Expectation& e) const {
    if (e.noted.empty()) return e.value;
    auto it = notes_.find(e.noted);
    if (it == notes_.end()) fail(line, fmt::format("nothing has been noted as '{}'", e.noted));
    return it->second;
}

std::string ScenarioRunner::read(const ScriptLine& line, const Expectation& e) {
    return queries_.at(e.query).read(Args{line, e.args});
}

bool ScenarioRunner::holds(const ScriptLine& line, const std::string& actual, const std::string& op,
                           const std::string& expected) {
    // Tested first, so "contains" looks at plain text even when both sides are numbers.
    if (op == "contains") return actual.find(expected) != std::string::npos;
    // Whole numbers (coins, XP, counts) compare exactly.
    const auto ia = toInteger(actual);
    const auto ib = toInteger(expected);
    // Leading zeros and a plus sign do not matter here: "007" equals "7". Quoting a value in the
    // script does not make it text either.
    if (ia && ib) return compare(*ia, op, *ib);
    // A fraction on either side (a distance, a slider) is a measurement:
    // equal within a ten-thousandth.
    const auto a = toNumber(actual);
    const auto b = toNumber(expected);
    if (a && b) {
        // The tolerance grows with the expected value: 0.0001 up to 1, but 0.2 for 2000. "<" and
        // ">" are strict and get none, so 0.99995 counts both as equal to 1 and as below it.
        const double eps = 1e-4 * std::max(1.0, std::abs(*b));
        if (op == "==") return std::abs(*a - *b) <= eps;
        if (op == "!=") return std::abs(*a - *b) > eps;
        if (op == "<") return *a < *b;
        if (op == "<=") return *a <= *b + eps;
        if (op == ">") return *a > *b;
        if (op == ">=") return *a >= *b - eps;
    }
    const auto la = toList(actual);
    const auto lb = toList(expected);
    // Lists of different length are unequal; elements may differ by 0.005, so "1,0.5" equals
    // "1,0.502". If only one side is a list, the two are compared as text.
    if (la && lb && (op == "==" || op == "!=")) {
        bool same = la->size() == lb->size();
        for (size_t i = 0; same && i < la->size(); ++i) same = std::abs((*la)[i] - (*lb)[i]) <= 0.005;
        return (op == "==") == same;
    }
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    // Only the ordering operators get here, with sides that have no order. That is a mistake in
    // the script, not a failed expectation.
    fail(line, fmt::format("'{}' needs numbers on both sides, got {} and {}", op, show(actual), show(expected)));
}

// Line breaks are escaped so that a message stays on one line.
std::string ScenarioRunner::show(const std::string& value) {
    std::string out = "\"";
    for (char c : value) {
        if (c == '\n') out += "\\n";
        else if (c == '"') out += "\\\"";
        else out += c;
    }
    return out + "\"";
}

// Looks at names, argument counts and the timeout without reading the game. The argument values of
// other commands are judged only when they run. words[0] exists because parseScript drops lines
// without words.
void ScenarioRunner::check(const ScriptLine& line) {
    const std::string& name = line.words[0];
    const size_t n = line.words.size();
    if (name == "note") {
        checkNote(line);
        return;
    }
    if (name == "expect") {
        parseExpectation(line, 1, n);
        return;
    }
    if (name == "waituntil") {
        size_t last = n;
        // In `waituntil scene == Menu timeout 5` there are six words, so `last` becomes 4 and the
        // expectation ends before "timeout". execute() must split the line by the same rule.
        if (n >= 3 && line.words[n - 2] == "timeout" && !line.quoted[n - 2]) last = n - 2;
        parseExpectation(line, 1, last);
        // The number is not kept; the call is made for the ScriptError it throws on a bad or
        // negative timeout.
        if (last != n) Args{line, {line.words[n - 1]}}.within(0, 0, std::numeric_limits<float>::max());
        return;
    }
    auto c = commands_.find(name);
    if (c == commands_.end()) fail(line, fmt::format("unknown command '{}'", name));
    const size_t args = n - 1;
    if (args < c->second.minArgs || args > c->second.maxArgs) {
        const auto& s = c->second;
        fail(line, s.minArgs == s.maxArgs
                       ? fmt::format("'{}' takes {} argument(s), got {}", name, s.minArgs, args)
                       : fmt::format("'{}' takes {} to {} arguments, got {}", name, s.minArgs, s.maxArgs, args));
    }
}

void ScenarioRunner::execute(const ScriptLine& line) {
    const std::string& name = line.words[0];
    const size_t n = line.words.size();
    if (name == "note") {
        Expectation e = checkNote(line);
        // Noting the same name again replaces the earlier value.
        notes_[line.words[1]] = read(line, e);
        return;
    }
    if (name == "expect") {
        const Expectation e = parseExpectation(line, 1, n);
        const std::string actual = read(line, e);
        const std::string& value = expected(line, e);
        if (!holds(line, actual, e.op, value)) {
            throw Failure(line.number, fmt::format("expected {} {} {}, got {}", e.lhsText, e.op, show(value),
                                                   show(actual)));
        }
        return;
    }
    if (name == "waituntil") {
        size_t last = n;
        double timeout = 60;
        if (n >= 3 && line.words[n - 2] == "timeout" && !line.quoted[n - 2]) {
            last = n - 2;
            timeout = Args{line, {line.words[n - 1]}}.within(0, 0, std::numeric_limits<float>::max());
        }
        const Expectation e = parseExpectation(line, 1, last);
        // Copied once, so the right side stays fixed while the left side is read anew before each
        // frame.
        const std::string value = expected(line, e);
        // Beyond a frame count a long can hold, the wait is as long as it takes.
        const double frames = std::round(timeout / kFrameDelta);
        // Casting a double that a long long cannot hold is undefined, hence the cap. The default
        // 60 s gives 3600 frames.
        const long long limit =
            frames < 1e18 ? static_cast<long long>(frames) : std::numeric_limits<long long>::max();
        // Reads before running a frame, so a condition that already holds costs no time and a
        // timeout of 0 still gets one look. A limit of 300 means up to 301 reads and 300 frames.
        for (long long frame = 0;; ++frame) {
            const std::string actual = read(line, e);
            if (holds(line, actual, e.op, value)) return;
            if (frame >= limit) {
                throw Failure(line.number, fmt::format("expected {} {} {} within {} s, got {}", e.lhsText, e.op,
                                                       show(value), timeout, show(actual)));
            }
            runFrames(1);
        }
    }
    Args args{line, std::vector<std::string>(line.words.begin() + 1, line.words.end())};
    commands_.at(name).run(args);
}

ScenarioRunner::Outcome ScenarioRunner::run(const std::string& source) {
    std::vector<ScriptLine> lines;
    try {
        lines = parseScript(source);
        // Every line is checked before the first is executed, so a typo in the last one stops the
        // script with the game untouched.
        for (const auto& line : lines) check(line);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "%s:%d: %s\n", file_.c_str(), e.line(), e.what());
        return Outcome::ScriptFault;
    }
    for (const auto& line : lines) {
        try {
            execute(line);
        } catch (const Failure& f) {
            std::fprintf(stderr, "%s:%d: %s\n", file_.c_str(), f.line(), f.what());
            return Outcome::Failed;
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "%s:%d: %s\n", file_.c_str(), e.line(), e.what());
            return Outcome::ScriptFault;
        }
    }
    return Outcome::Passed;
}

}  // namespace engine
