#pragma once
// The archive walk has finished: every named entry, by name.
#include <map>
#include <string>

#include "runtime/core/Event.h"
#include "tool/teskal/core/ZipFile.h"

using ZipEntries = std::map<std::string, ZipFile>;

class ZipEvent : public rt::Event {
public:
    static inline const std::string COMPLETED = "completed";

    ZipEvent(const std::string& type, ZipEntries entry) : rt::Event(type), entry(std::move(entry)) {}

    ZipEntries entry;
};
