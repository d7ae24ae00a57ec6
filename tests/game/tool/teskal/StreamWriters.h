#pragma once
// Writers that are not the reader: zlib for reference DEFLATE streams, a bit writer for hand-made ones.
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace teskal_test {

using Bytes = std::vector<uint8_t>;

inline Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Raw DEFLATE through zlib.
inline Bytes deflateRaw(const Bytes& in, int level = 6, int strategy = Z_DEFAULT_STRATEGY) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy) != Z_OK) throw std::runtime_error("deflateInit2");
    Bytes out(deflateBound(&z, static_cast<uLong>(in.size())) + 16);
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

// Bits least significant first, as DEFLATE packs them; Huffman codes go in from their top bit.
class BitWriter {
public:
    BitWriter& put(uint32_t value, int n) {
        for (int i = 0; i < n; ++i) bit((value >> i) & 1);
        return *this;
    }
    BitWriter& code(uint32_t code, int len) {
        for (int i = len - 1; i >= 0; --i) bit((code >> i) & 1);
        return *this;
    }
    BitWriter& align() {
        while (_count) bit(0);
        return *this;
    }
    BitWriter& byte(uint8_t b) { return put(b, 8); }
    Bytes bytes() const {
        Bytes out = _out;
        if (_count) out.push_back(_acc);
        return out;
    }

private:
    void bit(uint32_t b) {
        _acc |= static_cast<uint8_t>(b << _count);
        if (++_count == 8) {
            _out.push_back(_acc);
            _acc = 0;
            _count = 0;
        }
    }
    Bytes _out;
    uint8_t _acc = 0;
    int _count = 0;
};

// Fixed-code symbols (RFC 1951 3.2.6).
inline void fixedLiteral(BitWriter& w, int sym) {
    if (sym < 144) w.code(0x30 + sym, 8);
    else if (sym < 256) w.code(0x190 + sym - 144, 9);
    else if (sym < 280) w.code(sym - 256, 7);
    else w.code(0xC0 + sym - 280, 8);
}

// A dynamic block header whose code-length code gives symbols 0-15 four bits each (complete), so every
// length is written as it stands. lengths holds the literal/length lengths, then the distance lengths.
inline void dynamicHeader(BitWriter& w, bool last, int nlen, int ndist, const std::vector<int>& lengths) {
    static const int ORDER[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    w.put(last, 1).put(2, 2).put(nlen - 257, 5).put(ndist - 1, 5).put(19 - 4, 4);
    for (int s : ORDER) w.put(s >= 16 ? 0 : 4, 3);
    for (int len : lengths) w.code(len, 4);
}

// Canonical codes for a list of lengths (RFC 1951 3.2.2); 0 means unused.
inline std::vector<uint32_t> canonicalCodes(const std::vector<int>& lengths) {
    int count[16] = {}, next[16] = {};
    for (int len : lengths) count[len]++;
    count[0] = 0;
    for (int len = 1, code = 0; len < 16; ++len) {
        code = (code + count[len - 1]) << 1;
        next[len] = code;
    }
    std::vector<uint32_t> codes(lengths.size());
    for (size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s]) codes[s] = static_cast<uint32_t>(next[lengths[s]]++);
    return codes;
}

// A ZIP archive as zipfile or a spreadsheet program writes one: local headers, data, central directory.
class ZipWriter {
public:
    struct Options {
        int method = 8;             // 0 stored, 8 deflated, anything else as it stands
        bool descriptor = false;    // sizes and CRC after the data (flag bit 3), zeros in the local header
        bool descriptorSignature = true;
        Bytes extra;                // the local header's extra field, as it stands
        uint16_t flag = 0;          // further general-purpose flags
    };

    ZipWriter& add(const std::string& name, const Bytes& data) { return add(name, data, Options{}); }
    ZipWriter& add(const std::string& name, const std::string& text) { return add(name, bytesOf(text), Options{}); }
    ZipWriter& add(const std::string& name, const Bytes& data, const Options& o) {
        Bytes packed = o.method == 8 ? deflateRaw(data, 6) : data;
        uint32_t crc = static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
        uint16_t flag = static_cast<uint16_t>(o.flag | (o.descriptor ? 8 : 0));
        Entry e{name, static_cast<uint32_t>(_out.size()), crc, static_cast<uint32_t>(packed.size()),
                static_cast<uint32_t>(data.size()), static_cast<uint16_t>(o.method), flag};
        u32(0x04034B50);
        u16(20);
        u16(flag);
        u16(e.method);
        u32(0x5A8C0000);  // 2025-04-12 00:00:00
        u32(o.descriptor ? 0 : crc);
        u32(o.descriptor ? 0 : e.packedSize);
        u32(o.descriptor ? 0 : e.size);
        u16(static_cast<uint16_t>(name.size()));
        u16(static_cast<uint16_t>(o.extra.size()));
        _out.insert(_out.end(), name.begin(), name.end());
        _out.insert(_out.end(), o.extra.begin(), o.extra.end());
        _out.insert(_out.end(), packed.begin(), packed.end());
        if (o.descriptor) {
            if (o.descriptorSignature) u32(0x08074B50);
            u32(crc);
            u32(e.packedSize);
            u32(e.size);
        }
        _entries.push_back(e);
        return *this;
    }
    // Local headers and data only: no central directory, no end record.
    Bytes withoutDirectory() const { return _out; }
    Bytes bytes() const {
        ZipWriter w = *this;
        uint32_t dirStart = static_cast<uint32_t>(w._out.size());
        for (const Entry& e : _entries) {
            w.u32(0x02014B50);
            w.u16(20);
            w.u16(20);
            w.u16(e.flag);
            w.u16(e.method);
            w.u32(0x5A8C0000);
            w.u32(e.crc);
            w.u32(e.packedSize);
            w.u32(e.size);
            w.u16(static_cast<uint16_t>(e.name.size()));
            w.u16(0);
            w.u16(0);
            w.u16(0);
            w.u16(0);
            w.u32(0);
            w.u32(e.offset);
            w._out.insert(w._out.end(), e.name.begin(), e.name.end());
        }
        uint32_t dirSize = static_cast<uint32_t>(w._out.size()) - dirStart;
        w.u32(0x06054B50);
        w.u16(0);
        w.u16(0);
        w.u16(static_cast<uint16_t>(_entries.size()));
        w.u16(static_cast<uint16_t>(_entries.size()));
        w.u32(dirSize);
        w.u32(dirStart);
        w.u16(0);
        return w._out;
    }

private:
    struct Entry {
        std::string name;
        uint32_t offset, crc, packedSize, size;
        uint16_t method, flag;
    };
    void u16(uint16_t v) {
        _out.push_back(static_cast<uint8_t>(v));
        _out.push_back(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        u16(static_cast<uint16_t>(v));
        u16(static_cast<uint16_t>(v >> 16));
    }
    Bytes _out;
    std::vector<Entry> _entries;
};

}  // namespace teskal_test
