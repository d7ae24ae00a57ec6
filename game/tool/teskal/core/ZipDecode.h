#pragma once
// The archive walk: reads a ZIP file through its local file headers and decodes the entries it finds.
// Used only inside the workbook reader.
#include <memory>
#include <span>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "tool/teskal/event/ZipEvent.h"

namespace rt {
class FileRead;
}

class ZipDecode : public rt::EventDispatcher {
public:
    static inline const std::string PARSE_EXTRA_TOO_BIG = "Parse Error: extra field data size too big";
    static inline const std::string INVALID_METHOD = "invalid compression method";
    static inline const std::string READ_PAST_END = "Parse Error: the archive ends inside a record";

    ~ZipDecode() override;

    // Reads the file (relative to the application folder) over later frames, passing on its progress
    // and input/output error events (FileLoadEvent), then walks it and sends a ZipEvent "completed".
    // A fault of the archive is written to the debug log and nothing more is sent.
    void load(const std::string& address);

    // The walk itself: every entry with a name, by name (a later entry replaces an earlier one of the
    // same name). Raises ZipError on a malformed archive.
    static ZipEntries walk(std::span<const uint8_t> bytes);

private:
    void onLoaded(std::string bytes);

    std::shared_ptr<rt::FileRead> _read;
};
