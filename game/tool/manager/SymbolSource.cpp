#include "tool/manager/SymbolSource.h"

#include "runtime/assets/Symbols.h"
#include "runtime/core/Log.h"

rt::DisplayObjectPtr SymbolSource::make(const std::string& name) {
    if (!_make) return rt::Symbols::make(name);
    rt::DisplayObjectPtr made = _make(name);
    if (!made) rt::trace("no symbol " + name);
    return made;
}

rt::MovieClipPtr SymbolSource::makeClip(const std::string& name) {
    auto made = make(name);
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(made);
    if (made && !clip) rt::trace("symbol " + name + " is not a clip");
    return clip;
}

// Asked before the libraries are in (the back key can sound a button that early), so a missing one is
// not logged here: the sound service logs it once.
std::shared_ptr<rt::SoundClip> SymbolSource::sound(const std::string& name) {
    if (_sound) return _sound(name);
    return rt::Symbols::has(name) ? rt::Symbols::sound(name) : nullptr;
}
