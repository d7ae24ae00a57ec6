/*
 * Runs the music and the effects through one replaceable backend, made on first use. Music is a
 * stream and a channel that playBgSound replaces together. Effects go through play, which checks
 * canPlayAll, finds the clip in the cache or the backend, and hands it to playOnce to be played or
 * logged as missing. The named calls only choose the symbol, the start offset in milliseconds and
 * the volume.
 */
#include "tool/manager/SoundManager.h"

#include "runtime/core/Log.h"

void SoundManager::playBgSound(const std::string& url) {
    // Stored before the switches are checked, so a track asked for while sound is off can be
    // replayed once it is on.
    bgSoundURL = url;
    if (!canPlayAll || !canPlayBgSound) return;
    stopBgSound();
    if (url.empty()) return;
    _bgSound = backend().newStream();
    // An unreadable file is silence; its error event has no listener on purpose.
    _bgSound->load(url);
    // BG_LOOPS counts repeats after the first pass, so the track runs 10001 times at most. If the
    // load failed, the channel is an empty one whose stop does nothing.
    _bgChannel = _bgSound->play(0, BG_LOOPS);
}

void SoundManager::stopBgSound() {
    // The channel holds the music only weakly, so it is stopped before the stream lets the music
    // go.
    if (_bgChannel) _bgChannel->stop();
    _bgChannel.reset();
    if (_bgSound) _bgSound->close();  // a stream that is no longer open fails to close, harmlessly
    _bgSound.reset();
}

void SoundManager::playUserDied() { play("UserDiedSound"); }

void SoundManager::playEatMonster(int level) {
    if (level >= 1 && level <= 3) play("EatMonsterSound" + std::to_string(level));
}

void SoundManager::playEatItem() { play("EatItemSound"); }
// The offset skips the first 200 ms of the clip; it does not delay the sound.
void SoundManager::playBomb() { play("BombSound", 200); }
void SoundManager::playDoSkill1() { play("DoSkillSound1", 120); }
void SoundManager::playDoSkill2() { play("DoSkillSound2", 200); }
void SoundManager::playTakePet() { play("TakePetSound", 100); }
void SoundManager::playGetCoin() { play("getCoinSound"); }
void SoundManager::playGetMoney() { play("getMoneySound"); }
void SoundManager::playChangeBig() { play("RoleLevelUpSound", 0, 1.5); }
void SoundManager::playPassWinRecord() { play("PassWinSound"); }
void SoundManager::playBodyChange() { play("BodyLevelSound"); }
void SoundManager::playRandomBol1() { play("RandomBolSound1"); }
void SoundManager::playRandomBol2() { play("RandomBolSound2"); }
void SoundManager::playHitBol() { play("HitBolSound"); }
void SoundManager::playBeElectric() { play("BeElectricSound", 200); }
void SoundManager::playUpSpeed() { play("UpSpeedSound"); }
void SoundManager::playBossSkillBol() { play("BossSkillBolSound", 200); }
void SoundManager::playBossCallWarn() { play("BossCallWarnSound"); }
void SoundManager::playBtnClick() { play("btnClickSound"); }
void SoundManager::playBolClick() { play("bolClickSound"); }
void SoundManager::playIceSound() { play("IceSound"); }
void SoundManager::playTimeWarningSound(double volume) { play("TimeWarningSound", 0, volume); }

void SoundManager::playHitBoss(int bossId) {
    if (!canPlayAll) return;
    std::string symbol = "BossSound" + std::to_string(bossId);
    // Goes past the cache, so boss clips are not kept in _sounds, though a missing one is still
    // logged only once.
    playOnce(symbol, backend().findSound(symbol), 0, 1);
}

void SoundManager::setBackend(std::shared_ptr<SoundBackend> backend) {
    _backend = std::move(backend);
    // Clips found through the former backend must not be played through the new one, and its
    // missing symbols may exist now.
    _sounds.clear();
    _missingLogged.clear();
}

void SoundManager::resetForTests() {
    stopBgSound();
    canPlayAll = canPlayBgSound = true;
    bgSoundURL.clear();
    _sounds.clear();
    _missingLogged.clear();
    _backend.reset();
}

SoundBackend& SoundManager::backend() {
    if (!_backend) _backend = std::make_shared<SoundBackend>();
    return *_backend;
}

void SoundManager::play(const std::string& symbol, int startMs, double volume) {
    if (!canPlayAll) return;
    playOnce(symbol, find(symbol), startMs, volume);
}

void SoundManager::playOnce(const std::string& symbol, const std::shared_ptr<rt::SoundClip>& clip, int startMs,
                            double volume) {
    if (!clip) {
        // insert tells whether the name is new, which limits the log to one line a symbol.
        if (_missingLogged.insert(symbol).second) rt::trace("SoundManager: no sound " + symbol + " yet");
        return;
    }
    backend().playEffect(symbol, *clip, startMs, volume);
}

std::shared_ptr<rt::SoundClip> SoundManager::find(const std::string& symbol) {
    auto it = _sounds.find(symbol);
    if (it != _sounds.end()) return it->second;
    auto clip = backend().findSound(symbol);
    // A miss is not cached; a stored nullptr would keep the symbol silent after its library loads.
    if (clip) _sounds.emplace(symbol, clip);
    return clip;
}
