/*
 * Writes, damages and rereads a settings.toml in a temporary folder to pin down what the settings
 * reader and writer promise. A single bad value costs only itself, a file that does not parse is
 * moved aside, and a path that cannot be read is left alone and refused for writing. The tests
 * judge the outcome by the returned settings, notice and writable flag, by the log, and by which
 * files remain in the folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/data/settings_file.h"
#include "engine/core/log.h"

namespace railhop::content {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Each test starts with an empty folder and an empty log, so file counts and log searches see
// nothing from an earlier test.
class SettingsFileTest : public ::testing::Test {
protected:
    SettingsFileTest() {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("railhop-settings-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = folder / "settings.toml";
        engine::Log::clear();
    }
    ~SettingsFileTest() override { fs::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line reads it. Earlier content is replaced.
    void write(const std::string& text) { std::ofstream(path) << text; }
    static std::string read(const fs::path& p) {
        std::stringstream s;
        s << std::ifstream(p).rdbuf();
        return s.str();
    }
    // Directory order is unspecified, so callers compare names only when one file is expected and
    // otherwise just count.
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        return names;
    }

    fs::path folder, path;
};

TEST_F(SettingsFileTest, WhatIsWrittenIsReadBackAndNoFileGivesTheDefaults) {
    EXPECT_EQ(readSettingsFile(path).settings, GameSettings{});
    EXPECT_TRUE(readSettingsFile(path).writable);

    GameSettings s;
    s.effectsVolume = 40;
    // Zero has to come back as zero and not be taken for a missing value.
    s.musicVolume = 0;
    s.fullscreen = true;
    s.windowWidth = 1920;
    s.windowHeight = 1200;
    s.uiScale = 150;
    s.vsync = true;
    s.shadows = false;
    s.largeHudText = true;
    s.keyboard["throttle up"] = {"i", "w"};
    // The space and colon in the key and the quote and backslash in the value come back intact
    // only if the writer quotes and escapes them.
    s.keyboard["tutorial: OK"] = {"\"quoted\\"};
    s.controller["horn"] = {"pad y"};
    writeSettingsFile(path, s);
    const SettingsRead back = readSettingsFile(path);
    EXPECT_EQ(back.settings, s);
    EXPECT_TRUE(back.notice.empty());
    EXPECT_THAT(read(path), HasSubstr("ui_scale = 150\n"));
    // Written again over itself, with nothing left beside it.
    s.uiScale = 75;
    writeSettingsFile(path, s);
    EXPECT_EQ(readSettingsFile(path).settings.uiScale, 75);
    // A temporary file left over from either write would show up here.
    EXPECT_THAT(filesInFolder(), ::testing::ElementsAre("settings.toml"));
}

// Hand edits that go wrong cost only the values they touch, each said with its place.
TEST_F(SettingsFileTest, OddValuesAreMendedOrLeftOutWithTheirPlace) {
    write("ui_scale = 300\n"
          "music_volume = -5\n"
          "vsync = 3\n"
          "colour = \"red\"\n"
          "effects_volume = 30\n"
          "[keyboard]\n"
          "horn = \"j\"\n"
          "brake = [\"b\"]\n");
    const SettingsRead r = readSettingsFile(path);
    EXPECT_TRUE(r.notice.empty());
    // Numbers out of range go to the nearest limit: 300 becomes 200 and -5 becomes 0. A value of
    // the wrong type, such as vsync = 3, has no nearest limit and leaves the default.
    EXPECT_EQ(r.settings.uiScale, 200);
    EXPECT_EQ(r.settings.musicVolume, 0);
    EXPECT_FALSE(r.settings.vsync);
    EXPECT_EQ(r.settings.effectsVolume, 30);
    // A bare string is not a list of keys, so horn gets no entry at all, while brake in the same
    // table is kept.
    EXPECT_EQ(r.settings.keyboard.count("horn"), 0u);
    EXPECT_EQ(r.settings.keyboard.at("brake"), std::vector<std::string>{"b"});
    const std::string file = path.string();
    for (const std::string& said : {file + ":1:12: 'ui_scale' is 300; it goes from 75 to 200, so 200 is used",
                                    file + ":2:16: 'music_volume' is -5",
                                    file + ":3:9: 'vsync' should be true or false; false is kept",
                                    file + ":4:10: 'colour' is not a setting", file + ":7:8: 'horn' in [keyboard]"}) {
        EXPECT_TRUE(engine::Log::contains(said)) << said;
    }
    // Nothing was moved: the file is still the player's.
    EXPECT_THAT(filesInFolder(), ::testing::ElementsAre("settings.toml"));
}

TEST_F(SettingsFileTest, ADamagedFileIsMovedAsideWholeAndTheDefaultsAreUsed) {
    const std::string damaged = "ui_scale = 150\nvsync = [tru\n";
    write(damaged);
    const SettingsRead r = readSettingsFile(path);
    EXPECT_EQ(r.settings, GameSettings{});
    // Writing is allowed again because the player's text now lives under another name.
    EXPECT_TRUE(r.writable);
    EXPECT_FALSE(fs::exists(path));
    const std::vector<std::string> names = filesInFolder();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_THAT(names[0], ::testing::StartsWith("settings.toml.damaged-"));
    EXPECT_EQ(read(folder / names[0]), damaged);
    EXPECT_THAT(r.notice, HasSubstr(names[0]));
    EXPECT_TRUE(engine::Log::contains(path.string() + ":2:"));
    // A second damaged file does not take the first one's place.
    write(damaged);
    readSettingsFile(path);
    // The two reads follow each other at once, so the names given to damaged files must differ
    // even then.
    EXPECT_EQ(filesInFolder().size(), 2u);
}

TEST_F(SettingsFileTest, AFileThatCannotBeReadIsLeftAloneAndNotWrittenOver) {
    // A directory at the path exists but cannot be read as a file. Unlike permission bits, this
    // also works when the tests run as root.
    fs::create_directories(path);
    const SettingsRead r = readSettingsFile(path);
    EXPECT_FALSE(r.writable);
    EXPECT_EQ(r.settings, GameSettings{});
    EXPECT_THAT(r.notice, HasSubstr("cannot be read"));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_THROW(writeSettingsFile(path, {}), std::runtime_error);
}

TEST_F(SettingsFileTest, TheFileLivesInTheConfigFolder) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    EXPECT_EQ(defaultSettingsPath(), folder / "railhop" / "settings.toml");
    // Asking for the path also creates the folder that holds it.
    EXPECT_TRUE(fs::is_directory(folder / "railhop"));
    if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace railhop::content
