#include <gtest/gtest.h>

#include "support/SoxLevels.h"
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

#include "runtime/core/Log.h"
#include "runtime/media/Audio.h"
#include "runtime/media/Music.h"
#include "runtime/media/SoundClip.h"
#include "runtime/media/TestSounds.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using rt::Audio;
using rt::Music;
using rt::SoundClip;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

struct SoundTest : testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = scratchDir("kp-sound");
        rt::setLogEcho(false);
    }
    void TearDown() override {
        Audio::close();
        rt::setLogEcho(true);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST_F(SoundTest, MusicLoadsPlaysStopsAndCloses) {
    fs::path mp3 = dir / "commSound1.mp3";
    ASSERT_TRUE(makeMp3(mp3, 1.0, 440, 0.5));
    Music m;
    EXPECT_FALSE(m.play());  // nothing loaded
    ASSERT_TRUE(m.load(mp3.string())) << m.error();
    EXPECT_TRUE(m.play(0, 10000));
    EXPECT_TRUE(m.playing());

    // Another track takes over; the first is stopped, not paused.
    Music other;
    ASSERT_TRUE(other.load(mp3.string()));
    EXPECT_TRUE(other.play(500, 0));
    EXPECT_FALSE(m.playing());
    EXPECT_TRUE(other.playing());
    other.stop();
    EXPECT_FALSE(other.playing());
    EXPECT_TRUE(m.play());  // the same track again, from the start
    EXPECT_TRUE(m.playing());
    EXPECT_TRUE(m.close());
    EXPECT_FALSE(m.playing());
    EXPECT_FALSE(m.close());  // closing a closed stream fails, harmlessly
    other.stop();             // stopping what never played does nothing
}

TEST_F(SoundTest, UnreadableMusicFailsWithAReason) {
    Music m;
    EXPECT_FALSE(m.load((dir / "missing.mp3").string()));
    EXPECT_NE(m.error().find("missing.mp3"), std::string::npos);
    writeBytes(dir / "junk.mp3", "this is not a sound at all");
    EXPECT_FALSE(m.load((dir / "junk.mp3").string()));
    EXPECT_FALSE(m.loaded());
    EXPECT_FALSE(m.play());
}

TEST_F(SoundTest, EffectsDecodeFromFilesAndMemoryOrFailClearly) {
    rt::LogCapture log;
    auto wav = sineWav(0.5, 880, 0.5);
    auto a = SoundClip::fromMemory(wav, "EatItemSound");
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->lengthMs(), 500, 1);
    writeBytes(dir / "b.wav", wav);
    EXPECT_TRUE(SoundClip::fromFile((dir / "b.wav").string()));
    ASSERT_TRUE(makeOgg(dir / "c.ogg", wav));
    auto ogg = SoundClip::fromFile((dir / "c.ogg").string());
    ASSERT_TRUE(ogg);
    EXPECT_NEAR(ogg->lengthMs(), 500, 30);
    EXPECT_FALSE(SoundClip::fromFile((dir / "none.wav").string()));
    EXPECT_FALSE(SoundClip::fromMemory("RIFF....WAVEjunk", "BombSound"));
    EXPECT_FALSE(SoundClip::fromMemory("", "empty"));
    EXPECT_TRUE(log.contains("BombSound"));
    EXPECT_TRUE(log.contains("none.wav"));
}

TEST_F(SoundTest, EffectsKeptAsFilesDecodeOnFirstUseOrStaySilentLoggedOnce) {
    rt::LogCapture log;
    auto wav = sineWav(0.5, 880, 0.5);
    ASSERT_TRUE(makeOgg(dir / "c.ogg", wav));
    std::ifstream in(dir / "c.ogg", std::ios::binary);
    std::string ogg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    Audio::close();
    auto a = SoundClip::decodedOnFirstPlay(wav, "EatItemSound");
    auto b = SoundClip::decodedOnFirstPlay(ogg, "BombSound");
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(Audio::isOpen());  // nothing decoded yet
    EXPECT_TRUE(a->play());
    EXPECT_NEAR(a->lengthMs(), 500, 1);
    EXPECT_NEAR(b->lengthMs(), 500, 30);

    EXPECT_FALSE(SoundClip::decodedOnFirstPlay("RIFFnonsense", "NotWav"));
    EXPECT_FALSE(SoundClip::decodedOnFirstPlay("", "Empty"));
    EXPECT_TRUE(log.contains("NotWav"));
    auto broken = SoundClip::decodedOnFirstPlay("RIFF....WAVEjunk", "BrokenSound");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->play());
    EXPECT_FALSE(broken->play());
    EXPECT_EQ(broken->lengthMs(), 0);
    EXPECT_EQ(log.count("BrokenSound"), 1u);
}

TEST_F(SoundTest, EveryPlayTakesItsOwnChannel) {
    auto clip = SoundClip::fromMemory(sineWav(1.0, 660, 0.3), "BossSound2");
    ASSERT_TRUE(clip);
    std::vector<rt::SoundChannel> plays;
    std::set<int> channels;
    for (int i = 0; i < 40; ++i) {
        plays.push_back(clip->play(0, i % 2 ? 1.5 : 0.6));
        ASSERT_TRUE(plays.back());
        channels.insert(plays.back().index());
    }
    EXPECT_EQ(channels.size(), 40u);  // more than the 32 made at the start
    for (auto& p : plays) EXPECT_TRUE(p.playing());
    plays[3].stop();
    EXPECT_FALSE(plays[3].playing());
    EXPECT_TRUE(plays[4].playing());

    // A freed channel goes to the next play; the old handle no longer claims it.
    rt::SoundChannel again = clip->play();
    EXPECT_EQ(again.index(), plays[3].index());
    EXPECT_FALSE(plays[3].playing());
    EXPECT_TRUE(again.playing());

    // A start offset: 200 ms in; at or past the end nothing plays.
    auto late = clip->play(200);
    EXPECT_TRUE(late.playing());
    EXPECT_FALSE(clip->play(1000));
    EXPECT_FALSE(clip->play(5000));

    // A clip that goes away takes its plays with it.
    clip.reset();
    for (auto& p : plays) EXPECT_FALSE(p.playing());
}

TEST_F(SoundTest, WithoutAnyDeviceTheDummyDriverStandsIn) {
    Audio::close();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "kelpavor-no-such-driver", 1);
    rt::LogCapture log;
    EXPECT_TRUE(Audio::open());
    EXPECT_EQ(Audio::driver(), "dummy");
    EXPECT_TRUE(log.contains("no device"));
    auto clip = SoundClip::fromMemory(sineWav(0.2, 440, 0.5), "x");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->play());
    Audio::close();
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

// What reached the speakers, through SDL's disk driver, measured by sox.
using Capture = SoxLevels;

std::optional<Capture> measure(const fs::path& raw, double from = 0, double length = 0) {
    return measureCapture(raw, from, length);
}

struct DiskAudio : SoundTest {
    std::string savedDriver;
    bool hadDriver = false;
    void SetUp() override {
        SoundTest::SetUp();
        Audio::close();
        if (const char* d = std::getenv("SDL_AUDIODRIVER")) {
            hadDriver = true;
            savedDriver = d;
        }
    }
    void TearDown() override {
        Audio::close();
        if (hadDriver) setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        SoundTest::TearDown();
    }
    // Opens the disk driver, runs what plays, lets it sound for ms, and measures the capture.
    fs::path lastRaw;
    template <typename F>
    std::optional<Capture> capture(const std::string& name, int ms, F start) {
        fs::path raw = dir / (name + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
        EXPECT_TRUE(Audio::open());
        EXPECT_EQ(Audio::driver(), "disk");
        start();
        sleepMs(ms);
        Audio::close();
        lastRaw = raw;
        return measure(raw);
    }
    std::optional<Capture> window(double from, double length) { return measure(lastRaw, from, length); }
};

TEST_F(DiskAudio, MusicAndEffectsReachTheOutputAtTheirVolumes) {
    fs::path mp3 = dir / "bossSound1.mp3";
    ASSERT_TRUE(makeMp3(mp3, 1.0, 440, 0.5));
    auto wav = sineWav(0.3, 880, 0.5);

    auto quiet = capture("quiet", 300, [] {});
    ASSERT_TRUE(quiet);
    EXPECT_EQ(quiet->maxAmplitude, 0);

    Music m;
    auto music = capture("music", 500, [&] {
        ASSERT_TRUE(m.load(mp3.string()));
        m.play(0, 10000);
    });
    ASSERT_TRUE(music);
    EXPECT_GT(music->rms, 0.1);
    m.close();

    struct Case {
        double volume, expectedPeak;
    } cases[] = {{1.0, 0.5}, {1.5, 0.75}, {0.6, 0.3}};
    for (auto& c : cases) {
        std::shared_ptr<SoundClip> clip;
        auto effect = capture("effect", 450, [&] {
            clip = SoundClip::fromMemory(wav, "TimeWarningSound");
            ASSERT_TRUE(clip);
            clip->play(0, c.volume);
        });
        ASSERT_TRUE(effect);
        EXPECT_NEAR(effect->maxAmplitude, c.expectedPeak, 0.03) << "volume " << c.volume;
    }

    // Two copies at once add up (and clip at full scale): neither cuts the other off.
    std::shared_ptr<SoundClip> clip;
    auto both = capture("both", 450, [&] {
        clip = SoundClip::fromMemory(wav, "EatMonsterSound1");
        clip->play();
        clip->play();
    });
    ASSERT_TRUE(both);
    EXPECT_GT(both->maxAmplitude, 0.95);
}

// The same calls give the same answers whatever is behind them: a device (the disk driver), the dummy
// driver, or nothing at all (the dummy driver standing in).
TEST_F(DiskAudio, WithOrWithoutADeviceTheAnswersAreTheSame) {
    fs::path mp3 = dir / "passMap.mp3";
    ASSERT_TRUE(makeMp3(mp3, 0.5, 440, 0.5));
    auto wav = sineWav(0.3, 880, 0.5);
    auto script = [&] {
        std::string out;
        auto say = [&](bool b) { out += b ? '1' : '0'; };
        Music m;
        say(m.load(mp3.string()));
        say(m.play(0, 10000));
        say(m.playing());
        auto clip = SoundClip::fromMemory(wav, "PassWinSound");
        say(bool(clip));
        if (!clip) return out;
        auto a = clip->play(0, 1.5), b = clip->play(120, 1.0);
        say(a && b && a.index() != b.index());
        say(a.playing() && b.playing());
        say(bool(clip->play(400)));
        a.stop();
        say(a.playing());
        say(m.close());
        say(m.playing());
        say(bool(SoundClip::fromMemory("junk", "junk")));
        return out;
    };
    std::vector<std::string> answers;
    for (const char* driver : {"disk", "dummy", "kelpavor-no-such-driver"}) {
        Audio::close();
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", (dir / "same.raw").c_str(), 1);
        answers.push_back(script());
        Audio::close();
    }
    EXPECT_EQ(answers[0], "11111100100");
    EXPECT_EQ(answers[1], answers[0]);
    EXPECT_EQ(answers[2], answers[0]);
}

// Offsets skip into the recording; loops play it again. The tones are loud (0.5) for their first part and
// quiet (0.1) after, so what the capture holds tells where playing began.
TEST_F(DiskAudio, StartOffsetsAndLoopCountsAreHonoured) {
    fs::path mp3 = dir / "changeBig.mp3";
    ASSERT_TRUE(makeMp3(mp3, 0.6, 440, 0.5, 0.3, 0.1));
    // Each capture opens the device afresh, so the track is loaded inside it.
    Music m;
    ASSERT_TRUE(capture("music-offset", 350, [&] {
        ASSERT_TRUE(m.load(mp3.string()));
        m.play(400, 0);
    }));
    auto early = window(0.05, 0.15);
    ASSERT_TRUE(early);
    EXPECT_LT(early->maxAmplitude, 0.2);  // began in the quiet part
    EXPECT_GT(early->maxAmplitude, 0.05);

    // Played three times: 1.8 s of tone, loud again in each pass's first 0.3 s.
    ASSERT_TRUE(capture("music-loops", 1500, [&] {
        ASSERT_TRUE(m.load(mp3.string()));
        m.play(0, 2);
    }));
    auto secondPass = window(0.65, 0.2), thirdPass = window(1.25, 0.2);
    ASSERT_TRUE(secondPass && thirdPass);
    EXPECT_GT(secondPass->maxAmplitude, 0.4);
    EXPECT_GT(thirdPass->maxAmplitude, 0.4);
    m.close();

    auto wav = sineWav(0.4, 880, 0.5, 0.2, 0.1);
    std::shared_ptr<SoundClip> clip;
    ASSERT_TRUE(capture("effect-offset", 300, [&] {
        clip = SoundClip::fromMemory(wav, "BombSound");
        clip->play(200);
    }));
    auto whole = window(0, 0.3);
    ASSERT_TRUE(whole);
    EXPECT_NEAR(whole->maxAmplitude, 0.1, 0.03);  // only the quiet half sounded
}

}  // namespace
