#pragma once
// The shared symbols: every library loaded into the shared space, in load order, so that any part of
// the game can make a symbol by name ("skillIcon" + id). "pkg.name" looks in that package only; a plain
// name in every library. A name defined twice: the first library loaded keeps it. A missing symbol
// gives nullptr and a log line naming it.
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"

namespace rt {

class SoundClip;

// Where a load puts its library's symbols: kept to itself, or shared with the game.
enum class SymbolSpace { Own, Shared };

class Symbols {
public:
    // Registers a library; a library of the same name already there stays and is returned instead.
    static LibraryPtr add(LibraryPtr library);
    static LibraryPtr library(const std::string& name);
    // Takes a library's symbols away; false when it was not loaded.
    static bool unload(const std::string& name);
    static std::vector<std::string> libraries();

    // Lookups without a log line.
    static SymbolPtr find(const std::string& name);
    static bool has(const std::string& name) { return find(name) != nullptr; }

    // New instances; nullptr and a log line when the name is missing or of another kind.
    static DisplayObjectPtr make(const std::string& name);
    static MovieClipPtr makeClip(const std::string& name);
    // A new copy of a bitmap symbol's pixels, the caller's to change.
    static BitmapDataPtr bitmapData(const std::string& name);
    static std::shared_ptr<SoundClip> sound(const std::string& name);

    static void resetForTests();
};

}  // namespace rt
