#pragma once
// The inflater's fuzz check, shared by the libFuzzer target and the corpus replay test: any input gives
// a result or one of the decoder's errors, and whatever zlib accepts decodes to zlib's output. One-way
// on purpose: a one-symbol code of any length is accepted here, where zlib takes only length 1.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "tool/teskal/core/ZipError.h"
#include "tool/teskal/core/ZipInflater.h"

namespace fuzz_check {

// zlib's output, or false when zlib rejects the stream.
inline bool zlibInflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    int rc;
    do {
        size_t had = out.size();
        out.resize(had + 65536);
        z.next_out = out.data() + had;
        z.avail_out = 65536;
        rc = inflate(&z, Z_NO_FLUSH);
        out.resize(had + 65536 - z.avail_out);
    } while (rc == Z_OK);
    inflateEnd(&z);
    return rc == Z_STREAM_END;
}

// Returns false (and says why on stderr) when the decoder disagrees with zlib.
inline bool inflateAgreesWithZlib(const uint8_t* data, size_t size) {
    std::vector<uint8_t> ours;
    bool accepted = true;
    ZipInflater z;
    z.setInput({data, size});
    try {
        z.inflate(ours);
    } catch (const ZipError&) {
        accepted = false;
    }
    std::vector<uint8_t> reference;
    if (!zlibInflate(data, size, reference)) return true;
    if (!accepted) {
        std::fprintf(stderr, "inflate: rejects a stream that zlib accepts\n");
        return false;
    }
    if (ours != reference) {
        std::fprintf(stderr, "inflate: %zu bytes where zlib gives %zu, or different bytes\n", ours.size(),
                     reference.size());
        return false;
    }
    return true;
}

}  // namespace fuzz_check
