/*
 * Takes an flock on the player's data folder and clears temporaries left in it. lock tries ever
 * weaker ways to get a descriptor, then flockOrSay turns the flock result into one of the three
 * answers. The winning descriptor is kept in a static, since closing it would release the lock.
 */
#include "DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/core/Log.h"

namespace {
// The lock lives as long as the process: this descriptor is never closed.
int& heldFd() {
    static int fd = -1;
    return fd;
}

// Owns fd from here on: it is kept on success and closed on either failure. `error` is set only
// for Unavailable.
DataFolder::Lock flockOrSay(int fd, std::string& error) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        heldFd() = fd;
        return DataFolder::Lock::Taken;
    }
    // Saved first, because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return DataFolder::Lock::HeldByAnother;
    error = std::strerror(err);
    return DataFolder::Lock::Unavailable;
}
}  // namespace

DataFolder::Lock DataFolder::lock(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string file = (dir / LOCK_NAME).string();
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock needs no write access, so a read-only descriptor of an existing file will do.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = dir.string() + ": " + std::strerror(errno);
        return Lock::Unavailable;
    }
    return flockOrSay(fd, error);
}

void DataFolder::removeStaleTemporaries(const std::filesystem::path& dir, const std::vector<std::string>& names) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        for (const std::string& name : names) {
            const std::string prefix = "." + name + ".";
            // mkstemp's six characters after the prefix, exactly
            if (n.size() != prefix.size() + 6 || n.compare(0, prefix.size(), prefix) != 0) continue;
            // Separate from ec, which ends the loop: one file that can't be removed doesn't stop
            // the rest.
            std::error_code removed;
            if (std::filesystem::remove(it->path(), removed))
                rt::traceAll("Removed a temporary file a stopped run left:", it->path().string());
        }
    }
}
