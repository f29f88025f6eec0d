/*
 * Runs the OpenAL backend for real, with OpenAL Soft's output sent to a wave file that can be read
 * back. One test plays the horn through muting and stopping and checks the pattern of loud and
 * silent stretches in the file. The others check that sources return to the pool and that a
 * backend without a device accepts calls quietly. The library's settings have to be in place
 * before the first backend is created, so the suite's setup writes them.
 */
#include "engine/audio/openal_audio_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/sounds/game_sounds.h"
#include "engine/core/log.h"

namespace {

using engine::OpenAlAudioBackend;
using engine::VoiceEnd;
namespace fs = std::filesystem;

struct Wave {
    int rate = 0;
    std::vector<float> samples;  // first channel
};

// Reads the 16-bit PCM file the wave writer leaves behind.
Wave readWave(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](std::size_t at) {
        // Plain char may be signed, and a byte of 0x80 or more would then spread ones over the
        // high bits. Going through unsigned char prevents that.
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                          static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16);
    };
    Wave wave;
    int channels = 1, bits = 0;
    // Skips the 12-byte RIFF header, then walks the chunks, each with a 4-byte id and a 4-byte
    // size before its body. The condition makes sure a full chunk header is left to read.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        const std::size_t size = u32(at + 4);
        if (id == "fmt ") {
            channels = u16(at + 10);
            wave.rate = static_cast<int>(u32(at + 12));
            bits = u16(at + 22);
        } else if (id == "data") {
            EXPECT_EQ(bits, 16);
            // A chunk size that reaches past the end of the file is cut to the bytes actually
            // present.
            const std::size_t end = std::min(bytes.size(), at + 8 + size);
            // Steps one whole frame at a time and reads its first two bytes, the first channel. An
            // incomplete frame at the end is dropped.
            for (std::size_t i = at + 8; i + 2 * channels <= end; i += 2 * static_cast<std::size_t>(channels)) {
                wave.samples.push_back(static_cast<std::int16_t>(u16(i)) / 32768.0f);
            }
        }
        // RIFF pads chunks to an even length, so a body of 5 bytes is followed by one filler byte:
        // 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return wave;
}

// OpenAL Soft reads its configuration once per process, so every test here
// shares one: output goes to a wave file instead of a sound card.
class OpenAlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("railhop-openal-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "alsoft.conf") << "[general]\nchannels = mono\nfrequency = 22050\nsample-type = int16\n"
                                           << "[wave]\nfile = " << (dir / "out.wav").string() << "\n";
        ::setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    static void sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

    static inline fs::path dir;
};

TEST_F(OpenAlTest, TheHornIsWrittenOutUntilMutedAndIsSilentOnceStopped) {
    std::shared_ptr<const engine::AudioClip> horn;
    // The reference is not const because the horn is moved out of the temporary list, which lives
    // until the loop ends.
    for (engine::AudioClip& clip : railhop::content::makeGameSounds()) {
        if (clip.name() == "horn") horn = std::make_shared<const engine::AudioClip>(std::move(clip));
    }
    ASSERT_TRUE(horn);
    {
        // The inner scope destroys the backend before the wave file is read.
        OpenAlAudioBackend backend;
        ASSERT_TRUE(backend.hasDevice());
        // The writer runs in real time, so the test does too: loud, muted by
        // the master volume while still playing, loud again, stopped.
        backend.play(1, horn, {.gain = 1, .pitch = 1, .loop = true});
        sleep(1.0);
        backend.setMasterVolume(0);
        sleep(0.6);
        backend.setMasterVolume(1);
        sleep(1.0);
        backend.end(1, VoiceEnd::Stopped);
        sleep(0.6);
    }
    const Wave wave = readWave(dir / "out.wav");
    ASSERT_GT(wave.rate, 0);

    // Loudness of each 50 ms, then the runs of loud and silent stretches; the
    // edges between them are left out, since the writer's timing is loose.
    const auto window = static_cast<std::size_t>(wave.rate / 20);
    std::string shape;
    for (std::size_t at = 0; at + window <= wave.samples.size(); at += window) {
        double energy = 0;
        for (std::size_t i = at; i < at + window; ++i) energy += wave.samples[i] * wave.samples[i];
        const double rms = std::sqrt(energy / static_cast<double>(window));
        // One letter for each window: L for loud, a dot for silent, and a tilde for anything
        // between, such as a window that straddles a change.
        shape += rms > 0.05 ? 'L' : rms < 1e-3 ? '.' : '~';
    }
    std::string runs;
    for (char c : shape) {
        // Skips the tildes and folds repeats into one letter, so a shape of ..LL~..LL.. becomes
        // .L.L. and, without its leading dot, matches the expected pattern.
        if (c != '~' && (runs.empty() || runs.back() != c)) runs += c;
    }
    if (!runs.empty() && runs.front() == '.') runs.erase(0, 1);  // before the horn started
    EXPECT_EQ(runs, "L.L.") << shape;
    const std::size_t lastLoud = shape.find_last_of('L');
    ASSERT_NE(lastLoud, std::string::npos);
    EXPECT_GE(shape.size() - lastLoud, 8u) << "at least 0.4 s of silence after the stop: " << shape;
    // Tildes may follow the last loud window while the sound dies away, but after the first silent
    // window nothing else may be heard.
    EXPECT_EQ(shape.find_first_not_of('.', shape.find('.', lastLoud)), std::string::npos) << shape;
}

TEST_F(OpenAlTest, SourcesGoBackToThePoolWhenStoppedOrPlayedOut) {
    OpenAlAudioBackend backend;
    ASSERT_TRUE(backend.hasDevice());
    auto blip = std::make_shared<const engine::AudioClip>("blip", 22050, 1, std::vector<float>(64, 0.25f));
    // Clears messages of earlier tests, which the searches of the log below would otherwise find.
    engine::Log::clear();
    engine::VoiceId voice = 1;
    // More plays than the pool has sources, so a stopped voice that kept its source would soon
    // leave none for the next.
    for (int i = 0; i < 200; ++i) {
        backend.play(voice, blip, {});
        backend.end(voice++, VoiceEnd::Stopped);
    }
    // Ending as finished is tried apart from stopping, because these blips may still be sounding
    // when end() is called. Each lasts 64 / 22050 s, about 3 ms.
    for (int i = 0; i < 64; ++i) {
        backend.play(voice, blip, {});
        backend.end(voice++, VoiceEnd::Finished);
    }
    sleep(0.3);  // long enough for every blip to have played out
    // Fills the pool with 64 voices that are not ended, so the one played after them finds no free
    // source.
    for (int i = 0; i < 64; ++i) backend.play(voice++, blip, {});
    EXPECT_FALSE(engine::Log::contains("every voice is busy"));
    backend.play(voice++, blip, {});
    EXPECT_TRUE(engine::Log::contains("Audio: every voice is busy, 'blip' is not heard"));
}

TEST_F(OpenAlTest, WithoutADeviceItSaysSoOnceAndPlaysNothing) {
    OpenAlAudioBackend backend("No Such Device");
    EXPECT_FALSE(backend.hasDevice());
    EXPECT_TRUE(engine::Log::contains("Audio: no sound device 'No Such Device', running silent"));
    auto clip = std::make_shared<const engine::AudioClip>("tone", 22050, 1, std::vector<float>(100, 0.5f));
    // Nothing is expected of these calls beyond returning normally, each on a voice that was never
    // heard.
    backend.play(7, clip, {});
    backend.set(7, {.gain = 0.5f, .pitch = 2, .loop = true});
    backend.pause(7, true);
    backend.seek(7, 0.001);
    backend.end(7, VoiceEnd::Finished);
    backend.setMasterVolume(0.3f);
}

}  // namespace
