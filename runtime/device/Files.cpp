/*
 * Turns game paths into full ones through Folders::resolve and does whole-file work on them with
 * system calls. An empty resolved path means the path was refused, and the operations check for it
 * before they touch the disk. Both write() and copy() end in writeAtomically(), which fills a
 * temporary file beside the target and renames it over the target. Faults pass through fail(), so
 * the text that is logged is the text the caller gets.
 */
#include "runtime/device/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "runtime/core/Log.h"

namespace rt {
namespace fs = std::filesystem;
namespace {

FileStatus fail(std::string text) {
    trace(text);
    return {false, std::move(text)};
}

FileStatus badPath(std::string_view path) { return fail("not a game path: " + std::string(path)); }

// write() may accept only part of the bytes, so the pointer and the count move on until nothing is
// left. A signal (EINTR) is no fault and the call is repeated.
bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

// After a rename, the folder's own entry must reach the disk too, or the rename may be lost.
void syncFolder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool readWhole(const fs::path& p, std::string& out, std::string& error) {
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Opening a folder read-only succeeds, so it is caught here to give a clear message before any
    // read is tried.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = "is a folder";
        return false;
    }
    out.clear();
    char buf[65536];
    // Reads until read() returns 0 instead of relying on the size from fstat, so a file that grows
    // or reports no size is still read to its end.
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (r == 0) break;
        out.append(buf, size_t(r));
    }
    ::close(fd);
    return true;
}

}  // namespace

bool Files::exists(Folder folder, std::string_view path) {
    fs::path p = Folders::resolve(folder, path);
    std::error_code ec;
    // The error_code form answers false on a fault, such as a parent folder that may not be
    // searched, where the other form would throw.
    return !p.empty() && fs::exists(p, ec);
}

std::vector<FileEntry> Files::list(Folder folder, std::string_view path, FileStatus* status) {
    std::vector<FileEntry> out;
    fs::path p = Folders::resolve(folder, path);
    FileStatus st;
    if (p.empty()) {
        st = badPath(path);
    } else {
        std::error_code ec;
        fs::directory_iterator it(p, ec), end;
        if (ec) st = fail("cannot list " + std::string(path) + ": " + ec.message());
        for (; !ec && it != end; it.increment(ec)) {
            FileEntry e;
            e.name = it->path().filename().string();
            // A separate code for the entry: a fault on one, such as a broken link, must not land
            // in ec and end the whole listing.
            std::error_code ec2;
            e.folder = it->is_directory(ec2);
            if (!e.folder) e.size = it->file_size(ec2);
            out.push_back(std::move(e));
        }
        std::sort(out.begin(), out.end(), [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
    }
    if (status) *status = st;
    return out;
}

FileStatus Files::makeFolder(Folder folder, std::string_view path) {
    fs::path p = Folders::resolve(folder, path);
    if (p.empty()) return badPath(path);
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec || !fs::is_directory(p)) return fail("cannot make folder " + std::string(path) + ": " + ec.message());
    return {};
}

FileStatus Files::copy(Folder from, std::string_view fromPath, Folder to, std::string_view toPath) {
    fs::path src = Folders::resolve(from, fromPath);
    if (src.empty()) return badPath(fromPath);
    fs::path dst = Folders::resolve(to, toPath);
    if (dst.empty()) return badPath(toPath);
    std::string bytes, error;
    // The source is fully in memory before the target is touched, so a failed read leaves the
    // target as it was, and copying a file onto itself works.
    if (!readWhole(src, bytes, error)) return fail("cannot copy " + std::string(fromPath) + ": " + error);
    return writeAtomically(dst.string(), bytes);
}

FileStatus Files::write(Folder folder, std::string_view path, std::string_view bytes) {
    fs::path p = Folders::resolve(folder, path);
    // A path such as "saves/" resolves but has no file name to write to.
    if (p.empty() || p.filename().empty()) return badPath(path);
    return writeAtomically(p.string(), bytes);
}

std::optional<std::string> Files::read(Folder folder, std::string_view path, FileStatus* status) {
    fs::path p = Folders::resolve(folder, path);
    FileStatus st;
    std::optional<std::string> out;
    std::string bytes, error;
    if (p.empty()) st = badPath(path);
    else if (!readWhole(p, bytes, error)) st = fail("cannot read " + std::string(path) + ": " + error);
    else out = std::move(bytes);
    if (status) *status = st;
    return out;
}

FileStatus Files::writeAtomically(const std::string& fullPath, std::string_view bytes) {
    fs::path target(fullPath);
    fs::path dir = target.parent_path();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    // A hidden name beside the target, so the rename stays on one file system.
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    std::string tmpl = (dir / hidden).string();
    // mkstemp replaces the six X in place, so tmpl now holds the real name for the rename and the
    // unlink. It makes the file readable by its owner alone, hence the change of mode that
    // follows.
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return fail("cannot write " + fullPath + ": " + std::strerror(errno));
    ::fchmod(fd, 0644);
    // The bytes must be on the disk before the rename; otherwise a crash could leave the new name
    // on a file with missing contents.
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Saved now, because close() and unlink() may change errno before the message is built.
    int err = errno;
    // close() stands first so that it runs even when the write failed; the other order would skip
    // it and leak the descriptor.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmpl.c_str(), fullPath.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        return fail("cannot write " + fullPath + ": " + std::strerror(err));
    }
    // A bare file name has an empty parent path, which open() would reject, so "." stands for the
    // current folder.
    syncFolder(dir.empty() ? fs::path(".") : dir);
    return {};
}

}  // namespace rt
