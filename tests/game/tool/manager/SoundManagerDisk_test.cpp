// The sound service on the real mixer, heard through SDL's disk driver and measured by sox.
#include <gtest/gtest.h>

#include "support/SoxLevels.h"
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <thread>

#include "runtime/core/Log.h"
#include "runtime/device/Folders.h"
#include "runtime/media/Audio.h"
#include "runtime/media/TestSounds.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

using Level = SoxLevels;

std::optional<Level> measure(const fs::path& raw) { return measureCapture(raw); }

// Each capture opens the audio device anew on its own output file. TearDown puts the environment
// back, so that later tests get the driver they started with.
struct SoundOnDisk : testing::Test {
    fs::path dir;
    std::optional<std::string> savedDriver;
    // Library sounds: loud (0.5) for the first `split` seconds, quiet (0.1) after, so the level heard
    // tells where playing began.
    std::map<std::string, std::shared_ptr<rt::SoundClip>> library;

    void SetUp() override {
        rt::setLogEcho(false);
        dir = scratchDir("kp-soundmanager");
        // Left empty when the variable was not set, so that TearDown can tell unsetting from
        // restoring.
        if (const char* d = std::getenv("SDL_AUDIODRIVER")) savedDriver = d;
        // A device already open would keep its old driver; the variables are read at the next
        // open.
        rt::Audio::close();
        rt::Folders::setAppDir(dir);
        SoundManager::resetForTests();
        SymbolSource::setSound([this](const std::string& name) {
            auto it = library.find(name);
            // An unknown name gives null.
            return it == library.end() ? nullptr : it->second;
        });
    }
    void TearDown() override {
        SoundManager::resetForTests();
        library.clear();
        SymbolSource::resetForTests();
        rt::Audio::close();
        rt::Folders::resetForTests();
        if (savedDriver) setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::error_code ec;
        fs::remove_all(dir, ec);
        rt::setLogEcho(true);
    }
    // Sounds are decoded for the device that is open, so they are made inside each capture.
    void addSound(const std::string& name, double split) {
        // The clip lasts 0.45 s at 880 Hz, with the change of level at `split`.
        library[name] = rt::SoundClip::fromMemory(sineWav(0.45, 880, 0.5, split, 0.1), name);
    }
    // Returns the measured levels of what `start` played during `ms` milliseconds, or an empty
    // value if the file could not be measured.
    template <typename F>
    std::optional<Level> capture(const std::string& name, int ms, F start) {
        fs::path raw = dir / (name + ".raw");
        // Both variables must be set before the open, which reads them.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        EXPECT_TRUE(rt::Audio::open());
        EXPECT_EQ(rt::Audio::driver(), "disk");
        // Runs after the open, because the clips made in it are decoded for this device.
        start();
        // The mixer plays on its own thread in real time, so the test has to wait for the sound to
        // be written.
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        // The manager lets go of its clips first, then the library does, and only then does the
        // device close. Closing also finishes the file before it is measured.
        SoundManager::resetForTests();
        library.clear();
        rt::Audio::close();
        auto level = measure(raw);
        if (level) std::printf("capture %s: peak %.3f rms %.3f\n", name.c_str(), level->maxAmplitude, level->rms);
        return level;
    }
};

TEST_F(SoundOnDisk, MusicAndEffectsReachTheOutputFromTheirOffsets) {
    fs::create_directories(dir / "sound/passMap");
    ASSERT_TRUE(makeMp3(dir / "sound/passMap/commSound1.mp3", 1.0, 440, 0.4));

    auto music = capture("music", 500, [] { SoundManager::playBgSound("sound/passMap/commSound1.mp3"); });
    ASSERT_TRUE(music);
    // A full sine of amplitude 0.4 has an rms near 0.28; the low limit leaves room for silence at
    // the start.
    EXPECT_GT(music->rms, 0.1);

    auto off = capture("music-off", 400, [] {
        // The reset inside capture turns sound on again for the cases below.
        SoundManager::canPlayAll = false;
        SoundManager::playBgSound("sound/passMap/commSound1.mp3");
    });
    ASSERT_TRUE(off);
    // The device still writes a file while nothing plays, so silence is measured and not just
    // assumed.
    EXPECT_EQ(off->maxAmplitude, 0);

    // The peak shows the offset: BombSound is loud for 0.2 s and starts at 200 ms, so only the
    // quiet 0.1 is heard, while a start at 0 would give 0.5. RoleLevelUpSound starts at 0 with
    // volume 1.5, giving 0.5 * 1.5 = 0.75.
    struct Case {
        const char* symbol;
        void (*op)();
        double split;  // seconds of the loud part
        double peak;   // what is heard
    } cases[] = {
        {"BombSound", SoundManager::playBomb, 0.2, 0.1},          // starts past its loud 200 ms
        {"DoSkillSound1", SoundManager::playDoSkill1, 0.12, 0.1},  // past 120 ms
        {"TakePetSound", SoundManager::playTakePet, 0.1, 0.1},     // past 100 ms
        {"EatItemSound", SoundManager::playEatItem, 0.1, 0.5},     // from the start
        {"RoleLevelUpSound", SoundManager::playChangeBig, 0.1, 0.75},  // at 1.5
    };
    for (auto& c : cases) {
        auto heard = capture(c.symbol, 500, [&] {
            addSound(c.symbol, c.split);
            c.op();
        });
        ASSERT_TRUE(heard) << c.symbol;
        // The tolerance is far smaller than the gap between the quiet 0.1 and the loud 0.5.
        EXPECT_NEAR(heard->maxAmplitude, c.peak, 0.03) << c.symbol;
    }

    auto together = capture("together", 500, [&] {
        // The split lies past the end of the clip, so all of it is loud: 0.5 at volume 0.6 gives
        // 0.3.
        addSound("TimeWarningSound", 1);
        SoundManager::playBgSound("sound/passMap/commSound1.mp3");
        SoundManager::playTimeWarningSound(0.6);
    });
    ASSERT_TRUE(together);
    // Neither sound reaches 0.5 alone, so a higher peak proves that they were mixed.
    EXPECT_GT(together->maxAmplitude, 0.5);  // the tone (0.3) over the music (0.4)
}

}  // namespace
