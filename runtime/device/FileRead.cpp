/*
 * Reads a file in slices, one per posted step, so that a large file does not hold up a single
 * call. A step that fills its slice posts the next one; a short slice leads to a last post that
 * hands over the collected bytes. The posted lambdas hold the shared pointer, so the read goes on
 * even if the caller drops what start() returned.
 */
#include "runtime/device/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/core/Later.h"
#include "runtime/core/Log.h"

namespace rt {

std::shared_ptr<FileRead> FileRead::start(Folder folder, std::string_view path, Handlers handlers,
                                          const Object* owner) {
    auto r = std::shared_ptr<FileRead>(new FileRead());
    r->path_ = std::string(path);
    r->fullPath_ = Folders::resolve(folder, path).string();
    r->handlers_ = std::move(handlers);
    r->owner_ = ObjectRef(owner);
    Later::post([r] { step(r); }, owner);
    return r;
}

// A read that failed or was cancelled midway still holds its descriptor, which is closed here.
FileRead::~FileRead() {
    if (fd_ >= 0) ::close(fd_);
}

void FileRead::step(std::shared_ptr<FileRead> self) {
    if (self->cancelled_ || self->finished_ || !self->owner_.alive()) return;
    auto finishWithError = [&](const std::string& why) {
        self->finished_ = true;
        std::string text = "cannot read " + self->path_ + ": " + why;
        trace(text);
        if (self->handlers_.error) self->handlers_.error(text);
    };
    if (self->fd_ < 0) {
        if (self->fullPath_.empty()) return finishWithError("not a game path");
        self->fd_ = ::open(self->fullPath_.c_str(), O_RDONLY | O_CLOEXEC);
        if (self->fd_ < 0) return finishWithError(std::strerror(errno));
        struct stat st {};
        if (::fstat(self->fd_, &st) != 0 || S_ISDIR(st.st_mode)) return finishWithError("is a folder");
        self->total_ = uint64_t(st.st_size);
        self->data_.reserve(self->total_);
    }
    std::string slice(sliceBytes, '\0');
    size_t got = 0;
    // read() may return less than asked before the end, so the loop fills the slice; a short slice
    // then means end of file.
    while (got < slice.size()) {
        ssize_t r = ::read(self->fd_, slice.data() + got, slice.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return finishWithError(std::strerror(errno));
        if (r == 0) break;
        got += size_t(r);
    }
    self->data_.append(slice.data(), got);
    // A file of exactly two slices needs a third step, which reads 0 bytes and so ends the read.
    bool done = got < slice.size();
    // A file that grew while read reports what was read.
    uint64_t total = std::max<uint64_t>(self->total_, self->data_.size());
    if (self->handlers_.progress) self->handlers_.progress(self->data_.size(), done ? self->data_.size() : total);
    // The progress handler may have cancelled the read or destroyed its owner.
    if (self->cancelled_ || !self->owner_.alive()) return;
    if (!done) {
        Later::post([self] { step(self); }, self->owner_.get());
        return;
    }
    ::close(self->fd_);
    // Keeps the destructor from closing a number that may by then belong to another file.
    self->fd_ = -1;
    Later::post(
        [self] {
            if (self->cancelled_ || self->finished_) return;
            self->finished_ = true;
            if (self->handlers_.complete) self->handlers_.complete(std::move(self->data_));
        },
        self->owner_.get());
}

}  // namespace rt
