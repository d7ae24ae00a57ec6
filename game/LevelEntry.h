#pragma once
// The developer entry point behind --level: once the player data is ready, the game goes straight
// into a level as the level card would, past the screens. A save without a role gets the one asked for
// (--role), set as the role choice sets it. A boss level or an unknown id ends the run with a message.
#include <cstdint>
#include <string>

class KelpavorMain;

class LevelEntry {
public:
    // Whether the level can be entered this way; `why` says why not.
    static bool canEnter(int32_t passID, std::string& why);
    // Takes the loading screen away and starts the level.
    static void enter(KelpavorMain& main, int32_t passID, int32_t role);
    // The role choice for a save that has none: its sex, role file, and the other role's frames dropped.
    static void chooseRole(int32_t role);
};
