#pragma once
// The game's asset loader, made without arguments. Completion, progress and failure are reported on
// contentLoaderInfo(), cancellation on the loader itself.
#include <string>

#include "runtime/assets/Loader.h"

class MyLoader : public rt::Loader {
public:
    MyLoader() = default;

    // Loads the library or picture at url, a path in the application folder. Into the shared space, the
    // library's symbols can then be made by name anywhere in the game; otherwise the file keeps them.
    void goLoad(const std::string& url, rt::SymbolSpace space = rt::SymbolSpace::Own);
};
