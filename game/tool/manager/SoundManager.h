#pragma once
// The game's sound: one music track streamed from a file and looped, and short effects from the asset
// libraries, each kind played by its own call. canPlayAll silences everything; nothing of it is kept
// between runs.
//
// An effect's symbol is looked up when it first plays and kept once found. One still missing (its
// library not loaded yet: the back key can sound a button that early) stays silent, is logged once and
// is looked up again at the next play.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "tool/manager/MySound.h"
#include "tool/manager/SoundBackend.h"

class SoundManager {
public:
    static inline bool canPlayAll = true;
    static inline bool canPlayBgSound = true;
    // The path last given to playBgSound; stopping keeps it, so the sound-on button and re-entering the
    // application replay it.
    static inline std::string bgSoundURL;

    static inline const int BG_LOOPS = 10000;

    // Keeps the path; while sound is on, stops the music and plays the path from the start, looped.
    static void playBgSound(const std::string& url);
    static void stopBgSound();

    static void playUserDied();
    // Level 1, 2 or 3; any other level is silent.
    static void playEatMonster(int level);
    static void playEatItem();
    static void playBomb();
    static void playDoSkill1();
    static void playDoSkill2();
    static void playTakePet();
    static void playGetCoin();
    static void playGetMoney();
    static void playChangeBig();
    static void playPassWinRecord();
    static void playBodyChange();
    static void playRandomBol1();
    static void playRandomBol2();
    static void playHitBol();
    static void playBeElectric();
    static void playUpSpeed();
    static void playBossSkillBol();
    static void playBossCallWarn();
    static void playBtnClick();
    static void playBolClick();
    static void playIceSound();
    static void playTimeWarningSound(double volume);
    // "BossSound" + the id, looked up afresh each time; an id without a sound is silent.
    static void playHitBoss(int bossId);

    // nullptr puts the runtime's mixer and the asset libraries back.
    static void setBackend(std::shared_ptr<SoundBackend> backend);
    // Back to the state at load: sound on, no path, no music, no sounds found yet.
    static void resetForTests();

private:
    static SoundBackend& backend();
    static void play(const std::string& symbol, int startMs = 0, double volume = 1);
    static void playOnce(const std::string& symbol, const std::shared_ptr<rt::SoundClip>& clip, int startMs,
                         double volume);
    static std::shared_ptr<rt::SoundClip> find(const std::string& symbol);

    static inline std::shared_ptr<SoundBackend> _backend;
    static inline std::shared_ptr<MySound> _bgSound;
    static inline std::shared_ptr<MySoundChannel> _bgChannel;
    static inline std::map<std::string, std::shared_ptr<rt::SoundClip>> _sounds;
    static inline std::set<std::string> _missingLogged;
};
