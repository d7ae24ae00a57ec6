/*
 * Keeps the loaded libraries in one process-wide list and answers names by scanning it in load
 * order, so the first match wins. The getters that return a clip, bitmap or sound pass through
 * lookupKind, which logs a missing name or a wrong kind before anything is built, copied or
 * shared.
 */
#include "runtime/assets/Symbols.h"

#include <algorithm>

#include "runtime/core/Log.h"
#include "runtime/media/SoundClip.h"

namespace rt {
namespace {

std::vector<LibraryPtr>& loaded() {
    // Never destroyed: sound symbols must not be freed after the audio device closes at exit.
    static auto* libs = new std::vector<LibraryPtr>();
    return *libs;
}

// "pkg.name" splits at the last dot (packages may hold dots, symbol names never do).
SymbolPtr lookup(const std::string& name) {
    // "ui.icons.Star" gives package "ui.icons" and symbol "Star". A leading dot, as in ".Star",
    // asks for libraries whose package is empty, while plain "Star" ignores packages.
    size_t dot = name.find_last_of('.');
    std::string package = dot == std::string::npos ? "" : name.substr(0, dot);
    std::string plain = dot == std::string::npos ? name : name.substr(dot + 1);
    for (const auto& lib : loaded()) {
        if (dot != std::string::npos && lib->package() != package) continue;
        if (auto s = lib->find(plain)) return s;
    }
    return nullptr;
}

// A null `asked` turns the kind check off, and `kind` is then ignored; make relies on this to
// accept several kinds.
SymbolPtr lookupKind(const std::string& name, Symbol::Kind kind, const char* asked) {
    SymbolPtr s = lookup(name);
    if (!s) {
        trace("Symbols: no symbol named " + name);
        return nullptr;
    }
    if (s->kind != kind && asked) {
        trace(std::string("Symbols: ") + name + " is a " + Symbol::kindName(s->kind) + " symbol, not a " + asked);
        return nullptr;
    }
    return s;
}

}  // namespace

LibraryPtr Symbols::add(LibraryPtr library) {
    if (!library) return nullptr;
    // The caller must go on with the returned pointer, which may be an earlier library and not the
    // one passed in.
    if (auto there = Symbols::library(library->name())) return there;
    // Clashes are only logged. Bare names are compared, so two packages with the same symbol name
    // are reported too, though the dotted name still reaches each.
    for (const auto& s : library->symbols())
        for (const auto& lib : loaded())
            if (lib->find(s->name)) {
                trace("Symbols: " + s->name + " of " + library->name() + " is already defined by " + lib->name() +
                      "; the first stays");
                break;
            }
    loaded().push_back(library);
    return library;
}

LibraryPtr Symbols::library(const std::string& name) {
    for (const auto& lib : loaded())
        if (lib->name() == name) return lib;
    return nullptr;
}

bool Symbols::unload(const std::string& name) {
    auto& libs = loaded();
    auto it = std::find_if(libs.begin(), libs.end(), [&](const LibraryPtr& l) { return l->name() == name; });
    if (it == libs.end()) return false;
    // Symbols already handed out live on through their shared pointers. A later library's symbol
    // of the same name now becomes the one found.
    libs.erase(it);
    return true;
}

std::vector<std::string> Symbols::libraries() {
    std::vector<std::string> names;
    for (const auto& lib : loaded()) names.push_back(lib->name());
    return names;
}

SymbolPtr Symbols::find(const std::string& name) { return lookup(name); }

DisplayObjectPtr Symbols::make(const std::string& name) {
    SymbolPtr s = lookupKind(name, Symbol::Kind::Clip, nullptr);
    if (!s) return nullptr;
    if (s->kind == Symbol::Kind::Sound) {
        trace("Symbols: " + name + " is a sound, not a display object");
        return nullptr;
    }
    return s->make();
}

MovieClipPtr Symbols::makeClip(const std::string& name) {
    SymbolPtr s = lookupKind(name, Symbol::Kind::Clip, "clip");
    // The static cast holds because lookupKind lets only clip symbols through, and make builds
    // those with MovieClip::create.
    return s ? std::static_pointer_cast<MovieClip>(s->make()) : nullptr;
}

BitmapDataPtr Symbols::bitmapData(const std::string& name) {
    SymbolPtr s = lookupKind(name, Symbol::Kind::Bitmap, "bitmap");
    return s ? s->picture->copy() : nullptr;
}

std::shared_ptr<SoundClip> Symbols::sound(const std::string& name) {
    SymbolPtr s = lookupKind(name, Symbol::Kind::Sound, "sound");
    return s ? s->sound : nullptr;
}

void Symbols::resetForTests() { loaded().clear(); }

}  // namespace rt
