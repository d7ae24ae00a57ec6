#pragma once
// A file read over later display frames (for loaders and the workbook), through Later.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/Object.h"
#include "runtime/device/Folders.h"

namespace rt {

// A slice per frame: progress after each slice, then
// completion on the frame after the last one (so at least one progress comes first), or an error.
// Nothing is delivered once the owner is gone or the read is cancelled.
class FileRead {
public:
    struct Handlers {
        std::function<void(uint64_t loaded, uint64_t total)> progress;
        std::function<void(std::string bytes)> complete;
        std::function<void(const std::string& error)> error;
    };
    static std::shared_ptr<FileRead> start(Folder folder, std::string_view path, Handlers handlers,
                                           const Object* owner = nullptr);
    ~FileRead();
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    bool finished() const { return finished_; }

    static inline size_t sliceBytes = 1 << 20;

private:
    static void step(std::shared_ptr<FileRead> self);
    std::string fullPath_, path_;
    Handlers handlers_;
    std::string data_;
    uint64_t total_ = 0;
    int fd_ = -1;
    ObjectRef owner_;
    bool cancelled_ = false, finished_ = false;
};

}  // namespace rt
