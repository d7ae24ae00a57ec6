#pragma once
// What a file load reports on its way: progress, and the input/output error that ends it.
#include <cstdint>
#include <string>

#include "runtime/core/Event.h"

class FileLoadEvent : public rt::Event {
public:
    static inline const std::string PROGRESS = "progress";
    static inline const std::string IO_ERROR = "ioError";

    FileLoadEvent(const std::string& type, uint64_t bytesLoaded, uint64_t bytesTotal, std::string text = "")
        : rt::Event(type), bytesLoaded(bytesLoaded), bytesTotal(bytesTotal), text(std::move(text)) {}

    uint64_t bytesLoaded;
    uint64_t bytesTotal;
    std::string text;  // the error, in words
};
