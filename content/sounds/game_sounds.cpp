/*
 * Synthesises every clip from sines, wavetables and filtered noise, each recipe finishing its
 * buffer with limit before moving it into an AudioClip. The looping recipes give their slow
 * modulations whole cycles per period and pass loop-long noise, filters and reverb through
 * loopThrough, so that the end of the loop meets its start. Random detail comes from an Rng local
 * to the recipe with a constant seed, so adding or reordering a draw changes all that is drawn
 * after it in that clip. makeGameSounds runs the recipes on separate threads, madeGameSounds keeps
 * one finished set for the program, and the last two functions hand that set to an audio system.
 */
#include "content/sounds/game_sounds.h"

#include <algorithm>
#include <future>
#include <string>

#include "content/sounds/synth.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"

namespace railhop::content {
namespace {

using namespace synth;
using engine::AudioClip;

// Half of this, 11025 Hz, is the highest frequency a clip at this rate can hold, so partials and
// filter frequencies have to stay below it. The idle clip brings its own higher rate.
constexpr int kRate = 22050;

double seconds(std::size_t i, int rate) { return static_cast<double>(i) / rate; }

// ---- buttons ----------------------------------------------------------------

// A soft wooden tock: a falling sine knock over a tiny noise tick.
AudioClip click() {
    Buffer out(frames(0.09, kRate));
    Rng rng(11);
    auto tick = Biquad::bandpass(kRate, 3200, 0.9);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(i, kRate);
        // Phase counts cycles and is summed sample by sample because the pitch moves; multiplying
        // the current pitch by t would bend it wrongly. The knock starts at 1400 Hz, or about
        // 0.063 cycles a sample, is near 1210 Hz after 8 ms and settles towards 1100.
        phase += (1100 + 300 * std::exp(-t / 0.008)) / kRate;
        out[i] = sine(phase) * strike(t, 0.0015, 0.014) + 0.3f * sine(2.76 * phase) * strike(t, 0.001, 0.006) +
                 0.6f * tick(rng.bipolar()) * strike(t, 0.0005, 0.004);
    }
    // The strikes die away exponentially and need not have reached zero when the buffer ends, so
    // the last 10 ms are faded to avoid a step there.
    fadeOut(out, kRate, 0.01);
    limit(out, 0.6f);
    return AudioClip("click", kRate, 1, std::move(out));
}

// A rounder, rising blip for the level map.
AudioClip click2() {
    Buffer out(frames(0.14, kRate));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(i, kRate);
        // The same running phase as in click, but rising: 700 Hz at first, about 1270 after 20 ms,
        // and towards 1600 at the end.
        phase += (700 + 900 * (1 - std::exp(-t / 0.02))) / kRate;
        out[i] = sine(phase) * strike(t, 0.002, 0.03) + 0.25f * sine(2 * phase) * strike(t, 0.002, 0.012);
    }
    fadeOut(out, kRate, 0.02);
    limit(out, 0.55f);
    return AudioClip("click2", kRate, 1, std::move(out));
}

// ---- train --------------------------------------------------------------------

// A reed's harmonics shaped by the resonances of a horn bell.
std::vector<float> hornHarmonics(double hz) {
    std::vector<float> amplitudes;
    for (int n = 1; n <= 64; ++n) {
        const double h = n * hz;
        // Two bumps on an octave scale. A harmonic at 1600 Hz gets the full first bump, one an
        // octave away only exp(-2), about 0.14 of it. The constant 0.35 below keeps harmonics far
        // from both resonances audible.
        const double bell =
            std::exp(-std::pow(std::log2(h / 1600), 2) / 0.5) + 0.5 * std::exp(-std::pow(std::log2(h / 3100), 2) / 0.3);
        amplitudes.push_back(static_cast<float>(std::pow(n, -0.9) * (0.35 + bell)));
    }
    // Sixty-four harmonics of the lowest chime, 311 Hz, would reach almost 20 kHz, far above what
    // kRate can hold, so the list is cut to fit this pitch before a wavetable is built from it.
    return bandLimited(amplitudes, hz, kRate);
}

// A three-chime air horn (a B major chord, D#4 F#4 B4): the chimes speak a
// moment apart with a slight scoop up to pitch, then hold.
AudioClip horn() {
    // The buffer is the intro followed by one period, and introFrames is passed to the clip as the
    // point where the repeat begins. Whatever happens once, such as the scoop and the onsets, must
    // be over by 0.3 s or it would be heard again on each repeat.
    const double intro = 0.3, period = 3.0;
    const std::size_t introFrames = frames(intro, kRate), periodFrames = frames(period, kRate);
    Buffer out(introFrames + periodFrames);
    Rng rng(23);
    Buffer breath = noise(periodFrames, rng);
    // A filter starts with no history, so run straight over the noise it would leave a start that
    // doesn't follow on from the end. loopThrough is there to let it settle round the loop.
    loopThrough(breath, [](Buffer& b) { filter(b, Biquad::bandpass(kRate, 1900, 1.2)); });
    const double chimes[] = {311.13, 369.99, 493.88};
    for (int c = 0; c < 3; ++c) {
        // Each chime is detuned by up to 0.2 percent so that the chord beats a little, and only
        // then fitted to the period, since detuning afterwards would break the join.
        const double hz = periodic(chimes[c] * (1 + 0.002 * rng.bipolar()), period);
        const std::vector<float> harmonics = hornHarmonics(hz);
        std::vector<float> phases;
        for (std::size_t k = 0; k < harmonics.size(); ++k) phases.push_back(rng.uniform());
        const Wavetable wave(harmonics, phases);
        const double onset = 0.012 * c;
        double phase = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = seconds(i, kRate);
            // Starts 3 percent flat and reaches pitch 0.12 s after the chime's onset. The last
            // chime begins at 0.024 s, so its scoop is done at 0.144 s, well inside the intro.
            const double scoop = -0.03 * (1 - ease((t - onset) / 0.12));
            // The chimes wobble 2, 3 and 4 whole times per period. Over whole cycles the deviation
            // sums to zero, so the wobble leaves no phase error at the loop point.
            const double wobble = 0.0015 * std::sin(kTau * (c + 2) * (t - intro) / period + c);
            phase += hz * (1 + scoop + wobble) / kRate;
            out[i] += ease((t - onset) / 0.07) * wave(phase) / 3;
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Wrapping the index makes samples one period apart identical, so the sample that would
        // follow the end of the buffer is the one at introFrames, where the repeat begins.
        out[i] += 0.5f * ease(seconds(i, kRate) / 0.07) * breath[i % periodFrames];
    }
    limit(out, 0.9f, 1.3f);
    return AudioClip("horn", kRate, 1, std::move(out), introFrames);
}

// Brake squeal: a grinding band of noise, a singing wheel mode that comes and
// goes with the stick and slip of the blocks, and a hiss of air.
AudioClip brake() {
    // As in horn, the onsets must finish within the intro: the squeal is fully in at 0.05 + 0.2 =
    // 0.25 s, exactly when the held part starts, and the noise at 0.15 s.
    const double intro = 0.25, period = 2.4;
    const std::size_t introFrames = frames(intro, kRate), periodFrames = frames(period, kRate);
    Buffer out(introFrames + periodFrames);
    Rng rng(37);
    Buffer grind = noise(periodFrames, rng);
    loopThrough(grind, [](Buffer& b) {
        filter(b, Biquad::bandpass(kRate, 1100, 0.9));
        filter(b, Biquad::lowpass(kRate, 4000));
    });
    level(grind, 0.12f);
    Buffer hiss = noise(periodFrames, rng);
    loopThrough(hiss, [](Buffer& b) { filter(b, Biquad::highpass(kRate, 5000)); });
    level(hiss, 0.02f);
    // One ringing pitch of the wheel. The cycle counts are swells per period and are integers so
    // that the loudness is the same at both ends of the loop.
    struct Mode {
        double hz;
        float gain;
        int slowCycles, fastCycles;
    };
    const Mode modes[] = {{2380, 0.28f, 3, 7}, {3710, 0.12f, 2, 5}};
    for (const Mode& m : modes) {
        const double hz = periodic(m.hz, period);
        const Wavetable wave(bandLimited({1.0f, 0.3f, 0.12f}, hz, kRate));
        double phase = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = seconds(i, kRate);
            const double x = (t - intro) / period;
            // The pitch shakes 13 times and drifts once per period, up to 2.5 percent in all. Both
            // are whole cycles, so the accumulated phase still closes.
            const double slip = 0.01 * std::sin(kTau * 13 * x) + 0.015 * std::sin(kTau * x);
            phase += hz * (1 + slip) / kRate;
            const double sing =
                0.55 + 0.35 * std::sin(kTau * m.slowCycles * x + 1) + 0.25 * std::sin(kTau * m.fastCycles * x + 2);
            // The sum above can run from -0.05 to 1.15. The clamp is needed before the power,
            // because a negative base with exponent 1.5 gives NaN, which would spoil the sample;
            // it also makes the squeal fall silent for moments.
            const auto loud = static_cast<float>(std::pow(std::clamp(sing, 0.0, 1.0), 1.5));
            out[i] += m.gain * ease((t - 0.05) / 0.2) * loud * wave(phase);
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] += ease(seconds(i, kRate) / 0.15) * (grind[i % periodFrames] + hiss[i % periodFrames]);
    }
    limit(out, 0.8f, 1.2f);
    return AudioClip("brake", kRate, 1, std::move(out), introFrames);
}

// A wheel crossing a rail joint: a dull thump, a sharp crack and a short
// ring of steel.
Buffer clack(int rate, Rng& rng) {
    Buffer out(frames(0.25, rate));
    // The random spread on the crack and on the three ring pitches makes each call give a
    // different clack, so a row of joints doesn't sound like one sample repeated.
    auto crack = Biquad::bandpass(rate, 1700 * rng.range(0.85f, 1.15f), 1.1);
    auto muffle = Biquad::lowpass(rate, 5000);
    const double rings[] = {2150 * rng.range(0.97f, 1.03f), 3380 * rng.range(0.97f, 1.03f),
                            4720 * rng.range(0.97f, 1.03f)};
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = seconds(i, rate);
        phase += (55 + 25 * std::exp(-t / 0.02)) / rate;
        float ring = 0;
        // Higher rings die sooner, with time constants of 60, 30 and 20 ms. Their pitches are
        // fixed, so multiplying by t is enough here and no running phase is kept.
        for (int k = 0; k < 3; ++k) ring += sine(rings[k] * t) * static_cast<float>(std::exp(-t / (0.06 / (k + 1))));
        const float x = 0.9f * sine(phase) * strike(t, 0.002, 0.045) +
                        2.2f * crack(rng.bipolar()) * strike(t, 0.0007, 0.016) + 0.12f * ring * strike(t, 0.0005, 1);
        out[i] = muffle(x);
    }
    return out;
}

// One cylinder firing, as heard through the body of the locomotive: a low
// thump, the ring of the engine block and the bark of the exhaust. speedup
// raises every frequency and shortens every time for clips played slowed.
Buffer firing(int rate, double speedup, float strength, Rng& rng) {
    Buffer out(frames(0.12 / speedup, rate));
    // The filter works per sample and knows nothing of the stretched time below, so its centre
    // must be scaled by hand: at speedup 5 it sits at 2250 Hz, heard as 450 when played at pitch
    // 0.2.
    auto bark = Biquad::bandpass(rate, 450 * speedup, 1.5);
    const double body = 70 * rng.range(0.95f, 1.05f), block = 190 * rng.range(0.95f, 1.05f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Time as heard, not as stored. Scaling t raises the sines and shortens the strikes
        // together, so the constants below stay in heard hertz and seconds. At speedup 5 the 0.12
        // s pulse takes 0.024 s of clip.
        const double t = seconds(i, rate) * speedup;
        out[i] =
            strength * (sine(body * t) * strike(t, 0.002, 0.03) + 0.5f * sine(block * t) * strike(t, 0.001, 0.015) +
                        0.8f * bark(rng.bipolar()) * strike(t, 0.001, 0.012));
    }
    return out;
}

// How a train sounds at one speed. Frequencies and times are as heard; a clip
// meant to be played slowed down (pitch below 1) is made faster to match.
struct Running {
    const char* name;
    int rate;
    // The pitch the clip is meant to be played at. It must not be zero, as running divides by it;
    // 0.2 gives a speedup of 5.
    double playbackPitch;
    double period;    // heard seconds per loop
    double firingHz;  // diesel firing pulses
    // engine, whine, rumble and clacks are the levels each layer is brought to before mixing, so
    // their ratios set the balance of the sound.
    float engine;
    double whineHz;  // traction motors, or cooling fans when standing
    float whine;
    double rumbleHz;  // wheel and track roar
    float rumble;
    double jointEvery;  // seconds between rail joints; 0 when standing
    double axleGap;     // seconds between the two axles of a bogie
    float clacks;
    std::uint32_t seed;
};

// Builds one loop from engine, whine, rumble and, when moving, rail joints. Heard values turn into
// clip values through speedup: idle's 12 s loop is stored in 2.4 s, with its 100 Hz whine written
// near 500 Hz.
AudioClip running(const Running& r) {
    const double speedup = 1 / r.playbackPitch;
    const double period = r.period / speedup;
    const std::size_t n = frames(period, r.rate);
    Rng rng(r.seed);

    // Firing pulses, each cylinder a little different, so the engine chugs
    // once per turn of its eight cylinders.
    constexpr int kCylinders = 8;
    // Rounds to whole turns of eight firings, at least one, so the cylinder pattern is complete
    // when the loop restarts. For slow, 42 * 4.8 / 8 = 25.2 becomes 25 turns, or 200 firings,
    // heard at about 41.7 Hz instead of 42.
    const int firings = kCylinders * std::max(1, static_cast<int>(std::lround(r.firingHz * r.period / kCylinders)));
    std::vector<Buffer> cylinders;
    for (int c = 0; c < kCylinders; ++c) cylinders.push_back(firing(r.rate, speedup, rng.range(0.65f, 1.0f), rng));
    Buffer engine(n);
    for (int k = 0; k < firings; ++k) {
        // Each position is worked out from k rather than by adding a rounded spacing. In slow the
        // spacing is 529.2 frames, and dropping the fraction would leave a gap of about 40 frames
        // by the end of the loop.
        const auto at =
            static_cast<std::ptrdiff_t>(std::lround(static_cast<double>(k) * static_cast<double>(n) / firings));
        mix(engine, cylinders[static_cast<std::size_t>(k % kCylinders)], at, 1, true);
    }
    const double whineHz = periodic(r.whineHz * speedup, period);
    Buffer whine(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = seconds(i, r.rate) / period;
        // Two gentle swells per loop, 12 percent up and down, keep the engine from sounding
        // mechanical without upsetting the join.
        engine[i] *= static_cast<float>(1 + 0.12 * std::sin(kTau * 2 * x + 0.4));
        const double w = whineHz * x * period;
        whine[i] = sine(w) + 0.3f * sine(2 * w + 0.2) + 0.1f * sine(3 * w + 0.5);
    }
    level(engine, r.engine);
    level(whine, r.whine);

    Buffer rumble = noise(n, rng);
    loopThrough(rumble, [&](Buffer& b) {
        auto low = Biquad::lowpass(r.rate, r.rumbleHz * speedup);
        auto roar = Biquad::bandpass(r.rate, 1200 * speedup, 0.7);
        for (float& v : b) v = low(v) + 0.25f * roar(v);
    });
    level(rumble, r.rumble);

    Buffer out(n);
    mix(out, engine, 0);
    mix(out, whine, 0);
    mix(out, rumble, 0);
    // A standing train has jointEvery 0, so this test also guards the division below.
    if (r.jointEvery > 0) {
        // Each joint is crossed by the near bogie, then by the far one.
        Buffer clacks(n);
        // The period should be a multiple of jointEvery, or the gap across the loop point differs
        // from the others. It is for both moving clips: 4.8 / 1.6 = 3 joints and 4.2 / 0.7 = 6.
        const int joints = static_cast<int>(std::lround(r.period / r.jointEvery));
        for (int j = 0; j < joints; ++j) {
            for (int bogie = 0; bogie < 2; ++bogie) {
                for (int axle = 0; axle < 2; ++axle) {
                    // Heard seconds. In slow the first joint is struck near 0, 0.16, 0.8 and 0.96
                    // s, the far bogie half a joint later than the near one. The 4 ms of jitter
                    // can put the very first strike slightly before 0.
                    const double at =
                        j * r.jointEvery + bogie * r.jointEvery / 2 + axle * r.axleGap + 0.004 * rng.bipolar();
                    const float gain = (bogie == 0 ? 0.5f : 0.3f) * rng.range(0.85f, 1.15f);
                    mix(clacks, clack(r.rate, rng), std::lround(at / speedup * r.rate), gain, true);
                }
            }
        }
        level(clacks, r.clacks);
        mix(out, clacks, 0);
    }
    // The room is added to the finished mix, round the loop, so that the tail of the last sounds
    // carries over into the start. The limiter comes last because reverb can raise the peaks.
    loopThrough(out, [&](Buffer& b) { reverb(b, r.rate, {.size = 0.25f, .damping = 0.6f, .wet = 0.12f}); });
    limit(out, 0.85f, 1.3f);
    return AudioClip(r.name, r.rate, 1, std::move(out));
}

// ---- places -------------------------------------------------------------------

// A bird's note: a sine sweeping from hz0 to hz1, with a warble when asked.
Buffer chirp(double length, double hz0, double hz1, double warble) {
    Buffer out(frames(length, kRate));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = seconds(i, kRate) / length;
        // The sweep slows as it arrives: halfway through the note it has covered 0.75 of the
        // distance, so 5000 to 4000 Hz passes 4250. As x * length is the time in seconds, the
        // warble runs at 35 Hz for any note length.
        const double hz = hz0 + (hz1 - hz0) * x * (2 - x) + warble * hz0 * std::sin(kTau * 35 * x * length);
        phase += hz / kRate;
        // The squared sine is zero with no slope at both ends, so notes can be dropped in anywhere
        // without a click.
        const auto env = static_cast<float>(std::pow(std::sin(std::numbers::pi * x), 2));
        out[i] = env * (sine(phase) + 0.12f * sine(2 * phase));
    }
    return out;
}

// Countryside: wind in gusts through the grass and leaves, a songbird, a
// thin high whistler and a distant cuckoo, with an echo off the hills.
AudioClip background() {
    const double period = 16;
    const std::size_t n = frames(period, kRate);
    Rng rng(101);
    // Shared by wind and leaves so that they rise together. It makes 1, 3 and 7 whole cycles per
    // period and stays between 0.07 and 1.03, never negative.
    auto gust = [&](double t) {
        const double x = t / period;
        return 0.55 + 0.25 * std::sin(kTau * x + 0.3) + 0.15 * std::sin(kTau * 3 * x + 1.9) +
               0.08 * std::sin(kTau * 7 * x + 4.1);
    };

    Buffer wind = noise(n, rng);
    loopThrough(wind, [&](Buffer& b) {
        auto low = Biquad::lowpass(kRate, 600);
        auto band = Biquad::bandpass(kRate, 500, 0.9);
        for (std::size_t i = 0; i < b.size(); ++i) {
            // The buffer handed in need not be one period long, so the index is wrapped to keep
            // the gusts in step with the loudness applied after this pass.
            const double t = seconds(i % n, kRate);
            // Stronger gusts sound higher, the centre moving between about 270 and 560 Hz.
            // Retuning every 64 samples, roughly 3 ms, follows such slow changes closely without
            // computing new coefficients for each sample.
            if (i % 64 == 0) band.retune(Biquad::bandpass(kRate, 250 + 300 * gust(t), 0.9));
            b[i] = 0.5f * low(b[i]) + 0.8f * band(b[i]);
        }
    });
    for (std::size_t i = 0; i < n; ++i) wind[i] *= static_cast<float>(gust(seconds(i, kRate)));
    level(wind, 0.08f);

    Buffer leaves = noise(n, rng);
    loopThrough(leaves, [](Buffer& b) { filter(b, Biquad::highpass(kRate, 2500)); });
    // Cubing makes the leaves stir mainly in strong gusts: at 0.5 they are at an eighth, at 1 in
    // full.
    for (std::size_t i = 0; i < n; ++i) leaves[i] *= static_cast<float>(std::pow(gust(seconds(i, kRate)), 3));
    level(leaves, 0.012f);

    Buffer birds(n);
    auto at = [](double t) { return static_cast<std::ptrdiff_t>(frames(t, kRate)); };
    struct Phrase {
        double start;
        float gain;
    };
    for (const Phrase& phrase : {Phrase{1.2, 1}, Phrase{3.9, 0.4f}, Phrase{5.8, 1}, Phrase{8.3, 0.35f},
                                 Phrase{9.5, 0.9f}, Phrase{12.4, 0.4f}, Phrase{13.7, 1}}) {
        double t = phrase.start;
        const double centre = rng.range(2800, 3600);
        // Four to eight notes for a draw below 1. Every third note is warbled.
        const int notes = 4 + static_cast<int>(rng.uniform() * 5);
        for (int k = 0; k < notes; ++k) {
            const double length = rng.range(0.05f, 0.12f);
            const double from = centre * rng.range(0.8f, 1.25f), to = centre * rng.range(0.8f, 1.25f);
            mix(birds, chirp(length, from, to, k % 3 == 2 ? 0.05 : 0.0), at(t), phrase.gain * rng.range(0.5f, 1.0f),
                true);
            t += length + rng.range(0.03f, 0.08f);
        }
    }
    for (double start : {3.4, 11.2}) {
        for (int k = 0; k < 3; ++k) mix(birds, chirp(0.15, 5000, 4000, 0), at(start + 0.28 * k), 0.35f, true);
    }
    // Kept apart from the other birds so that the low-pass, which makes it distant, dulls only the
    // cuckoo.
    Buffer cuckoo(n);
    for (double start : {7.0, 14.9}) {
        mix(cuckoo, chirp(0.3, 659, 650, 0), at(start), 1, true);
        mix(cuckoo, chirp(0.4, 528, 520, 0), at(start + 0.42), 1, true);
    }
    loopThrough(cuckoo, [](Buffer& b) { filter(b, Biquad::lowpass(kRate, 1500)); });
    mix(birds, cuckoo, 0, 0.6f);
    level(birds, 0.05f);

    Buffer out(n);
    mix(out, wind, 0);
    mix(out, leaves, 0);
    mix(out, birds, 0);
    loopThrough(out, [](Buffer& b) {
        reverb(b, kRate, {.size = 0.6f, .damping = 0.5f, .wet = 0.18f, .echo = 0.12f, .echoDelay = 0.31});
    });
    limit(out, 0.55f);
    return AudioClip("background", kRate, 1, std::move(out));
}

// Centre frequencies in hertz of the three band-passes that syllable runs side by side.
struct Vowel {
    double f1, f2, f3;
};

// One spoken syllable: a glottal buzz gliding in pitch through the three
// formants of a vowel, opened by a breath of consonant or a hiss.
Buffer syllable(double length, double hz0, double hz1, const Vowel& v, Rng& rng) {
    // Built on the first syllable and reused, since crowd makes a great many of them.
    static const Wavetable glottis = [] {
        std::vector<float> amplitudes;
        for (int k = 1; k <= 40; ++k) amplitudes.push_back(static_cast<float>(1.0 / k));
        return Wavetable(amplitudes);
    }();
    const double hissing = rng.uniform() < 0.3f ? 0.06 : 0.0;
    Buffer out(frames(hissing + length + 0.03, kRate));
    // Dividing the centre by a width in hertz gives the filter's sharpness, so this formant is
    // about 80 Hz wide whatever the vowel: 730 / 80 is about 9.
    auto f1 = Biquad::bandpass(kRate, v.f1, v.f1 / 80);
    auto f2 = Biquad::bandpass(kRate, v.f2, v.f2 / 100);
    auto f3 = Biquad::bandpass(kRate, v.f3, v.f3 / 120);
    auto sibilant = Biquad::highpass(kRate, 4000);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Negative while the hiss leads in, so the voice starts at zero once it is over. The hiss
        // runs 0.02 s past that point and overlaps the voice.
        const double t = seconds(i, kRate) - hissing;
        phase += (hz0 + (hz1 - hz0) * std::clamp(t / length, 0.0, 1.0)) / kRate;
        const float x = glottis(phase) * swell(t, length, 0.03, 0.06) + 0.3f * rng.bipolar() * strike(t, 0.002, 0.01);
        const float hiss =
            hissing > 0 ? 0.08f * sibilant(rng.bipolar()) * swell(t + hissing, hissing + 0.02, 0.02, 0.03) : 0.0f;
        out[i] = f1(x) + 0.7f * f2(x) + 0.35f * f3(x) + hiss;
    }
    return out;
}

// A station hall full of people talking, none of them close enough to follow.
AudioClip crowd() {
    const double period = 10;
    const std::size_t n = frames(period, kRate);
    Rng rng(211);
    const Vowel vowels[] = {{730, 1090, 2440}, {530, 1840, 2480}, {270, 2290, 3010},
                            {570, 840, 2410},  {300, 870, 2240},  {660, 1720, 2410}};
    Buffer out(n);
    for (int v = 0; v < 14; ++v) {
        const double voice = v % 2 == 0 ? rng.range(105, 135) : rng.range(195, 240);
        Buffer speech(n);
        double t = rng.range(0, 1.5f);
        // Checked only between phrases, so a phrase begun just before the end runs past it. Its
        // syllables are mixed with the last argument true, as are the other pulses laid into
        // loops.
        while (t < period) {
            const int syllables = 3 + static_cast<int>(rng.uniform() * 8);
            for (int s = 0; s < syllables; ++s) {
                const double length = rng.range(0.12f, 0.26f);
                const double from = voice * rng.range(0.9f, 1.15f), to = voice * rng.range(0.85f, 1.05f);
                // The remainder keeps the index inside the six vowels even if the draw were to
                // round up to 1.
                const Vowel& vowel = vowels[static_cast<std::size_t>(rng.uniform() * 6) % 6];
                mix(speech, syllable(length, from, to, vowel, rng), static_cast<std::ptrdiff_t>(frames(t, kRate)), 1,
                    true);
                // Stepping on by less than the full length lets neighbouring syllables overlap, so
                // the phrase runs together like speech.
                t += length * 0.9;
            }
            t += rng.range(0.4f, 1.6f);
        }
        // One draw sets both dullness and loudness, so they agree: at 0 the voice keeps up to 4500
        // Hz at level 0.05, at 1 only 2200 Hz at 0.02.
        const double distance = rng.uniform();
        loopThrough(speech, [&](Buffer& b) { filter(b, Biquad::lowpass(kRate, 4500 - 2300 * distance)); });
        level(speech, 0.05f * static_cast<float>(1 - 0.6 * distance));
        mix(out, speech, 0);
    }
    Buffer hum = noise(n, rng);
    loopThrough(hum, [](Buffer& b) { filter(b, Biquad::lowpass(kRate, 300)); });
    level(hum, 0.02f);
    mix(out, hum, 0);
    loopThrough(out, [](Buffer& b) { reverb(b, kRate, {.size = 0.85f, .damping = 0.4f, .wet = 0.35f}); });
    limit(out, 0.5f, 1.2f);
    return AudioClip("crowd", kRate, 1, std::move(out));
}

// ---- jingles ------------------------------------------------------------------

// A mallet on a tuned bar: bright partials that die before the fundamental.
void mallet(Buffer& out, double at, double note, double decay, float gain, float brightness) {
    const double hz = midi(note);
    const double ratios[] = {1, 2, 3, 4.2};
    const float amplitudes[] = {1, 0.4f * brightness, 0.15f * brightness, 0.08f * brightness};
    const std::size_t start = frames(at, kRate);
    for (std::size_t i = start; i < out.size(); ++i) {
        const double t = seconds(i - start, kRate);
        float x = 0;
        // Each partial decays faster than the one below: with decay 0.5 they last 0.5, 0.25, 0.17
        // and 0.125.
        for (int k = 0; k < 4; ++k) x += amplitudes[k] * sine(ratios[k] * hz * t) * strike(t, 0.003, decay / (k + 1));
        out[i] += gain * x;
    }
}

// A soft held chord under the mallets, sagging in pitch by droop.
void pad(Buffer& out, double at, double length, std::initializer_list<double> notes, float gain, double droop) {
    const std::size_t start = frames(at, kRate);
    for (double note : notes) {
        const double hz = midi(note);
        double phase = 0;
        for (std::size_t i = start; i < out.size(); ++i) {
            const double t = seconds(i - start, kRate);
            // A 5 Hz vibrato of 0.3 percent, less a sag that grows over length and is then held by
            // the min. A droop of 0.006 ends about a tenth of a semitone flat.
            phase += hz * (1 + 0.003 * std::sin(kTau * 5 * t) - droop * std::min(t / length, 1.0)) / kRate;
            const float x = sine(phase) + 0.3f * sine(2 * phase) + 0.1f * sine(3 * phase);
            out[i] += gain * swell(t, length, 0.25, 0.6) * x;
        }
    }
}

// Jingles play once, so the reverb runs straight over the buffer and not round a loop. The fade
// must follow it, or the reverb's tail would be cut off at 3 s.
AudioClip jingle(const char* name, void (*score)(Buffer&), float ceiling) {
    Buffer out(frames(3.0, kRate));
    score(out);
    reverb(out, kRate, {.size = 0.6f, .damping = 0.45f, .wet = 0.28f});
    fadeOut(out, kRate, 0.3);
    limit(out, ceiling);
    return AudioClip(name, kRate, 1, std::move(out));
}

// Up a C major arpeggio to a ringing chord, with a sparkle on top.
void levelCompleteScore(Buffer& out) {
    const double rise[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) mallet(out, 0.11 * k, rise[k], 0.5, 0.5f, 1);
    for (double note : {72.0, 76.0, 79.0, 84.0}) mallet(out, 0.5, note, 1.2, 0.35f, 1);
    const double sparkle[] = {88, 91, 96};
    for (int k = 0; k < 3; ++k) mallet(out, 0.55 + 0.07 * k, sparkle[k], 0.4, 0.12f, 0.5f);
    // Held from 0.45 to 2.25 s, starting just before the chord at 0.5 and over before jingle's
    // fade begins at 2.7 s.
    pad(out, 0.45, 1.8, {60, 67, 76}, 0.08f, 0);
}

// Down through C minor to a low, sighing chord.
void levelFailedScore(Buffer& out) {
    const double fall[] = {67, 63, 62};
    for (int k = 0; k < 3; ++k) mallet(out, 0.28 * k, fall[k], 0.6, 0.5f, 0.5f);
    for (double note : {60.0, 63.0, 67.0}) mallet(out, 0.9, note, 1.4, 0.35f, 0.4f);
    // Ends at 2.65 s, just ahead of the fade at 2.7, so a longer pad would be cut into by it.
    pad(out, 0.85, 1.8, {48, 55, 63}, 0.09f, 0.006);
}

}  // namespace

std::vector<AudioClip> makeGameSounds() {
    const Running slow{.name = "slow",
                       .rate = kRate,
                       .playbackPitch = 1,
                       .period = 4.8,
                       .firingHz = 42,
                       .engine = 0.1f,
                       .whineHz = 330,
                       .whine = 0.025f,
                       .rumbleHz = 350,
                       .rumble = 0.05f,
                       .jointEvery = 1.6,
                       .axleGap = 0.16,
                       .clacks = 0.08f,
                       .seed = 301};
    const Running fast{.name = "fast",
                       .rate = kRate,
                       .playbackPitch = 1,
                       .period = 4.2,
                       .firingHz = 58,
                       .engine = 0.1f,
                       .whineHz = 760,
                       .whine = 0.03f,
                       .rumbleHz = 600,
                       .rumble = 0.09f,
                       .jointEvery = 0.7,
                       .axleGap = 0.07,
                       .clacks = 0.1f,
                       .seed = 302};
    const Running idle{.name = "idle",
                       .rate = 44100,
                       .playbackPitch = 0.2,
                       .period = 12,
                       .firingHz = 27,
                       .engine = 0.25f,
                       .whineHz = 100,
                       .whine = 0.02f,
                       .rumbleHz = 150,
                       .rumble = 0.05f,
                       .jointEvery = 0,
                       .axleGap = 0,
                       .clacks = 0,
                       .seed = 303};
    // Each recipe is independent and seeded on its own, so they run side by side.
    std::vector<std::future<AudioClip>> jobs;
    for (AudioClip (*recipe)() : {click, click2, horn, brake, background, crowd}) {
        jobs.push_back(std::async(std::launch::async, recipe));
    }
    for (const Running& r : {slow, fast, idle})
        jobs.push_back(std::async(std::launch::async, [r] { return running(r); }));
    jobs.push_back(std::async(std::launch::async, [] { return jingle("levelcomplete", levelCompleteScore, 0.8f); }));
    jobs.push_back(std::async(std::launch::async, [] { return jingle("levelfailed", levelFailedScore, 0.75f); }));
    std::vector<AudioClip> clips;
    // Collected in launch order, so the clips come out in the same order whichever job finishes
    // first. get also rethrows anything a recipe threw.
    for (auto& job : jobs) clips.push_back(job.get());
    return clips;
}

const std::vector<AudioClip>& madeGameSounds() {
    // If making the clips throws, nothing is kept and the next call tries again.
    static const std::vector<AudioClip> clips = makeGameSounds();
    return clips;
}

void registerGameSounds(engine::AudioSystem& audio) {
    // The first use waits here for all the recipes to finish.
    for (const AudioClip& clip : madeGameSounds()) audio.registerClip(clip);
}

void ensureGameSounds(engine::Runtime& runtime) {
    auto* audio = runtime.system<engine::AudioSystem>();
    // "horn" stands for the whole set: if a clip of that name is present, none of the others is
    // added. Without an audio system nothing is made at all.
    if (audio && !audio->hasClip("horn")) registerGameSounds(*audio);
}

}  // namespace railhop::content
