#include "tool/manager/SymbolSource.h"

#include "runtime/core/Log.h"

rt::DisplayObjectPtr SymbolSource::make(const std::string& name) {
    rt::DisplayObjectPtr made = _make ? _make(name) : nullptr;
    if (!made) rt::trace("no symbol " + name);
    return made;
}

rt::MovieClipPtr SymbolSource::makeClip(const std::string& name) {
    auto made = make(name);
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(made);
    if (made && !clip) rt::trace("symbol " + name + " is not a clip");
    return clip;
}

std::shared_ptr<rt::SoundClip> SymbolSource::sound(const std::string& name) { return _sound ? _sound(name) : nullptr; }
