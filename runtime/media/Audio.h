#pragma once
// The audio device behind music and sound effects. Opened on first use; without a device (headless,
// CI, no sound card) SDL's dummy driver takes its place, so decoding, channels and timing behave the
// same and only nothing is heard. If even that fails, music and effects are accepted and stay silent.
#include <string>

namespace rt {

class Audio {
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int CHANNELS = 2;  // output is signed 16-bit stereo at 44.1 kHz
    static constexpr int MAX_CHANNELS = 256;

    // True when sound can be mixed (on a real device or the dummy driver).
    static bool open();
    static bool isOpen();
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", "disk"), empty when silent.
    static std::string driver();
    // Stops everything and closes the device (program end; tests reopen it with another driver).
    static void close();
};

}  // namespace rt
