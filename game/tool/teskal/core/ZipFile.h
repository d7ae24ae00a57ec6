#pragma once
// One entry of a ZIP archive, as the archive walk reads it from its local file header.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

class ZipFile {
public:
    using Bytes = std::vector<uint8_t>;

    explicit ZipFile(std::string name = "") : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    uint32_t version() const { return _version; }
    uint32_t size() const { return _size; }
    int compressionMethod() const { return _compressionMethod; }
    uint32_t crc32() const { return _crc32; }
    uint32_t compressedSize() const { return _compressedSize; }
    const Bytes& data() const { return _data; }
    Bytes& data() { return _data; }
    void setData(Bytes data) { _data = std::move(data); }

    // The modification time, a local date kept in MS-DOS form (two-second steps, years 1980-2107).
    std::time_t date() const;
    void setDate(std::time_t when);

    // Inside the reader.
    bool encrypted() const { return _encrypted; }
    uint32_t flag() const { return _flag; }
    const std::optional<Bytes>& extra() const { return _extra; }
    const std::optional<std::string>& comment() const { return _comment; }
    const std::string& encoding() const { return _encoding; }

    // Path, sizes, CRC-32 and modification time, for the debug log.
    std::string toString() const;

private:
    friend class ZipDecode;

    std::string _name;
    Bytes _data;
    uint32_t _version = 0;
    bool _encrypted = false;
    int _compressionMethod = -1;
    uint32_t _dostime = 0;
    uint32_t _crc32 = 0;
    uint32_t _compressedSize = 0;
    uint32_t _size = 0;
    uint32_t _flag = 0;
    std::optional<Bytes> _extra;
    std::optional<std::string> _comment;
    std::string _encoding;
    uint32_t _nameLength = 0;
    uint32_t _extraLength = 0;
};
