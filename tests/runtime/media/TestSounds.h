#pragma once
// Small sounds made by the tests themselves: sine tones as WAV bytes, and MP3 through lame.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A tone whose amplitude is `amplitude` for the first `split` seconds and `after` from there on.
inline std::string sineWav(double seconds, double hz, double amplitude, double split = 1e9, double after = 0,
                           int rate = 44100) {
    int frames = int(seconds * rate);
    std::string pcm;
    for (int i = 0; i < frames; ++i) {
        double a = i < split * rate ? amplitude : after;
        auto v = int16_t(std::lround(a * 32767 * std::sin(2 * M_PI * hz * i / rate)));
        for (int ch = 0; ch < 2; ++ch) pcm.append(reinterpret_cast<const char*>(&v), 2);
    }
    auto u32 = [](uint32_t x) { return std::string(reinterpret_cast<const char*>(&x), 4); };
    auto u16 = [](uint16_t x) { return std::string(reinterpret_cast<const char*>(&x), 2); };
    return "RIFF" + u32(36 + uint32_t(pcm.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(rate) +
           u32(rate * 4) + u16(4) + u16(16) + "data" + u32(uint32_t(pcm.size())) + pcm;
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// An MP3 of a tone (as sineWav), encoded by lame; false when lame failed.
inline bool makeMp3(const std::filesystem::path& mp3, double seconds, double hz, double amplitude,
                    double split = 1e9, double after = 0) {
    std::filesystem::path wav = mp3;
    wav.replace_extension(".src.wav");
    writeBytes(wav, sineWav(seconds, hz, amplitude, split, after));
    std::string cmd = "lame --quiet -b 128 '" + wav.string() + "' '" + mp3.string() + "'";
    return std::system(cmd.c_str()) == 0 && std::filesystem::file_size(mp3) > 0;
}

// An OGG Vorbis file made by sox from WAV bytes.
inline bool makeOgg(const std::filesystem::path& ogg, const std::string& wavBytes) {
    std::filesystem::path wav = ogg;
    wav.replace_extension(".src.wav");
    writeBytes(wav, wavBytes);
    std::string cmd = "sox '" + wav.string() + "' '" + ogg.string() + "'";
    return std::system(cmd.c_str()) == 0 && std::filesystem::file_size(ogg) > 0;
}
