#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/scenario_script.h"

namespace engine {

class Runtime;

// Runs a scenario script against a runtime at a fixed frame delta. Commands
// and the left-hand sides of expectations are registered by whoever knows
// them: the engine registers its own (frames, click, text, ...), the game
// adds its own (state, global, pref, ...).
class ScenarioRunner {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;
    // A day of game time: a longer `wait` is a mistake in the script.
    static constexpr double kLongestWait = 24 * 60 * 60;

    enum class Outcome { Passed = 0, Failed = 1, ScriptFault = 2 };

    // Arguments of one command: the words after the command's name.
    struct Args {
        const ScriptLine& line;
        std::vector<std::string> words;
        size_t size() const { return words.size(); }
        const std::string& operator[](size_t i) const { return words.at(i); }
        float number(size_t i) const;  // a script error unless it is a number
        int integer(size_t i) const;
        // A number from `least` to `most`, as written (no rounding into range).
        double within(size_t i, double least, double most) const;
    };

    using Command = std::function<void(const Args&)>;
    // Reads the current value of a left-hand side; throws ScriptError for a
    // bad argument (an unknown object, say).
    using Query = std::function<std::string(const Args&)>;

    ScenarioRunner(Runtime& runtime, std::string fileName);

    // `minArgs` and `maxArgs` are checked before the script runs, so a wrong
    // line fails before anything happens.
    void addCommand(const std::string& name, size_t minArgs, size_t maxArgs, Command command);
    void addQuery(const std::string& name, size_t args, Query query);
    // Called before every frame the runner runs (scripted input goes in here).
    void setBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }

    Outcome run(const std::string& source);

    // For commands.
    void runFrames(int count);
    void runSeconds(float seconds);
    Runtime& runtime() { return runtime_; }
    [[noreturn]] static void fail(const ScriptLine& line, const std::string& message);

private:
    struct Expectation {
        std::string lhsText;
        std::string query;
        std::vector<std::string> args;
        std::string op;
        std::string value;
        std::string noted;  // the value is what `note` kept under this name
    };
    struct CommandSpec {
        size_t minArgs;
        size_t maxArgs;
        Command run;
    };
    struct QuerySpec {
        size_t args;
        Query read;
    };

    class Failure;

    void check(const ScriptLine& line);
    void execute(const ScriptLine& line);
    Expectation parseExpectation(const ScriptLine& line, size_t first, size_t last) const;
    Expectation checkNote(const ScriptLine& line) const;
    std::string read(const ScriptLine& line, const Expectation& e);
    const std::string& expected(const ScriptLine& line, const Expectation& e) const;
    static bool holds(const ScriptLine& line, const std::string& actual, const std::string& op,
                      const std::string& expected);
    static std::string show(const std::string& value);

    Runtime& runtime_;
    std::string file_;
    std::map<std::string, CommandSpec> commands_;
    std::map<std::string, QuerySpec> queries_;
    std::function<void()> beforeFrame_;
    // What `note NAME LHS` read, by NAME.
    std::map<std::string, std::string> notes_;
};

}  // namespace engine
