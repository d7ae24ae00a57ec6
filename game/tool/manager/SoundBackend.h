#pragma once
// What the sound service plays through: sound symbols of the loaded libraries on the runtime's mixer,
// and music streams. Tests put a recording one in its place.
#include <memory>
#include <string>

#include "runtime/media/SoundClip.h"
#include "tool/manager/MySound.h"

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // The sound symbol; nullptr while no loaded library has it.
    virtual std::shared_ptr<rt::SoundClip> findSound(const std::string& symbol);
    // One play on a channel of its own, so copies overlap.
    virtual void playEffect(const std::string& symbol, rt::SoundClip& clip, int startMs, double volume);
    virtual std::shared_ptr<MySound> newStream();
};
