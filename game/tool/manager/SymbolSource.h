#pragma once
// Library symbols made by name, as the game composes names ("skillIcon" + id): the shared symbols of
// the loaded asset libraries, or clips and sounds a test puts in their place. A name nobody can make
// gives nullptr.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/MovieClip.h"
#include "runtime/media/SoundClip.h"

class SymbolSource {
public:
    using MakeFn = std::function<rt::DisplayObjectPtr(const std::string&)>;
    using SoundFn = std::function<std::shared_ptr<rt::SoundClip>(const std::string&)>;

    // Stand-ins for the shared symbols (tests); nullptr puts the shared symbols back.
    static void setMake(MakeFn fn) { _make = std::move(fn); }
    static void setSound(SoundFn fn) { _sound = std::move(fn); }

    // A fresh display object of the symbol; nullptr (and a log line) when there is none.
    static rt::DisplayObjectPtr make(const std::string& name);
    // As make, for symbols that are clips.
    static rt::MovieClipPtr makeClip(const std::string& name);
    // The sound symbol of that name; nullptr while no loaded library has it (no log line: callers decide).
    static std::shared_ptr<rt::SoundClip> sound(const std::string& name);

    static void resetForTests() { _make = nullptr, _sound = nullptr; }

private:
    static inline MakeFn _make;
    static inline SoundFn _sound;
};
