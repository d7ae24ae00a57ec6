/*
 * Writes a short piece of music from a Tune's settings as float samples, and runs lame to turn
 * finished WAV files into MP3. compose() walks the bars and mixes pad, bass, lead, arpeggio and
 * drums into one shared buffer through addNote and addDrum, which add to what is already there.
 * Loudness is settled only at the end, once the whole mix is known. The random choices come from
 * the tune's seed alone, so equal settings give equal music.
 */
#include "tools/packgen/Music.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>

#include "tools/packgen/Synth.h"

// POSIX leaves it to the program to declare this; it hands our environment on to lame.
extern char** environ;

namespace pack {

namespace {

constexpr double TAU = 6.283185307179586;

// Twelve semitones double the frequency: 0 gives 220 Hz, 12 gives 440 Hz.
double freqOf(int semitonesAboveA3) { return 220.0 * std::pow(2.0, semitonesAboveA3 / 12.0); }

struct Rng {
    uint32_t s;
    int below(int n) {
        // The low bits of such a generator repeat after short cycles, so the lowest eight are
        // dropped before the remainder is taken. n must be above zero.
        s = s * 1664525u + 1013904223u;
        return int((s >> 8) % uint32_t(n));
    }
};

// Mixes one note into out, cut off at the buffer's end. The level climbs for 10 ms to avoid a
// click, then decays exponentially; past `length` a 0.3 s linear fade brings it to zero, which is
// why the loop runs that much longer. `length` must be above zero, as the decay divides by it.
void addNote(std::vector<float>& out, double start, double length, double freq, double gain, int voice) {
    const int from = int(start * SAMPLE_RATE);
    const int to = std::min(int(out.size()), int((start + length + 0.3) * SAMPLE_RATE));
    const int attack = SAMPLE_RATE / 100, release = int(0.3 * SAMPLE_RATE), held = int(length * SAMPLE_RATE);
    const double decay = std::exp(-1.0 / ((voice == 2 ? length * 0.9 : length * 0.5) * SAMPLE_RATE));
    const double step = TAU * freq / SAMPLE_RATE, bright = std::exp(-4.0 / SAMPLE_RATE);
    double e = 1, m = 1.5, p = 0;
    for (int i = std::max(0, from), k = i - from; i < to; ++i, ++k, p += step) {
        double level = k < attack ? double(k) / attack : (e *= decay);
        if (k > held) level *= std::max(0.0, 1 - double(k - held) / release);
        double v;
        switch (voice) {
            case 0: v = std::sin(p) + 0.3 * std::sin(2 * p); break;      // bass
            // The modulation depth m starts at 1.5 and shrinks with each sample, to about 0.55
            // after a quarter second, so the note starts bright and mellows.
            case 1: v = std::sin(p + m * std::sin(2 * p)); m *= bright; break;  // bell lead
            default: v = (std::sin(p) + 0.5 * std::sin(p * 1.005)) * 0.7; break;  // pad
        }
        out[i] += float(gain * level * v);
    }
}

void addDrum(std::vector<float>& out, double start, bool kick, uint32_t& noise) {
    int from = int(start * SAMPLE_RATE), to = std::min(int(out.size()), from + SAMPLE_RATE / 4);
    double phase = 0;
    for (int i = std::max(0, from); i < to; ++i) {
        double t = double(i - from) / SAMPLE_RATE;
        if (kick) {
            // The pitch slides from 170 Hz towards 50 Hz, so the phase is summed step by step;
            // computing it as frequency times time would bend the pitch wrongly.
            phase += TAU * (50 + 120 * std::exp(-t * 30)) / SAMPLE_RATE;
            out[i] += float(0.8 * std::exp(-t * 12) * std::sin(phase));
        } else {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            out[i] += float(0.3 * std::exp(-t * 25) * ((noise / 4294967295.0) * 2 - 1));
        }
    }
}

}  // namespace

std::vector<float> compose(const Tune& tune) {
    const double beat = 60.0 / tune.bpm;
    const int beats = tune.bars * 4;
    std::vector<float> out(size_t(beats * beat * SAMPLE_RATE), 0.f);
    Rng rng{tune.seed};
    // Xorshift never leaves zero, so the low bit is forced on. The drums have their own state, so
    // switching them on leaves the lead's notes as they were.
    uint32_t noise = tune.seed | 1;
    // Chords as scale degrees: a calm round for the seas, a darker one for the bosses.
    const int major[] = {0, 2, 4, 5, 7, 9, 11}, minor[] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = tune.minor ? minor : major;
    const int calm[] = {0, 5, 3, 4}, dark[] = {0, 5, 6, 4};
    const int* progression = tune.minor ? dark : calm;
    // Turns a scale degree into semitones, rounding the octave down for negative degrees. With
    // root 0 in major, 9 gives scale[2] + 12 = 16, and -1 gives scale[6] - 12 = -1.
    auto degree = [&](int d) { return tune.rootSemitone + scale[((d % 7) + 7) % 7] + 12 * ((d >= 0 ? d : d - 6) / 7); };

    for (int bar = 0; bar < tune.bars; ++bar) {
        int chord = progression[bar % 4];
        double t0 = bar * 4 * beat;
        // Pad: the chord held through the bar.
        for (int k = 0; k < 3; ++k) addNote(out, t0, 4 * beat * 0.95, freqOf(degree(chord + 2 * k)), 0.08, 2);
        // Bass: root on the beats (eighths in a fight).
        int steps = tune.drums ? 8 : 4;
        for (int s = 0; s < steps; ++s)
            addNote(out, t0 + s * 4 * beat / steps, beat * 0.45, freqOf(degree(chord) - 12), 0.28, 0);
        // Lead: a tune on chord tones and their neighbours, resting now and then.
        for (int s = 0; s < 8; ++s) {
            // Each step draws from the same generator in a fixed order, so adding or removing a
            // draw changes every later note of the tune.
            if (rng.below(5) == 0) continue;
            int d = chord + (s % 2 == 0 ? 2 * rng.below(3) : rng.below(6));
            addNote(out, t0 + s * beat / 2, beat * (rng.below(3) == 0 ? 0.9 : 0.45), freqOf(degree(d) + 12), 0.16, 1);
        }
        if (tune.arpeggios)
            for (int s = 0; s < 16; ++s)
                addNote(out, t0 + s * beat / 4, beat * 0.2, freqOf(degree(chord + 2 * (s % 4)) + 24), 0.06, 1);
        if (tune.drums)
            for (int b = 0; b < 4; ++b) {
                addDrum(out, t0 + b * beat, b % 2 == 0, noise);
                addDrum(out, t0 + (b + 0.5) * beat, false, noise);
            }
    }
    // Scales the loudest sample to 0.7; a silent or empty buffer is left alone, as its peak would
    // divide by zero.
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (float& v : out) v = v / peak * 0.7f;
    return out;
}

bool encodeMp3(const std::vector<std::string>& wavPaths, std::string& error) {
    std::vector<std::pair<pid_t, std::string>> running;
    bool ok = true;
    for (auto& wav : wavPaths) {
        std::string mp3 = wav.substr(0, wav.rfind('.')) + ".mp3";
        const char* argv[] = {"lame", "--quiet", "-m", "m", "-b", "96", wav.c_str(), mp3.c_str(), nullptr};
        pid_t pid;
        if (posix_spawnp(&pid, "lame", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            error = "lame could not be started (is it installed?)";
            ok = false;
            break;
        }
        running.push_back({pid, wav});
    }
    // Runs even after a failed start, so that the encoders already launched are still waited for.
    // Only the first error is kept.
    for (auto& [pid, wav] : running) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            if (ok) error = "lame failed on " + wav;
            ok = false;
        }
    }
    return ok;
}

}  // namespace pack
