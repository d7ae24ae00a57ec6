#pragma once
// Named configuration texts: the addresses the game talks to (statistics, advert mix, house advert, home
// page) and the service keys. They are read from settings.json in the application folder, then in the
// documents folder (which wins); nothing is built in, so an unset address means no request at all.
#include <map>
#include <string>
#include <string_view>

#include "runtime/device/Folders.h"

namespace rt {

class Settings {
public:
    // Empty when unset.
    static std::string get(std::string_view name);
    static void set(std::string_view name, std::string value);
    static bool has(std::string_view name);
    // Reads settings.json of both folders; a missing file is fine, a malformed one is logged.
    static void load();
    // Reads one file of {"NAME": "text", ...}; false (and a log line) when it is unreadable.
    static bool loadFile(Folder folder, std::string_view path);
    static void resetForTests();
};

}  // namespace rt
