#pragma once
// Writes a ZIP archive the way a reader that walks only the local headers needs it: every entry raw
// DEFLATE (method 8) with its CRC-32 and both sizes in its local header, no data descriptors, then the
// central directory and the end record for every other ZIP tool.
#include <cstdint>
#include <string>
#include <vector>

class ZipWriter {
public:
    // Entries are written in the order they are added.
    void add(const std::string& name, const std::string& data);
    // The whole archive. Every entry carries the same fixed time, so one input gives one output.
    std::vector<uint8_t> finish() const;

private:
    struct Entry {
        std::string name;
        uint32_t crc;
        uint32_t size;
        std::vector<uint8_t> deflated;
    };
    std::vector<Entry> _entries;
};
