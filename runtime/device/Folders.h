#pragma once
// The two folders the game knows: the application folder (its shipped data, libraries, sound and pictures;
// read-only in an install) and the documents folder (the player's own files). The game only ever names
// paths relative to one of them, so no install path reaches its code.
#include <filesystem>
#include <string_view>

namespace rt {

enum class Folder { App, Documents };

class Folders {
public:
    // Chosen in this order: the setter (the --app-dir / --data-dir flags), KELPAVOR_APP_DIR /
    // KELPAVOR_DATA_DIR, then the default: app/ beside the program, and $XDG_DATA_HOME/kelpavor
    // (~/.local/share/kelpavor).
    static void setAppDir(const std::filesystem::path& dir);
    static void setDataDir(const std::filesystem::path& dir);
    static std::filesystem::path appDir();
    static std::filesystem::path dataDir();

    // The full path of a game path in a folder; empty for a path that is absolute or climbs out
    // of the folder with "..". An empty relative path is the folder itself.
    static std::filesystem::path resolve(Folder folder, std::string_view relative);

    // Forgets the setters (tests).
    static void resetForTests();
};

}  // namespace rt
