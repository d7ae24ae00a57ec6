#pragma once
// Looping background music, synthesised and encoded to MP3 by lame.
#include <cstdint>
#include <string>
#include <vector>

namespace pack {

struct Tune {
    int rootSemitone = 0;  // the key, in semitones above A3
    bool minor = false;
    double bpm = 100;
    int bars = 8;
    bool drums = false;    // a kick and snare under it (boss fights)
    bool arpeggios = false;  // running arpeggios over it (the big fish)
    uint32_t seed = 1;
};

// Mono samples of exactly `bars` bars, so the track loops on the beat.
std::vector<float> compose(const Tune& tune);

// Encodes each WAV file given to an MP3 beside it (same name, .mp3), all at once; false and an
// error naming the file when lame fails or is missing.
bool encodeMp3(const std::vector<std::string>& wavPaths, std::string& error);

}  // namespace pack
