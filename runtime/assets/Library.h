#pragma once
// A library read from its file: its symbols by name and its root timeline. Reading checks the whole
// manifest first, so a library is either complete or refused with the fault in words.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/Symbol.h"
#include "runtime/display/MovieClip.h"

namespace rt {

class Library {
public:
    // `name` is the library's path without its extension ("monster/fish3"). Child symbols that the
    // library does not define are looked up among the shared symbols. nullptr with `error` on a fault.
    static std::shared_ptr<Library> read(const std::string& name, std::string_view archive, std::string& error);

    const std::string& name() const { return name_; }
    const std::string& package() const { return package_; }
    // The symbol of that plain name, or nullptr.
    SymbolPtr find(const std::string& symbolName) const;
    // Symbols in manifest order (a name written twice keeps its first entry only).
    const std::vector<SymbolPtr>& symbols() const { return symbols_; }
    // A fresh instance of the root timeline.
    MovieClipPtr makeRoot() const { return MovieClip::create(root_); }
    const TimelinePtr& rootTimeline() const { return root_; }

    static constexpr int MAX_FRAMES = 10000;  // per clip

private:
    friend class ManifestReader;
    std::string name_, package_;
    std::vector<SymbolPtr> symbols_;
    std::map<std::string, SymbolPtr> byName_;
    TimelinePtr root_;
};

using LibraryPtr = std::shared_ptr<const Library>;

}  // namespace rt
