#pragma once
// The player's data folder as one run of the game holds it. Two games on one folder would hang on each
// other's database lock and overwrite each other's saves, so a run takes an exclusive lock on the folder
// first, before anything opens or cleans it, and keeps it to the end (the system lets go of it when the
// process ends, however it ends).
#include <filesystem>
#include <string>
#include <vector>

class DataFolder {
public:
    static inline const std::string LOCK_NAME = "kelpavor.lock";

    enum class Lock { Taken, HeldByAnother, Unavailable };
    // Locks the folder (made when missing) for the rest of the process: flock on its lock file, or on the
    // folder itself when no file can be made there (a read-only folder). Unavailable, with `error`, when
    // neither can be locked: the game goes on, as there is nothing it could write there anyway.
    static Lock lock(const std::filesystem::path& dir, std::string& error);

    // Removes what a run killed during an atomic write left: the hidden ".NAME.XXXXXX" temporaries of
    // the named files. Only while the folder is locked.
    static void removeStaleTemporaries(const std::filesystem::path& dir, const std::vector<std::string>& names);
};
