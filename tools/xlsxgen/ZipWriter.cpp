/*
 * Compresses each entry as it is added and lays out the whole archive in finish. An entry keeps
 * its CRC-32 and both sizes from the start, so the local headers can be written complete, ahead of
 * their data. finish makes two passes over the entries in the same order: the first writes headers
 * and data and notes where each header begins, the second writes the central directory from those
 * offsets. It changes no state, so it can be called again.
 */
#include "ZipWriter.h"

#include <stdexcept>
#include <zlib.h>

namespace {

// 2026-01-01 00:00:00 in MS-DOS form.
constexpr uint16_t DOS_TIME = 0;
constexpr uint16_t DOS_DATE = ((2026 - 1980) << 9) | (1 << 5) | 1;
constexpr uint16_t VERSION_NEEDED = 20;  // 2.0: deflate

// ZIP fields are little-endian: 0x1234 goes out as 34 12. Bits above the low 16 are dropped.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::vector<uint8_t> rawDeflate(const std::string& data) {
    z_stream zs{};
    // Negative window bits: a bare DEFLATE stream, no zlib header or trailer, as ZIP stores it.
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH can
    // complete the stream. It has to follow deflateInit2, whose settings it depends on.
    std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    // The stream is released before rc is tested, so the throw below does not leak it.
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate did not finish");
    return out;
}

}  // namespace

void ZipWriter::add(const std::string& name, const std::string& data) {
    // Must come first: the casts below, and those in rawDeflate, narrow the size to 32 bits.
    if (data.size() > 0xFFFFFFFFu) throw std::runtime_error(name + " is too large for ZIP without ZIP64");
    Entry e{name, 0, static_cast<uint32_t>(data.size()), rawDeflate(data)};
    // The checksum covers the uncompressed data, which a reader compares after inflating.
    e.crc = static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    _entries.push_back(std::move(e));
}

std::vector<uint8_t> ZipWriter::finish() const {
    std::vector<uint8_t> out;
    std::vector<uint32_t> offsets;
    for (const auto& e : _entries) {
        // Taken before the header is written, as the directory points at its first byte. A header
        // is 30 bytes plus the name, so a second entry starts at 30 + name length + deflated size
        // of the first.
        offsets.push_back(static_cast<uint32_t>(out.size()));
        put32(out, 0x04034B50);
        put16(out, VERSION_NEEDED);
        put16(out, 0);  // flags: no data descriptor, names are ASCII
        put16(out, 8);
        put16(out, DOS_TIME);
        put16(out, DOS_DATE);
        put32(out, e.crc);
        put32(out, static_cast<uint32_t>(e.deflated.size()));
        put32(out, e.size);
        put16(out, static_cast<uint32_t>(e.name.size()));
        put16(out, 0);
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), e.deflated.begin(), e.deflated.end());
    }
    uint32_t directory = static_cast<uint32_t>(out.size());
    for (size_t i = 0; i < _entries.size(); ++i) {
        const auto& e = _entries[i];
        put32(out, 0x02014B50);
        put16(out, VERSION_NEEDED);  // made by: MS-DOS, 2.0
        put16(out, VERSION_NEEDED);
        put16(out, 0);
        put16(out, 8);
        put16(out, DOS_TIME);
        put16(out, DOS_DATE);
        put32(out, e.crc);
        put32(out, static_cast<uint32_t>(e.deflated.size()));
        put32(out, e.size);
        put16(out, static_cast<uint32_t>(e.name.size()));
        put16(out, 0);  // extra
        put16(out, 0);  // comment
        put16(out, 0);  // disk
        put16(out, 0);  // internal attributes
        put32(out, 0);  // external attributes
        put32(out, offsets[i]);
        out.insert(out.end(), e.name.begin(), e.name.end());
    }
    // Measured before the end record is appended, which is not part of the directory.
    uint32_t directorySize = static_cast<uint32_t>(out.size()) - directory;
    put32(out, 0x06054B50);
    put16(out, 0);
    put16(out, 0);
    // The count is written twice, for this disk and for the whole archive, which are the same
    // here.
    put16(out, static_cast<uint32_t>(_entries.size()));
    put16(out, static_cast<uint32_t>(_entries.size()));
    put32(out, directorySize);
    put32(out, directory);
    put16(out, 0);
    return out;
}
