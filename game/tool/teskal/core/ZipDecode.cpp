#include "tool/teskal/core/ZipDecode.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "runtime/core/Log.h"
#include "runtime/device/Files.h"
#include "tool/teskal/core/ZipError.h"
#include "tool/teskal/core/ZipInflater.h"
#include "tool/teskal/event/FileLoadEvent.h"

namespace {

constexpr uint32_t LOCAL_HEADER = 0x04034B50;
constexpr uint32_t CENTRAL_HEADER = 0x02014B50;
constexpr uint32_t END_OF_DIRECTORY = 0x06054B50;
constexpr uint32_t DESCRIPTOR = 0x08074B50;
constexpr uint32_t FLAG_ENCRYPTED = 0x1;
constexpr uint32_t FLAG_DESCRIPTOR = 0x8;
constexpr uint32_t FLAG_UTF8 = 0x800;
constexpr uint16_t EXTRA_PADDING_ID = 0xDADA;
constexpr int METHOD_STORED = 0;
constexpr int METHOD_DEFLATED = 8;
constexpr size_t MAX_EXPANSION = 1032;      // DEFLATE's best ratio: 258 bytes from two bits
constexpr size_t MAX_RESERVE = size_t(1) << 30;

// Little-endian reads that never go past the end of the buffer.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    size_t position() const { return _pos; }
    size_t left() const { return _bytes.size() - _pos; }
    void seek(size_t pos) {
        if (pos > _bytes.size()) throw ZipError(ZipDecode::READ_PAST_END);
        _pos = pos;
    }

    std::span<const uint8_t> bytes(size_t n) {
        if (n > left()) throw ZipError(ZipDecode::READ_PAST_END);
        auto s = _bytes.subspan(_pos, n);
        _pos += n;
        return s;
    }
    void skip(size_t n) { bytes(n); }
    uint32_t u16() {
        auto b = bytes(2);
        return uint32_t(b[0]) | uint32_t(b[1]) << 8;
    }
    uint32_t u32() {
        auto b = bytes(4);
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }

private:
    std::span<const uint8_t> _bytes;
    size_t _pos = 0;
};

struct CentralSizes {
    uint32_t crc32, compressedSize, size;
};

// Sizes and CRCs of the central directory by the offset of their local header, for entries that write
// theirs after the data. A directory that cannot be read gives what was read of it.
std::map<uint32_t, CentralSizes> centralSizes(std::span<const uint8_t> bytes) {
    std::map<uint32_t, CentralSizes> out;
    constexpr size_t END_RECORD = 22;
    if (bytes.size() < END_RECORD) return out;
    size_t lowest = bytes.size() > END_RECORD + 0xFFFF ? bytes.size() - END_RECORD - 0xFFFF : 0;
    for (size_t at = bytes.size() - END_RECORD + 1; at-- > lowest;) {
        Reader r(bytes);
        r.seek(at);
        if (r.u32() != END_OF_DIRECTORY) continue;
        // A directory that points outside the file is no help; the local headers still are.
        try {
            r.skip(6);
            uint32_t count = r.u16();
            r.skip(4);
            uint32_t start = r.u32();
            r.seek(start);
            for (uint32_t i = 0; i < count && r.left() >= 46; ++i) {
                if (r.u32() != CENTRAL_HEADER) break;
                r.skip(12);
                CentralSizes s{};
                s.crc32 = r.u32();
                s.compressedSize = r.u32();
                s.size = r.u32();
                uint32_t nameLength = r.u16(), extraLength = r.u16(), commentLength = r.u16();
                r.skip(8);
                uint32_t offset = r.u32();
                r.skip(size_t(nameLength) + extraLength + commentLength);
                out.emplace(offset, s);
            }
        } catch (const ZipError&) {
        }
        break;
    }
    return out;
}

}  // namespace

ZipDecode::~ZipDecode() = default;

ZipEntries ZipDecode::walk(std::span<const uint8_t> bytes) {
    ZipEntries entries;
    Reader in(bytes);
    std::map<uint32_t, CentralSizes> central;
    bool centralRead = false;
    for (;;) {
        size_t headerAt = in.position();
        uint32_t signature = in.u32();
        if (signature == CENTRAL_HEADER || signature == END_OF_DIRECTORY) continue;
        if (signature != LOCAL_HEADER) break;

        ZipFile f;
        f._version = in.u16();
        f._flag = in.u16();
        f._compressionMethod = static_cast<int>(in.u16());
        f._dostime = in.u32();
        f._crc32 = in.u32();
        f._compressedSize = in.u32();
        f._size = in.u32();
        f._nameLength = in.u16();
        f._extraLength = in.u16();
        f._encrypted = (f._flag & FLAG_ENCRYPTED) != 0;
        if (f._flag & FLAG_UTF8) f._encoding = "utf-8";

        if (f._nameLength || f._extraLength) {
            auto name = in.bytes(f._nameLength);
            f._name.assign(name.begin(), name.end());
            if (f._extraLength > 4) {
                uint32_t id = in.u16();
                uint32_t dataSize = in.u16();
                // Measured against what is left of the field, so the walk cannot run past it.
                if (dataSize > f._extraLength - 4) throw ZipError(PARSE_EXTRA_TOO_BIG);
                if (dataSize) {
                    auto payload = in.bytes(dataSize);
                    if (!(id == EXTRA_PADDING_ID && dataSize == 4)) f._extra.emplace(payload.begin(), payload.end());
                }
                in.skip(f._extraLength - 4 - dataSize);
            } else {
                in.skip(f._extraLength);
            }
        }

        // Spreadsheet programs write the sizes after the data; the central directory has them too.
        bool descriptor = (f._flag & FLAG_DESCRIPTOR) != 0;
        if (descriptor) {
            if (!centralRead) {
                central = centralSizes(bytes);
                centralRead = true;
            }
            auto it = central.find(static_cast<uint32_t>(headerAt));
            if (it != central.end()) {
                f._crc32 = it->second.crc32;
                f._compressedSize = it->second.compressedSize;
                f._size = it->second.size;
            }
        }

        if (f._compressedSize) {
            auto packed = in.bytes(f._compressedSize);
            if (f._compressionMethod == METHOD_STORED) {
                f._data.assign(packed.begin(), packed.end());
            } else if (f._compressionMethod == METHOD_DEFLATED) {
                // The header's size is only a hint (it is not checked), bounded by what DEFLATE can expand to.
                // With the decoder's margin, a true hint means the part is written once and never moved.
                f._data.reserve(std::min<size_t>(
                    {size_t(f._size) + ZipInflater::OUTPUT_MARGIN, packed.size() * MAX_EXPANSION, MAX_RESERVE}));
                ZipInflater inflater;
                inflater.setInput(packed);
                inflater.inflate(f._data);
            } else {
                throw ZipError(INVALID_METHOD);
            }
        }
        if (descriptor) in.skip(in.u32() == DESCRIPTOR ? 12 : 8);  // 16 or 12 bytes in all
        if (!f._name.empty()) {
            std::string name = f._name;
            entries.insert_or_assign(std::move(name), std::move(f));
        }
    }
    return entries;
}

void ZipDecode::load(const std::string& address) {
    rt::FileRead::Handlers h;
    h.progress = [this](uint64_t loaded, uint64_t total) {
        FileLoadEvent e(FileLoadEvent::PROGRESS, loaded, total);
        dispatchEvent(e);
    };
    h.complete = [this](std::string bytes) { onLoaded(std::move(bytes)); };
    h.error = [this](const std::string& text) {
        _read.reset();
        FileLoadEvent e(FileLoadEvent::IO_ERROR, 0, 0, text);
        dispatchEvent(e);
    };
    _read = rt::FileRead::start(rt::Folder::App, address, std::move(h), this);
}

void ZipDecode::onLoaded(std::string bytes) {
    _read.reset();
    ZipEntries entries;
    try {
        entries = walk({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    } catch (const std::exception& e) {
        rt::traceOutside("", e.what());
        return;
    }
    bytes = std::string();  // the buffer goes as soon as the walk ends
    ZipEvent done(ZipEvent::COMPLETED, std::move(entries));
    dispatchEvent(done);
}
