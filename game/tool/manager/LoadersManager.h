#pragma once
// Loads asset libraries one after another into the shared symbols. The queue is the caller's own list:
// its head is the library loading now, and each entry leaves it as its load ends, so the caller sees
// how many remain. A library that cannot be read is logged with its fault and skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/base/MyArray.h"
#include "core/base/MyLoader.h"

struct LoaderInfoEntry {
    std::shared_ptr<MyLoader> loader;
    std::string url;
};

class LoadersManager {
public:
    static inline std::shared_ptr<MyArray<LoaderInfoEntry>> loaderInfoArray;
    // Once the queue is empty.
    static inline std::function<void()> loadCompleteFun;
    // After each library that loaded, with the number of entries left.
    static inline std::function<void(size_t)> oneLoadedFun;
    // On each progress report of the library loading now: bytes loaded, bytes in total.
    static inline std::function<void(uint64_t, uint64_t)> loadProgressFun;

    // Starts the queue (the list and the callbacks are set first).
    static void startOrderLoad();

    static void resetForTests();

private:
    static void finishHead(const std::shared_ptr<LoaderInfoEntry>& entry, bool loaded);
    static void unlisten(const std::shared_ptr<LoaderInfoEntry>& entry);
};
