#pragma once
// File work on game paths (relative to a Folder). Faults are returned, and logged, never thrown.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/device/FileRead.h"  // files and their reads over frames come together
#include "runtime/device/Folders.h"

namespace rt {

struct FileEntry {
    std::string name;
    bool folder = false;
    uint64_t size = 0;  // bytes; 0 for folders
};

// What a file operation reports: ok, or the fault in words ("no such file: data/x.json").
struct FileStatus {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

class Files {
public:
    static bool exists(Folder folder, std::string_view path);
    // The entries of a folder, sorted by name; empty when it is missing (status says so).
    static std::vector<FileEntry> list(Folder folder, std::string_view path, FileStatus* status = nullptr);
    // Makes the folder and any missing parents; an existing folder is fine.
    static FileStatus makeFolder(Folder folder, std::string_view path);
    // Copies one file, replacing the target atomically; the target's folder is made when missing.
    static FileStatus copy(Folder from, std::string_view fromPath, Folder to, std::string_view toPath);
    // Writes a whole file atomically (temporary file, fsync, rename): a crash leaves the old file or the
    // new one, never half of either. The file's folder is made when missing.
    static FileStatus write(Folder folder, std::string_view path, std::string_view bytes);
    static std::optional<std::string> read(Folder folder, std::string_view path, FileStatus* status = nullptr);

    // The same write on a full path (stores and the tests use it).
    static FileStatus writeAtomically(const std::string& fullPath, std::string_view bytes);
};

}  // namespace rt
