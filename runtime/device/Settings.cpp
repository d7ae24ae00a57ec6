/*
 * Holds one map of texts for the whole program, filled from the settings files on the first get(),
 * has() or set(). All the loaders end in loadText(), which stores through set(), so a file read
 * later overrides the names it shares with an earlier one.
 */
#include "runtime/device/Settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runtime/core/Log.h"
#include "runtime/device/Files.h"
#include "runtime/device/Json.h"

namespace rt {
namespace {
// std::less<> lets find() take a string_view without building a string.
std::map<std::string, std::string, std::less<>>& values() {
    static std::map<std::string, std::string, std::less<>> m;
    return m;
}
bool loaded = false;

// The files are read on the first question, once the folders are known.
void ensureLoaded() {
    if (loaded) return;
    // Set before the load, because load() reaches set(), which calls back here; otherwise the
    // calls would never end.
    loaded = true;
    Settings::load();
}
}  // namespace

std::string Settings::get(std::string_view name) {
    ensureLoaded();
    auto it = values().find(name);
    return it == values().end() ? std::string() : it->second;
}

void Settings::set(std::string_view name, std::string value) {
    // Loading first keeps a value set early from being overwritten by a later first load.
    ensureLoaded();
    values()[std::string(name)] = std::move(value);
}

// A name set to an empty text counts as unset.
bool Settings::has(std::string_view name) { return !get(name).empty(); }

void Settings::load() {
    loaded = true;
    // A named file replaces the application folder's even when it cannot be read; there is no
    // falling back.
    if (const char* file = std::getenv(FILE_VARIABLE); file && *file) loadPath(file);
    else if (Files::exists(Folder::App, "settings.json")) loadFile(Folder::App, "settings.json");
    if (Files::exists(Folder::Documents, "settings.json")) loadFile(Folder::Documents, "settings.json");
}

bool Settings::loadFile(Folder folder, std::string_view path) {
    auto text = Files::read(folder, path);
    if (!text) return false;
    return loadText(*text, path);
}

bool Settings::loadPath(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        traceAll("settings: cannot read", fullPath);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return loadText(text.str(), fullPath);
}

bool Settings::loadText(const std::string& text, std::string_view path) {
    JsonResult r = parseJson(text);
    if (!r.ok() || !r.value.is_object()) {
        traceAll("settings: cannot read", std::string(path) + ":", r.ok() ? "not an object" : r.error);
        return false;
    }
    for (auto& [k, v] : r.value.items()) {
        // Entries before and after one that is not a text are still taken.
        if (v.is_string()) set(k, v.get<std::string>());
        else traceAll("settings: ignoring", k, "(not a text)");
    }
    return true;
}

void Settings::resetForTests() {
    values().clear();
    loaded = true;  // tests set what they need; no files
}

}  // namespace rt
