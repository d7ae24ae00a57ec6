/*
 * Turns an Effect into samples: synthesise looks up the recipe by name, gives it a zeroed buffer
 * in a Ctx, then evens out the peak and fades the end. Recipes mix by adding tone and noiseBurst
 * layers, or their own sample loops, into that buffer, so layers may overlap and exceed 1 until
 * the peak is scaled. Noise comes from one generator in the Ctx, so the order of noisy layers
 * affects the samples. wavFile packs the result as file bytes.
 */
#include "tools/packgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace pack {

namespace {

constexpr double TAU = 6.283185307179586;

// A small deterministic noise source (xorshift), the same on every machine.
struct Noise {
    uint32_t s;
    // Zero is replaced because xorshift would stay at zero for ever.
    explicit Noise(uint32_t seed) : s(seed ? seed : 1) {}
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s / 4294967295.0) * 2 - 1;
    }
};

// One-pole low-pass, for taming noise.
struct LowPass {
    // The last output, carried between samples, so each filtered stream needs a LowPass of its
    // own.
    double y = 0;
    double step(double x, double cutoff) {
        // The share of the gap closed per sample: near 0 for a low cutoff, towards 1 for a high
        // one. 300 Hz gives about 0.04, 2500 Hz about 0.30.
        double a = 1 - std::exp(-TAU * cutoff / SAMPLE_RATE);
        return y += a * (x - y);
    }
};

// Linear rise to 1 over attack, then an exponential fall to about 37% after each further decay
// seconds. An attack of 0 skips the division and starts at full level. The fall never reaches
// zero, so a layer's length is what ends it.
double env(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

using Buffer = std::vector<float>;

// Holds references to the effect and the buffer, so both must outlive it.
struct Ctx {
    const Effect& fx;
    Buffer& out;
    Noise noise;
    double lead;  // seconds
    int n() const { return int(out.size()); }
    double t(int i) const { return double(i) / SAMPLE_RATE; }
};

// A tone whose frequency follows f(t), added into the buffer from `start` on.
void tone(Ctx& c, double start, double length, std::function<double(double)> freq, double gain,
          double attack, double decay, double harmonics = 0) {
    // Phase is summed sample by sample, so a changing frequency bends the wave without a jump; sin
    // of frequency times time would break at each change.
    double phase = 0;
    // Clipped to the buffer, so a layer may run past the end or start beyond it.
    int from = int(start * SAMPLE_RATE), to = std::min(c.n(), int((start + length) * SAMPLE_RATE));
    for (int i = std::max(0, from); i < to; ++i) {
        double tt = c.t(i) - start;
        phase += TAU * freq(tt) / SAMPLE_RATE;
        double v = std::sin(phase) + harmonics * 0.5 * std::sin(2 * phase) + harmonics * 0.25 * std::sin(3 * phase);
        c.out[i] += float(gain * env(tt, attack, decay) * v);
    }
}

void noiseBurst(Ctx& c, double start, double length, double cutoff, double gain, double attack, double decay) {
    LowPass lp, lp2;  // two poles: a rumble stays a rumble
    int from = int(start * SAMPLE_RATE), to = std::min(c.n(), int((start + length) * SAMPLE_RATE));
    for (int i = std::max(0, from); i < to; ++i) {
        double tt = c.t(i) - start;
        // Both filters run at the same cutoff, and the factor 3 wins back level they take out.
        c.out[i] += float(gain * env(tt, attack, decay) * lp2.step(lp.step(c.noise.next(), cutoff), cutoff) * 3);
    }
}

// The recipes. Each fills the buffer; the lead (what the game skips) holds only a quiet lead-in.
void bite(Ctx& c) {
    double p = c.fx.pitch, s = c.lead;
    noiseBurst(c, s, 0.08, 2500, 0.6, 0.002, 0.02);                        // the snap of the jaws
    tone(c, s, 0.25, [p](double t) { return 220 * p * std::exp(-t * 9); }, 0.8, 0.003, 0.07, 0.6);  // the gulp
    noiseBurst(c, s + 0.09, 0.12, 900, 0.35, 0.004, 0.04);                 // the crunch
}

void bomb(Ctx& c) {
    double s = c.lead;
    // A fizzing fuse in the lead-in, then the blast and its rumble.
    noiseBurst(c, 0, s, 6000, 0.08, 0.01, 1);
    // This length is all that remains after the lead; the decay of 0.08 is what keeps the crack
    // short.
    noiseBurst(c, s, c.t(c.n()) - s, 1800, 0.5, 0.004, 0.08);  // the crack
    noiseBurst(c, s, c.t(c.n()) - s, 300, 1.2, 0.01, 0.5);
    // Falls from 100 Hz towards 30, reaching about 39 after a second.
    tone(c, s, 1.0, [](double t) { return 70 * std::exp(-t * 2) + 30; }, 0.9, 0.005, 0.35);
}

void chime(Ctx& c) {
    double p = c.fx.pitch, s = c.lead;
    tone(c, s, 0.8, [p](double) { return 987.8 * p; }, 0.45, 0.002, 0.12, 0.3);
    tone(c, s + 0.07, 0.9, [p](double) { return 1318.5 * p; }, 0.45, 0.002, 0.25, 0.3);
    // An octave above the second note and starting with it, as a faint sparkle.
    tone(c, s + 0.07, 0.9, [p](double) { return 2637 * p; }, 0.12, 0.002, 0.15);
}

void money(Ctx& c) {
    double p = c.fx.pitch, s = c.lead;
    const double notes[] = {1046.5, 1318.5, 1568, 2093};
    for (int i = 0; i < 4; ++i)
        tone(c, s + i * 0.06, 0.7, [f = notes[i] * p](double) { return f; }, 0.32, 0.002, 0.18, 0.4);
    // Shimmer.
    for (int i = 0; i < 12; ++i)
        tone(c, s + 0.2 + i * 0.03, 0.12, [f = 3000 + (i % 4) * 500.0](double) { return f; }, 0.06, 0.001, 0.03);
}

void splash(Ctx& c) {
    double s = c.lead;
    tone(c, 0, s, [](double t) { return 900 + t * 3000; }, 0.15, 0.002, 0.02);  // a drip
    noiseBurst(c, s, 0.9, 4000, 0.7, 0.01, 0.15);
    noiseBurst(c, s + 0.05, 0.7, 1200, 0.5, 0.03, 0.2);
    for (int i = 0; i < 6; ++i)  // droplets falling back
        tone(c, s + 0.15 + i * 0.07, 0.08, [i](double t) { return 700 + i * 130 + t * 6000; }, 0.15, 0.002, 0.02);
}

void bubble(Ctx& c) {
    double p = c.fx.pitch, s = c.lead;
    // Rises from 400 to 1400 Hz over its 0.2 s, before pitch.
    tone(c, s, 0.2, [p](double t) { return (400 + t * 5000) * p; }, 0.6, 0.003, 0.05);
}

void pop(Ctx& c) {
    double p = c.fx.pitch, s = c.lead;
    noiseBurst(c, s, 0.03, 5000, 0.5, 0.001, 0.008);
    tone(c, s, 0.15, [p](double t) { return (900 + t * 4000) * p; }, 0.5, 0.002, 0.04);
    tone(c, s + 0.05, 0.2, [p](double) { return 1760 * p; }, 0.2, 0.002, 0.05);
}

void click(Ctx& c) {
    double p = c.fx.pitch, s = c.lead;
    noiseBurst(c, s, 0.02, 7000, 0.6, 0.0005, 0.004);
    tone(c, s, 0.06, [p](double t) { return 1500 * p * std::exp(-t * 20); }, 0.5, 0.001, 0.015);
}

// Starts a note every step seconds and lets each ring for hold; with hold longer than step the
// notes overlap into a chord.
void arpeggio(Ctx& c, const std::vector<double>& notes, double step, double hold) {
    double p = c.fx.pitch, s = c.lead;
    for (size_t i = 0; i < notes.size(); ++i)
        tone(c, s + i * step, hold, [f = notes[i] * p](double) { return f; }, 0.3, 0.004, hold * 0.4, 0.5);
}

void fanfare(Ctx& c) { arpeggio(c, {523.3, 659.3, 784, 1046.5, 1318.5}, 0.09, 0.7); }

void win(Ctx& c) {
    arpeggio(c, {523.3, 659.3, 784, 659.3, 784, 1046.5}, 0.13, 0.5);
    // The last arpeggio note starts at 0.65 s, so the closing chord enters while it still rings.
    // The chord ends 1.8 s after the lead, and a shorter effect cuts it off.
    double p = c.fx.pitch, s = c.lead + 0.8;
    for (double f : {523.3, 659.3, 784.0, 1046.5})
        tone(c, s, 1.0, [f, p](double) { return f * p; }, 0.18, 0.01, 0.4, 0.4);
}

void grow(Ctx& c) {
    double p = c.fx.pitch, s = c.lead;
    // The length ignores the lead and would overrun the buffer by that much; tone clips it.
    tone(c, s, c.fx.seconds, [p](double t) { return (200 + 900 * t * t) * p; }, 0.6, 0.02, 0.4, 0.5);
}

void sadSlide(Ctx& c) {
    double p = c.fx.pitch, s = c.lead;
    // Three notes from 480, 420 and 360 Hz, each sinking by 9% with a wobble of 8 Hz, and each
    // overlapping the next by 0.05 s.
    for (int i = 0; i < 3; ++i)
        tone(c, s + i * 0.25, 0.3, [p, i](double t) { return (480 - i * 60) * p * (1 - t * 0.3) + 8 * std::sin(t * 40); },
             0.4, 0.01, 0.12, 0.8);
}

void buzz(Ctx& c) {
    double s = c.lead;
    noiseBurst(c, 0, s, 9000, 0.05, 0.01, 1);
    // Truncation can put the first sample slightly before s; env returns 0 for that negative time.
    int from = int(s * SAMPLE_RATE);
    for (int i = from; i < c.n(); ++i) {
        double t = c.t(i) - s;
        double saw = std::fmod(t * 120, 1.0) * 2 - 1;
        // About 2% of the samples pass 0.96, and only those draw a second value for the crackle.
        double crackle = c.noise.next() > 0.96 ? c.noise.next() : 0;
        c.out[i] += float(env(t, 0.01, 0.35) * (0.35 * saw * (0.6 + 0.4 * std::sin(t * 60)) + 0.5 * crackle));
    }
}

void whoosh(Ctx& c) {
    double s = c.lead;
    LowPass lp1, lp2;
    for (int i = int(s * SAMPLE_RATE); i < c.n(); ++i) {
        double t = c.t(i) - s, len = c.fx.seconds - s;
        // The cutoff climbs from 300 to 5300 Hz over the time after the lead, while the half sine
        // below swells from silence and back.
        double cutoff = 300 + 5000 * (t / len);
        double v = lp1.step(c.noise.next(), cutoff) - lp2.step(c.noise.next(), cutoff * 0.3);
        c.out[i] += float(3 * v * std::sin(M_PI * std::min(1.0, t / len)));
    }
}

void darkBall(Ctx& c) {
    double s = c.lead;
    tone(c, 0, s, [](double t) { return 150 + t * 400; }, 0.1, 0.05, 1);
    tone(c, s, 0.9, [](double t) { return 180 * std::exp(-t * 2.5) + 40; }, 0.8, 0.005, 0.3, 1);
    noiseBurst(c, s, 0.9, 800, 0.6, 0.005, 0.2);
}

void siren(Ctx& c) {
    double s = c.lead;
    // Switches between 880 and 660 Hz every 0.2 s; the phase summed in tone keeps the switch free
    // of clicks.
    tone(c, s, c.fx.seconds, [](double t) { return std::fmod(t, 0.4) < 0.2 ? 880 : 660; }, 0.35, 0.01, 2, 1);
}

void ice(Ctx& c) {
    double s = c.lead;
    for (int i = 0; i < 10; ++i)
        tone(c, s + i * 0.05, 0.3, [f = 2000 + (i * 733) % 2500](double) { return double(f); }, 0.15, 0.001, 0.08);
    noiseBurst(c, s, 0.4, 8000, 0.3, 0.001, 0.05);
}

void tick(Ctx& c) {
    double s = c.lead;
    for (int i = 0; i < 2; ++i) tone(c, s + i * 0.25, 0.15, [](double) { return 1200.0; }, 0.5, 0.002, 0.04, 0.6);
}

void roar(Ctx& c) {
    double p = c.fx.pitch, s = c.lead;
    LowPass lp;
    double phase = 0;
    for (int i = int(s * SAMPLE_RATE); i < c.n(); ++i) {
        double t = c.t(i) - s;
        double f = 90 * p * (1 + 0.25 * std::sin(t * 3.5)) + 6 * std::sin(t * 35);
        // Counted in cycles, not radians, so the fraction alone gives the sawtooth.
        phase += f / SAMPLE_RATE;
        double saw = std::fmod(phase, 1.0) * 2 - 1;
        double v = lp.step(saw + 0.3 * c.noise.next(), 900 * p);
        c.out[i] += float(2.2 * v * env(t, 0.08, 0.35));
    }
}

// Both knownRecipe and synthesise read this table, so a new recipe becomes usable once it has an
// entry here. It is built on the first call.
const std::map<std::string, void (*)(Ctx&)>& recipes() {
    static const std::map<std::string, void (*)(Ctx&)> r = {
        {"bite", bite},   {"bomb", bomb},       {"chime", chime},       {"money", money},   {"splash", splash},
        {"bubble", bubble}, {"pop", pop},       {"click", click},       {"fanfare", fanfare}, {"win", win},
        {"grow", grow},   {"sadSlide", sadSlide}, {"buzz", buzz},       {"whoosh", whoosh}, {"darkBall", darkBall},
        {"siren", siren}, {"ice", ice},         {"tick", tick},         {"roar", roar},
    };
    return r;
}

}  // namespace

uint32_t seedFor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // Forcing the low bit keeps the seed from being zero, at the cost that hashes differing only
    // in that bit share a seed.
    return h | 1;
}

bool knownRecipe(const std::string& recipe) { return recipes().count(recipe) > 0; }

std::vector<float> synthesise(const Effect& fx) {
    auto it = recipes().find(fx.recipe);
    if (it == recipes().end()) return {};
    // The length is cut to whole samples, 22050 for 0.5 s, and seconds must not be negative.
    Buffer out(size_t(fx.seconds * SAMPLE_RATE), 0.f);
    Ctx c{fx, out, Noise(fx.seed), fx.leadMs / 1000.0};
    it->second(c);
    // Normalise to a common loudness, then fade the last 10 ms so nothing clicks at the end.
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // A silent buffer is left alone, as there is no peak to divide by. Since the peak always ends
    // at 0.85, only the balance between a recipe's gains matters, not their overall size.
    if (peak > 0)
        for (float& v : out) v = v / peak * 0.85f;
    size_t fade = std::min(out.size(), size_t(SAMPLE_RATE / 100));
    // Works back from the end: the last sample becomes 0 and the factor grows to nearly 1 over 441
    // samples, or over the whole buffer if that is shorter.
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= float(i) / fade;
    return out;
}

std::vector<unsigned char> wavFile(const std::vector<float>& samples, int rate) {
    std::vector<unsigned char> b;
    // Bytes are pushed lowest first, as WAV requires, whatever the machine's own order.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { b.push_back(v & 0xFF); b.push_back(v >> 8); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i])); };
    b.reserve(44 + samples.size() * 2);
    uint32_t data = uint32_t(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44 header bytes plus the
    // data: three samples give 42 in a file of 50.
    tag("RIFF"); u32(36 + data); tag("WAVE");
    // Format chunk of 16 bytes: PCM, one channel, rate, bytes per second, bytes per frame, bits
    // per sample.
    tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    tag("data"); u32(data);
    for (float v : samples) {
        // Clamped first, as a larger value would wrap in 16 bits; -1 becomes -32767, so the scale
        // is symmetric.
        int s = int(std::lround(std::clamp(v, -1.f, 1.f) * 32767));
        u16(uint16_t(int16_t(s)));
    }
    return b;
}

}  // namespace pack
