#pragma once
// Small sounds made by the tests themselves: sine tones as WAV bytes, and MP3 through lame.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline std::string sineWav(double seconds, double hz, double amplitude, int rate = 44100) {
    int frames = int(seconds * rate);
    std::string pcm;
    for (int i = 0; i < frames; ++i) {
        auto v = int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * i / rate)));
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

// An MP3 of a sine tone, encoded by lame; false when lame failed.
inline bool makeMp3(const std::filesystem::path& mp3, double seconds, double hz, double amplitude) {
    std::filesystem::path wav = mp3;
    wav.replace_extension(".src.wav");
    writeBytes(wav, sineWav(seconds, hz, amplitude));
    std::string cmd = "lame --quiet -b 128 '" + wav.string() + "' '" + mp3.string() + "'";
    return std::system(cmd.c_str()) == 0 && std::filesystem::file_size(mp3) > 0;
}
