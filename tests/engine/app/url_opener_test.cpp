/*
 * Checks which addresses may be handed to the system's opener and how the desktop opener passes
 * them on. The rule is tried on a table of addresses and then through a recorder that lists what
 * it accepted. The fixture writes a shell script into a temporary directory to play the opener's
 * part. The script dumps its arguments to a file, and the tests poll for that file because the
 * script runs apart from the test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "engine/app/desktop/url_opener_desktop.h"
#include "engine/app/url_opener.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(UrlOpener, OnlyPlainWebAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/developer?id=Railhop+Studio", true},
        {"http://example.com/", true},
        {"https://example.com/a?b=1&c=$(id);x|y", true},  // handed on as one argument: nothing reads it as a command
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nline", false},
        {"https://example.com/\"quoted\"", false},
        {"https://exämple.com/", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.openable) << c.url;

    RecordingUrlOpener recorder;
    EXPECT_TRUE(recorder.open("https://example.com/"));
    EXPECT_FALSE(recorder.open("file:///etc/passwd"));
    EXPECT_EQ(recorder.opened(), std::vector<std::string>{"https://example.com/"});
}

class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's directory.
        dir = fs::temp_directory_path() / ("railhop-url-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        out = dir / "args";
        program = dir / "fake-xdg-open";
        // Writes each argument on its own line, then marks that it is done.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string()
                               << ".tmp'\nmv '" << out.string() << ".tmp' '" << out.string() << "'\n";
        // A newly created file is not executable, so without this the script could not be started.
        // The temporary stream above closed at the end of its statement, so the script is already
        // complete on disk.
        fs::permissions(program, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The opener runs on its own; give it a moment to write.
    std::string argumentsSeen() {
        // Gives up after 500 waits of 10 ms, about 5 s. A file still missing then reads as an
        // empty string, so the comparison fails instead of the test hanging. The script renames
        // its finished file into place, so a file that exists is whole.
        for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir, out, program;
};

TEST_F(DesktopUrlOpenerTest, TheAddressGoesToTheOpenerAsOneArgumentUntouched) {
    // If a shell read this, ${IFS} would turn into whitespace, touch would create a file named
    // pwned, and the semicolon and bar would split the command.
    const std::string url = "https://example.com/a?b=1&c=$(touch${IFS}pwned);x|y";
    DesktopUrlOpener opener(program.string());
    ASSERT_TRUE(opener.open(url));
    EXPECT_EQ(argumentsSeen(), url + "\n");
    // The touch names a relative path, so its file would land in the working directory the child
    // inherits.
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

TEST_F(DesktopUrlOpenerTest, RefusedAddressesAndMissingOpenersReportFailure) {
    DesktopUrlOpener opener(program.string());
    EXPECT_FALSE(opener.open("--version"));
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    // The address itself is acceptable, so the failure has to come from the program that does not
    // exist.
    DesktopUrlOpener missing((dir / "no-such-opener").string());
    EXPECT_FALSE(missing.open("https://example.com/"));
    EXPECT_FALSE(fs::exists(out)) << "nothing was started for a refused address";
}

}  // namespace
}  // namespace engine
