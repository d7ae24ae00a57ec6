#pragma once
// The generated pack's libraries for tests that draw with the real art: read from the build's
// application folder and registered as the game's own loads register them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/assets/Library.h"
#include "support/FileBytes.h"
#include "runtime/assets/Symbols.h"

// NAME.kpa of the build, registered; null, with a test failure, when it does not read.
inline std::shared_ptr<rt::Library> registerPackLibrary(const std::string& name) {
    const std::string bytes = fileBytes(std::string(KP_BINARY_DIR) + "/app/" + name + ".kpa");
    std::string error;
    auto lib = rt::Library::read(name, bytes, error);
    if (!lib) {
        ADD_FAILURE() << name << ": " << error;
        return nullptr;
    }
    rt::Symbols::add(lib);
    return lib;
}
