// Inflates the deflated parts of a large and a config-sized workbook with ZipInflater, zlib and
// libdeflate, and prints MB/s of output for each and the ratios over all streams together.
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

#include "bench/support/WorkbookParts.h"
#include "tool/teskal/core/ZipInflater.h"

namespace {

using Bytes = std::vector<uint8_t>;

// packed is raw deflate data and size the length before packing, which sizes the output buffers
// and serves as the expected result.
struct Stream {
    std::string name;
    Bytes packed;
    size_t size;
};

Bytes deflateRaw(const std::string& in) {
    z_stream z{};
    // Negative window bits ask for raw deflate with a 32 KB window and no zlib header or trailer,
    // the form zip entries hold.
    deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // With room for the worst case, a single Z_FINISH call can reach the end of the stream.
    Bytes out(deflateBound(&z, in.size()));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
    // Trims the worst-case buffer to the bytes written; total_out is read before deflateEnd
    // releases the stream.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The output starts empty and ZipInflater isn't told the final size, while the two library
// decoders below get a buffer of exactly that size.
size_t ours(const Stream& s) {
    ZipInflater z;
    z.setInput(s.packed);
    Bytes out;
    z.inflate(out);
    return out.size();
}

// Sets up and tears down the inflate state for each stream, so that cost is part of the zlib
// figure and weighs most on small parts.
size_t zlib(const Stream& s) {
    Bytes out(s.size);
    z_stream z{};
    inflateInit2(&z, -15);
    z.next_in = const_cast<Bytef*>(s.packed.data());
    z.avail_in = static_cast<uInt>(s.packed.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // The buffer holds the whole output, so anything but the end of the stream counts as a
    // failure.
    if (inflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("zlib inflate");
    size_t n = z.total_out;
    inflateEnd(&z);
    return n;
}

size_t libdeflate(const Stream& s) {
    // Made on the first call and kept for the whole process, so its allocation falls in the check
    // that main runs before timing.
    static libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    Bytes out(s.size);
    size_t n = 0;
    // Passing &n lets a stream that unpacks short still succeed and report its length, so the
    // caller has to compare the count with s.size.
    if (libdeflate_deflate_decompress(d, s.packed.data(), s.packed.size(), out.data(), out.size(), &n) !=
        LIBDEFLATE_SUCCESS)
        throw std::runtime_error("libdeflate");
    return n;
}

// Best of several runs, in seconds.
double timeOf(const std::vector<Stream>& streams, size_t (*fn)(const Stream&), int runs) {
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        size_t total = 0;
        for (const Stream& s : streams) total += fn(s);
        double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Using the sum keeps the decoding from being dropped as unused work, and a pass that
        // produced nothing can't pass for a fast one.
        if (total == 0 && !streams.empty()) throw std::runtime_error("no output");
        best = std::min(best, t);
    }
    return best;
}

std::vector<Stream> streamsOf(const bench_support::Parts& parts) {
    std::vector<Stream> streams;
    for (const auto& [name, xml] : parts) streams.push_back({name, deflateRaw(xml), xml.size()});
    return streams;
}

}  // namespace

int main() {
    std::vector<Stream> large = streamsOf(bench_support::largeWorkbook());
    std::vector<Stream> small = streamsOf(bench_support::configSizedWorkbook());
    // Every decoder must give every stream back whole before it is timed.
    for (const auto* set : {&large, &small})
        for (const Stream& s : *set)
            if (ours(s) != s.size || zlib(s) != s.size || libdeflate(s) != s.size) {
                std::fprintf(stderr, "inflate: %s decoded wrong\n", s.name.c_str());
                return 1;
            }

    double totalOurs = 0, totalZlib = 0, totalLibdeflate = 0;
    struct Set {
        const char* label;
        const std::vector<Stream>* streams;
        int runs;
    };
    // One pass over the small set is short, so it gets more tries at an undisturbed run.
    for (const Set& set : {Set{"large", &large, 5}, Set{"small", &small, 200}}) {
        size_t bytes = 0;
        for (const Stream& s : *set.streams) bytes += s.size;
        // Megabytes here are millions of unpacked bytes, not of packed input.
        double mb = static_cast<double>(bytes) / 1e6;
        double tOurs = timeOf(*set.streams, ours, set.runs);
        double tZlib = timeOf(*set.streams, zlib, set.runs);
        double tLib = timeOf(*set.streams, libdeflate, set.runs);
        std::printf("inflate_%s_mb: %.2f\n", set.label, mb);
        std::printf("inflate_%s_mbps: %.1f\n", set.label, mb / tOurs);
        std::printf("zlib_%s_mbps: %.1f\n", set.label, mb / tZlib);
        std::printf("libdeflate_%s_mbps: %.1f\n", set.label, mb / tLib);
        totalOurs += tOurs;
        totalZlib += tZlib;
        totalLibdeflate += tLib;
    }
    // Divides summed times rather than averaging the two speed ratios, so the slower set weighs
    // more: 20 + 1 ms against 10 + 1 ms gives 1.91. Above 1 means ZipInflater was faster.
    std::printf("inflate_vs_zlib: %.2f\n", totalZlib / totalOurs);
    std::printf("inflate_vs_libdeflate: %.2f\n", totalLibdeflate / totalOurs);
    return 0;
}
