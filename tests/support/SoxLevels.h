#pragma once
// Levels of a capture made by SDL's disk audio driver (raw 16-bit stereo at 44.1 kHz), as sox measures
// them: the whole capture, or `length` seconds of it from `from`. None when sox gives no figures.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

struct SoxLevels {
    double maxAmplitude = -1, rms = -1;
};

inline std::optional<SoxLevels> measureCapture(const std::filesystem::path& raw, double from = 0, double length = 0) {
    std::string cmd = "sox -t raw -r 44100 -e signed-integer -b 16 -c 2 -L '" + raw.string() + "' -n";
    if (length > 0) cmd += " trim " + std::to_string(from) + " " + std::to_string(length);
    cmd += " stat 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return std::nullopt;
    SoxLevels l;
    char line[256];
    while (fgets(line, sizeof line, p)) {
        double v;
        if (sscanf(line, "Maximum amplitude: %lf", &v) == 1) l.maxAmplitude = v;
        if (sscanf(line, "RMS     amplitude: %lf", &v) == 1) l.rms = v;
    }
    pclose(p);
    if (l.maxAmplitude < 0 || l.rms < 0) return std::nullopt;
    return l;
}
