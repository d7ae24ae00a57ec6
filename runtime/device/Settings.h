#pragma once
// Named configuration texts: the addresses the game talks to (statistics, advert mix, house advert, home
// page) and the service keys. They are read from settings.json in the application folder, then in the
// documents folder (which wins); nothing is built in, so an unset address means no request at all.
// The environment variable KELPAVOR_SETTINGS names a file read in place of the application folder's.
#include <map>
#include <string>
#include <string_view>

#include "runtime/device/Folders.h"

namespace rt {

class Settings {
public:
    // Empty when unset. The first question reads the files (load()).
    static std::string get(std::string_view name);
    static void set(std::string_view name, std::string value);
    static bool has(std::string_view name);
    static constexpr const char* FILE_VARIABLE = "KELPAVOR_SETTINGS";

    // Reads settings.json of both folders (a missing file is fine, a malformed one is logged); a value
    // set earlier is replaced only by one the files hold.
    static void load();
    // Reads one file of {"NAME": "text", ...}; false (and a log line) when it is unreadable.
    static bool loadFile(Folder folder, std::string_view path);
    // The same for a file named by its full path.
    static bool loadPath(const std::string& fullPath);
    // Forgets everything and reads no files (tests).
    static void resetForTests();

private:
    static bool loadText(const std::string& text, std::string_view path);
};

}  // namespace rt
