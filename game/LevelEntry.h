#pragma once
// The developer entry point behind --level: once the player data is ready and the start-up has done
// what a plain start does before its first screen, the game goes straight into a level as the level
// card's start does, on the map's sea of that level (so that leaving the level lands on that map). A
// save without a role gets the one asked for (--role), set as the role choice sets it. A boss level or
// an unknown id ends the run with a message.
#include <cstdint>
#include <string>

class LevelEntry {
public:
    // Whether the level can be entered this way; `why` says why not.
    static bool canEnter(int32_t passID, std::string& why);
    static void enter(int32_t passID, int32_t role);
    // The role choice for a save that has none: its sex, role file, and the other role's frames dropped.
    static void chooseRole(int32_t role);
};
