/*
 * Turns the arguments into LaunchOptions in two passes and holds the texts that explain them. The
 * loop reads the options one by one and checks each value by itself, returning at the first bad
 * one. The rules after it decide which options go together, and their order matters: several modes
 * return from their own rule, so those further down never see them. A failure is told only through
 * ParseResult::error, and the options beside it may be half filled.
 */
#include "app/command_line.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string_view>

namespace railhop {
namespace {

// The whole text must be the number: "12" gives 12, while "", "12x", " 12", "+12" and a value too
// large for an int give none. A minus sign is read, so callers check the range themselves.
std::optional<int> parseInt(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// from_chars also reads "inf" and "nan", and a NaN would pass the test for negative values, hence
// isfinite. Fractions and exponents are fine: "2e1" is 20 seconds.
std::optional<float> parseSeconds(std::string_view s) {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

}  // namespace

// Ends without a newline: helpText puts its own blank line after it, and any other caller must end
// the line itself.
std::string usageText() {
    return "usage: railhop [--help] [--version] [--headless --script FILE] [--scene NAME] [--level N]\n"
           "               [--train K] [--prefs PATH|memory] [--size WxH] [--fullscreen] [--no-ads]\n"
           "               [--screenshot PATH --after SECONDS] [--stats [--after SECONDS]]\n"
           "               [--autopilot --level N [--train K] [--pace PERCENT]]\n"
           "               [--check-levels [--level N] [--no-drive]] [--record FILE] [--replay FILE]\n"
           "               [--icons FOLDER] [--verbose]";
}

// The ranges and defaults in this text are written out by hand. When a limit in parseCommandLine
// or a default in LaunchOptions changes, change it here too.
std::string helpText() {
    std::string text = usageText();
    text.append(
           "\n\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n"
           "  --headless             run without a window, sound or real input (needs --script)\n"
           "  --script FILE          run a scenario script; exit 0 when every expectation held,\n"
           "                         1 when one failed, 2 when the script is wrong; without\n"
           "                         --headless it renders in a hidden window (screenshot PATH)\n"
           "  --scene NAME           start in scene NAME instead of the boot scene\n"
           "  --level N              the level to play, 1 to 50\n"
           "  --train K              the train to drive, 1 to 10\n"
           "  --prefs PATH|memory    where saved progress lives (default: the data folder;\n"
           "                         memory: nothing is saved)\n"
           "  --size WxH             window or screen size in pixels (default 1280x800)\n"
           "  --fullscreen           start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --no-ads               never show advertisement cards\n"
           "  --screenshot PATH      save a PNG of the screen ...\n"
           "  --after SECONDS        ... after this many seconds of play at 60 frames a second\n"
           "                         (in a hidden window), then quit\n"
           "  --stats                at the end, print how long frames took, split into update,\n"
           "                         physics and render, the scene load, the peak memory and the\n"
           "                         time from launch to the first frame; with --after SECONDS,\n"
           "                         drive the level (--level N) that long with the autopilot at\n"
           "                         full speed and quit\n"
           "  --autopilot            the autopilot drives the level (--level N) for you; with\n"
           "                         --headless it drives at full speed and prints\n"
           "                         'level N train K: stars S, xp X of Y, time T s of A s',\n"
           "                         exiting 0 only for a three-star win (progress is not saved\n"
           "                         unless --prefs PATH is given)\n"
           "  --pace PERCENT         the share of each limit the autopilot drives at, 50 to 150\n"
           "                         (default 85; above 100 it runs over the limits)\n"
           "  --check-levels         check every level file and the themes file, each fault as\n"
           "                         'file:line:column: what is wrong' on stderr (exit 1), and\n"
           "                         drive each level with the slowest train on the autopilot,\n"
           "                         every leg against its allowance; --level N checks that\n"
           "                         level alone (every file is still read)\n"
           "  --no-drive             with --check-levels, the checks of the files alone\n"
           "  --record FILE          keep every input of the run of --level N (played, or driven by\n"
           "                         --autopilot) in FILE when it ends\n"
           "  --replay FILE          play a recorded run again to the same end (with --headless,\n"
           "                         at full speed) and print how the level ended\n"
           "  --icons FOLDER         draw the program's icons (64, 128 and 256 px, from the first\n"
           "                         train) into FOLDER and quit\n"
           "  --verbose              print what the game is doing, not only warnings and errors\n");
    return text;
}

// Starts at argv[1], past the program's name. An option given twice keeps its last value: "--level
// 3 --level 5" plays level 5.
ParseResult parseCommandLine(int argc, const char* const* argv) {
    ParseResult r;
    LaunchOptions& o = r.options;
    // These two remember that the option was given, which the values cannot tell: "--after 0" and
    // "--pace 85" leave the options equal to their defaults.
    bool afterGiven = false;
    bool paceGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument whatever it looks like and moves `i` past it, so that the loop
        // does not read it as an option: "--script --headless" names a script called "--headless".
        // On failure the error is already set and the caller only has to return.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                r.error = fmt::format("option '{}' needs a value", arg);
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--no-ads") {
            o.noAds = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--stats") {
            o.stats = true;
        } else if (arg == "--autopilot") {
            o.autopilot = true;
        } else if (arg == "--check-levels") {
            o.checkLevels = true;
        } else if (arg == "--no-drive") {
            o.noDrive = true;
        } else if (arg == "--pace") {
            if (!value(v)) return r;
            auto n = parseInt(v);
            if (!n || *n < 50 || *n > 150) {
                r.error = fmt::format("option '--pace' needs a percentage from 50 to 150, got '{}'", v);
                return r;
            }
            // From percent to a share: 120 becomes 1.2.
            o.pace = static_cast<float>(*n) / 100;
            paceGiven = true;
        } else if (arg == "--script") {
            if (!value(v)) return r;
            o.script = v;
        } else if (arg == "--scene") {
            if (!value(v)) return r;
            o.scene = v;
        } else if (arg == "--prefs") {
            if (!value(v)) return r;
            o.prefs = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = v;
        } else if (arg == "--icons") {
            if (!value(v)) return r;
            o.icons = v;
        } else if (arg == "--record" || arg == "--replay") {
            if (!value(v)) return r;
            (arg == "--record" ? o.record : o.replay) = v;
        } else if (arg == "--level" || arg == "--train") {
            if (!value(v)) return r;
            const bool level = arg == "--level";
            // The two options differ only in this upper bound and in the field they fill.
            const int top = level ? 50 : 10;
            auto n = parseInt(v);
            if (!n || *n < 1 || *n > top) {
                r.error = fmt::format("option '{}' needs a number from 1 to {}, got '{}'", arg, top, v);
                return r;
            }
            (level ? o.level : o.train) = *n;
        } else if (arg == "--size") {
            if (!value(v)) return r;
            // "1280x800" splits at the first x into "1280" and "800"; "1280x800x2" leaves "800x2"
            // for the height, which parseInt refuses. Without an x both halves are none. The test
            // for npos must come before the split, since npos + 1 wraps to 0 and the height would
            // be read from the whole text.
            const auto x = v.find('x');
            auto w = x == std::string_view::npos ? std::nullopt : parseInt(v.substr(0, x));
            auto h = x == std::string_view::npos ? std::nullopt : parseInt(v.substr(x + 1));
            if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384) {
                r.error = fmt::format("option '--size' needs WIDTHxHEIGHT in pixels, like 1280x800, got '{}'", v);
                return r;
            }
            o.width = *w;
            o.height = *h;
            o.sized = true;
        } else if (arg == "--after") {
            if (!value(v)) return r;
            auto s = parseSeconds(v);
            if (!s) {
                r.error = fmt::format("option '--after' needs a number of seconds, got '{}'", v);
                return r;
            }
            o.after = *s;
            afterGiven = true;
        } else {
            r.error = fmt::format("unknown option '{}'", arg);
            return r;
        }
    }
    // Help and version excuse options that do not go together, but not a bad one: "--help --level
    // 99" has already returned its error from the loop.
    if (o.help || o.version) return r;
    if (!o.replay.empty()) {
        if (o.autopilot || !o.script.empty() || !o.scene.empty() || o.level || o.train || !o.record.empty() ||
            o.stats || !o.screenshot.empty())
            r.error = "--replay FILE plays the recorded level on its own: it takes only --headless, --size and --verbose";
        // Returns with or without an error, so a headless replay never meets the rule below that
        // --headless needs a script.
        return r;
    }
    // --autopilot is not in this list, as its run can be recorded too. A sound --record goes on to
    // the rules below: with --headless it also needs --autopilot, or the last rule refuses it.
    if (!o.record.empty() && (!o.level || !o.script.empty() || !o.scene.empty() || o.stats || !o.screenshot.empty())) {
        r.error = "--record FILE keeps a level's run: it needs --level N and goes without --script, --scene, --stats "
                  "and --screenshot";
        return r;
    }
    if (!o.icons.empty()) {
        // Three arguments are the program's name, --icons and the folder.
        if (argc != 3) r.error = "--icons FOLDER draws the icons on its own: it takes nothing else";
        return r;
    }
    // Stands before the --check-levels rule, which returns and so would leave a --no-drive on its
    // own unnoticed only if that rule came to cover more modes.
    if (o.noDrive && !o.checkLevels) {
        r.error = "--no-drive goes with --check-levels";
        return r;
    }
    if (o.checkLevels) {
        // --level and --no-drive are left out of the test because they are allowed here. Returning
        // afterwards lets --headless stand without a script.
        if (o.autopilot || o.stats || o.train || paceGiven || afterGiven || o.fullscreen || o.noAds ||
            !o.script.empty() || !o.scene.empty() || !o.screenshot.empty() || !o.prefs.empty())
            r.error = "--check-levels checks the level files on its own: it takes only --level N, --no-drive, "
                      "--headless and --verbose";
        return r;
    }
    // A stats run may take a pace as well, so either of the two options is enough.
    if (paceGiven && !o.autopilot && !o.stats) {
        r.error = "--pace goes with --autopilot or --stats";
        return r;
    }
    // Only the first trouble is told: without a level, nothing is said of the options that do not
    // fit. The return also lets a headless autopilot run do without a script.
    if (o.autopilot) {
        if (!o.level)
            r.error = "--autopilot needs the level to drive: --level N";
        else if (!o.script.empty() || !o.screenshot.empty() || o.stats || !o.scene.empty())
            r.error = "--autopilot drives a level on its own: leave out --script, --scene, --screenshot and --stats";
        return r;
    }
    // A headless stats run needs --after to say when it ends, so "--headless --stats" alone is
    // refused. When this test passes, the next one still applies: "--headless --script FILE
    // --after 5" is refused for want of a screenshot or stats.
    if (o.headless && o.script.empty() && !(o.stats && afterGiven))
        r.error = "--headless needs --script FILE, or --stats --after SECONDS";
    else if (afterGiven && o.screenshot.empty() && !o.stats)
        r.error = "--after goes with --screenshot PATH or --stats";
    return r;
}

}  // namespace railhop
