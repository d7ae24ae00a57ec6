#pragma once
// Sound effects made from oscillators, noise and envelopes, by named recipe. Every recipe is seeded,
// so a build writes the same samples every time.
#include <cstdint>
#include <string>
#include <vector>

namespace pack {

constexpr int SAMPLE_RATE = 44100;

struct Effect {
    std::string recipe;   // bite, bomb, chime, splash, ... (see Synth.cpp)
    double seconds = 0.5;
    double pitch = 1;     // the recipe's own pitch scale
    int leadMs = 0;       // what the game skips: the recipe puts only a lead-in before it
    uint32_t seed = 1;
};

// Mono samples in -1..1; empty for an unknown recipe.
std::vector<float> synthesise(const Effect& fx);
bool knownRecipe(const std::string& recipe);
// A seed from a name (FNV-1a): the same on every machine and compiler.
uint32_t seedFor(const std::string& name);

// 16-bit mono PCM WAV file bytes.
std::vector<unsigned char> wavFile(const std::vector<float>& samples, int rate = SAMPLE_RATE);

}  // namespace pack
