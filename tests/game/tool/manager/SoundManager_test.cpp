/*
 * Checks the sound service without an audio device, by giving it a backend that writes down each
 * request as text. Effects go through a symbol lookup and then a play with an offset and a volume;
 * music goes through a stream that is loaded, played and closed. The tests compare these texts
 * with exact lists, so the order and number of calls count as much as their values. The on/off
 * flag and the remembered music path are static state of the service, so the fixture resets it
 * before and after each test.
 */
#include "tool/manager/SoundManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/media/TestSounds.h"

namespace {

// Records every effect played and every stream call, by symbol and path.
struct Recorder : SoundBackend {
    // Symbols whose library counts as loaded; a test adds or erases names to change that while it
    // runs.
    std::set<std::string> available;
    // Lookups are kept apart from calls, so that a test can tell a cached clip from one that was
    // searched for again.
    std::vector<std::string> lookups, calls;

    struct Stream : MySound {
        // Not owned: the recorder must outlive the streams it makes. The fixture holds it until
        // after the reset in TearDown.
        Recorder* rec;
        explicit Stream(Recorder* r) : rec(r) {}
        void load(const std::string& path) override { rec->calls.push_back("load " + path); }
        std::shared_ptr<MySoundChannel> play(int startMs, int loops) override {
            rec->calls.push_back("play " + std::to_string(startMs) + " " + std::to_string(loops));
            // A channel bound to no sound, so that the service has something to keep and stop.
            return std::make_shared<MySoundChannel>();
        }
        bool close() override {
            rec->calls.push_back("close");
            return false;  // as a stream that is no longer open: ignored
        }
    };

    std::shared_ptr<rt::SoundClip> findSound(const std::string& symbol) override {
        // Noted before the check, so that failed searches are counted too.
        lookups.push_back(symbol);
        if (!available.count(symbol)) return nullptr;
        // A real clip is needed because playEffect takes a reference; its length does not matter,
        // as nothing is heard.
        return rt::SoundClip::fromMemory(sineWav(0.05, 440, 0.2), symbol);
    }
    void playEffect(const std::string& symbol, rt::SoundClip& clip, int startMs, double volume) override {
        char v[16];
        // %g drops trailing zeros, so volumes read as "1", "1.5" and "0.6" in the expected texts.
        snprintf(v, sizeof v, "%g", volume);
        calls.push_back(symbol + " " + std::to_string(startMs) + " " + v);
    }
    std::shared_ptr<MySound> newStream() override { return std::make_shared<Stream>(this); }
};

const char* const ALL_SYMBOLS[] = {
    "UserDiedSound", "EatMonsterSound1", "EatMonsterSound2", "EatMonsterSound3", "EatItemSound", "BombSound",
    "DoSkillSound1", "DoSkillSound2", "TakePetSound", "getCoinSound", "getMoneySound", "RoleLevelUpSound",
    "PassWinSound", "BodyLevelSound", "RandomBolSound1", "RandomBolSound2", "HitBolSound", "BeElectricSound",
    "UpSpeedSound", "BossSkillBolSound", "BossCallWarnSound", "btnClickSound", "bolClickSound", "IceSound",
    "TimeWarningSound", "BossSound3"};

struct SoundService : testing::Test {
    std::shared_ptr<Recorder> rec = std::make_shared<Recorder>();
    void SetUp() override {
        rt::setLogEcho(false);
        SoundManager::resetForTests();
        // All symbols start as loaded, so silence in a test comes from the service and not from a
        // missing clip.
        for (auto s : ALL_SYMBOLS) rec->available.insert(s);
        SoundManager::setBackend(rec);
    }
    void TearDown() override {
        SoundManager::resetForTests();
        rt::setLogEcho(true);
    }
};

TEST_F(SoundService, EveryOperationPlaysItsSymbolFromItsOffsetAtItsVolume) {
    struct Case {
        // A plain function pointer is enough, as lambdas without captures convert to it; they
        // supply the fixed arguments.
        void (*op)();
        const char* played;  // "" for silence
    } cases[] = {
        {SoundManager::playUserDied, "UserDiedSound 0 1"},
        {[] { SoundManager::playEatMonster(1); }, "EatMonsterSound1 0 1"},
        {[] { SoundManager::playEatMonster(2); }, "EatMonsterSound2 0 1"},
        {[] { SoundManager::playEatMonster(3); }, "EatMonsterSound3 0 1"},
        {[] { SoundManager::playEatMonster(0); }, ""},
        {[] { SoundManager::playEatMonster(4); }, ""},
        {SoundManager::playEatItem, "EatItemSound 0 1"},
        {SoundManager::playBomb, "BombSound 200 1"},
        {SoundManager::playDoSkill1, "DoSkillSound1 120 1"},
        {SoundManager::playDoSkill2, "DoSkillSound2 200 1"},
        {SoundManager::playTakePet, "TakePetSound 100 1"},
        {SoundManager::playGetCoin, "getCoinSound 0 1"},
        {SoundManager::playGetMoney, "getMoneySound 0 1"},
        {SoundManager::playChangeBig, "RoleLevelUpSound 0 1.5"},
        {SoundManager::playPassWinRecord, "PassWinSound 0 1"},
        {SoundManager::playBodyChange, "BodyLevelSound 0 1"},
        {SoundManager::playRandomBol1, "RandomBolSound1 0 1"},
        {SoundManager::playRandomBol2, "RandomBolSound2 0 1"},
        {SoundManager::playHitBol, "HitBolSound 0 1"},
        {SoundManager::playBeElectric, "BeElectricSound 200 1"},
        {SoundManager::playUpSpeed, "UpSpeedSound 0 1"},
        {SoundManager::playBossSkillBol, "BossSkillBolSound 200 1"},
        {SoundManager::playBossCallWarn, "BossCallWarnSound 0 1"},
        {SoundManager::playBtnClick, "btnClickSound 0 1"},
        {SoundManager::playBolClick, "bolClickSound 0 1"},
        {SoundManager::playIceSound, "IceSound 0 1"},
        {[] { SoundManager::playTimeWarningSound(0.6); }, "TimeWarningSound 0 0.6"},
        {[] { SoundManager::playHitBoss(3); }, "BossSound3 0 1"},
        {[] { SoundManager::playHitBoss(99); }, ""},  // a boss without a sound
    };
    // Uses an index because the operations carry no name of their own to show in a failure.
    for (size_t i = 0; i < std::size(cases); ++i) {
        rec->calls.clear();
        cases[i].op();
        std::vector<std::string> expected;
        // An empty text stands for an empty list of calls. Monster sounds exist for 1 to 3, so 0
        // and 4 play nothing.
        if (*cases[i].played) expected.push_back(cases[i].played);
        EXPECT_EQ(rec->calls, expected) << "case " << i;
    }
}

TEST_F(SoundService, EffectsOverlapAndAreLookedUpOnceButBossSoundsEachTime) {
    SoundManager::playBomb();
    SoundManager::playBomb();
    SoundManager::playHitBoss(3);
    SoundManager::playHitBoss(3);
    // A repeated effect starts again each time, with no stop of the earlier one in between.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"BombSound 200 1", "BombSound 200 1", "BossSound3 0 1",
                                                     "BossSound3 0 1"}));
    // The second bomb reuses the clip found by the first, while each boss hit asks the backend
    // again.
    EXPECT_EQ(rec->lookups, (std::vector<std::string>{"BombSound", "BossSound3", "BossSound3"}));
}

TEST_F(SoundService, ASoundNotLoadedYetIsSilentLoggedOnceAndFoundOnceItsLibraryIs) {
    rt::LogCapture log;
    // Erased before the first play, so that the service has no clip of it to fall back on.
    rec->available.erase("btnClickSound");
    SoundManager::playBtnClick();
    SoundManager::playBtnClick();
    SoundManager::playEatItem();  // other symbols are not held back by the missing one
    EXPECT_EQ(rec->calls, std::vector<std::string>{"EatItemSound 0 1"});
    // Two silent clicks leave one log line, so a button pressed often does not fill the log.
    EXPECT_EQ(log.count("btnClickSound"), 1u);

    rec->available.insert("btnClickSound");  // the skin library has loaded
    SoundManager::playBtnClick();
    EXPECT_EQ(rec->calls.back(), "btnClickSound 0 1");
    // Two misses and one hit: a miss is not remembered as final, otherwise the sound would stay
    // silent after its library arrives.
    EXPECT_EQ(std::count(rec->lookups.begin(), rec->lookups.end(), "btnClickSound"), 3);
}

TEST_F(SoundService, WithSoundOffEffectsAreNotPlayed) {
    // The flag is read at each play, for effects with a fixed symbol as well as for boss and
    // volume-controlled ones.
    SoundManager::canPlayAll = false;
    SoundManager::playBtnClick();
    SoundManager::playChangeBig();
    SoundManager::playHitBoss(3);
    SoundManager::playTimeWarningSound(0.6);
    EXPECT_TRUE(rec->calls.empty());
}

TEST_F(SoundService, StoppingMusicThatNeverPlayedDoesNothing) {
    SoundManager::stopBgSound();
    // With no stream yet, not even a close is sent.
    EXPECT_TRUE(rec->calls.empty());
    EXPECT_EQ(SoundManager::bgSoundURL, "");
}

TEST_F(SoundService, MusicIsOneLoopedStreamAndANewTrackReplacesIt) {
    SoundManager::playBgSound("sound/passMap/commSound1.mp3");
    SoundManager::playBgSound("sound/passMap/bossSound1.mp3");
    SoundManager::playBgSound("sound/passMap/bossSound1.mp3");  // the same track starts again
    SoundManager::stopBgSound();
    // The running stream is closed before the next is loaded, so two tracks never overlap. This
    // holds for a repeated track too, which is loaded afresh instead of going on. The last close
    // comes from stopBgSound.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{
                              "load sound/passMap/commSound1.mp3", "play 0 10000",
                              "close", "load sound/passMap/bossSound1.mp3", "play 0 10000",
                              "close", "load sound/passMap/bossSound1.mp3", "play 0 10000",
                              "close"}));
    EXPECT_EQ(SoundManager::bgSoundURL, "sound/passMap/bossSound1.mp3");  // stopping keeps the path
}

TEST_F(SoundService, WithSoundOffMusicOnlyKeepsItsPathAndSoundOnPlaysItFromTheStart) {
    SoundManager::playBgSound("sound/passMap/commSound2.mp3");
    // The settings panel's sound-off button.
    SoundManager::canPlayAll = false;
    SoundManager::stopBgSound();
    // Drops the calls of the first track and its stop, so that the next check sees only what
    // happens with sound off.
    rec->calls.clear();

    SoundManager::playBgSound("sound/passMap/changeBig.mp3");
    EXPECT_TRUE(rec->calls.empty());
    // The path is stored even though nothing is loaded, so turning sound on resumes the newest
    // track and not the one that was stopped.
    EXPECT_EQ(SoundManager::bgSoundURL, "sound/passMap/changeBig.mp3");

    // The sound-on button.
    SoundManager::canPlayAll = true;
    SoundManager::playBtnClick();
    // The argument is the service's own field, so playBgSound must not clear the field before it
    // has read the path.
    SoundManager::playBgSound(SoundManager::bgSoundURL);
    // No close comes first, because the earlier stream was already closed by the stop.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"btnClickSound 0 1", "load sound/passMap/changeBig.mp3",
                                                     "play 0 10000"}));
}

TEST_F(SoundService, AnEmptyPathStopsTheMusicAndPlaysNothing) {
    SoundManager::playBgSound("sound/passMap/commSound1.mp3");
    rec->calls.clear();
    SoundManager::playBgSound("");
    // The old stream is closed, with no load or play after it.
    EXPECT_EQ(rec->calls, std::vector<std::string>{"close"});
    // Unlike stopBgSound, which keeps the path, an empty path replaces it, so turning sound on
    // later has no track to resume.
    EXPECT_EQ(SoundManager::bgSoundURL, "");
}

}  // namespace
