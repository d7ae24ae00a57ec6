/*
 * The default backend forwards to the shared symbols and the clip itself; the symbol name given to
 * playEffect is unused here.
 */
#include "tool/manager/SoundBackend.h"

#include "tool/manager/SymbolSource.h"

std::shared_ptr<rt::SoundClip> SoundBackend::findSound(const std::string& symbol) { return SymbolSource::sound(symbol); }

void SoundBackend::playEffect(const std::string&, rt::SoundClip& clip, int startMs, double volume) {
    clip.play(startMs, volume);
}

std::shared_ptr<MySound> SoundBackend::newStream() { return std::make_shared<MySound>(); }
