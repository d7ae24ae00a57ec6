// Reads a config-sized workbook (8 sheets, some 650 rows) and a large one (160,000 rows) into the sheet
// list, and prints the best time of several runs of each in milliseconds; also the game's own workbook
// when the build has made it. The large read is also timed in its two halves, the archive walk (mostly
// inflating) and the parsing of the parts into cells, to show where its time goes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "bench/support/WorkbookParts.h"
#include "game/tool/teskal/StreamWriters.h"
#include "tool/teskal/core/ExcelParser.h"
#include "tool/teskal/core/ZipDecode.h"

namespace {

std::vector<uint8_t> archiveOf(const bench_support::Parts& parts) {
    teskal_test::ZipWriter w;
    for (const auto& [name, xml] : parts) w.add(name, xml);
    return w.bytes();
}

double bestMs(const std::vector<uint8_t>& book, int runs, size_t& rows) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        ExcelReadResult r = ExcelParser::read(book);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!r.ok) {
            std::fprintf(stderr, "xlsx: %s\n", r.error.c_str());
            std::exit(1);
        }
        rows = 0;
        for (const ExcelSheet& s : r.sheets) rows += s.worksheet.size();
        best = std::min(best, ms);
    }
    return best;
}

struct Halves {
    double walkMs = 1e30, parseMs = 1e30;
};

Halves bestHalves(const std::vector<uint8_t>& book, int runs) {
    Halves best;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        ZipEntries entries = ZipDecode::walk(book);
        auto t1 = std::chrono::steady_clock::now();
        ExcelSheets sheets = ExcelParser::parse(entries);
        auto t2 = std::chrono::steady_clock::now();
        best.walkMs = std::min(best.walkMs, std::chrono::duration<double, std::milli>(t1 - t0).count());
        best.parseMs = std::min(best.parseMs, std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    return best;
}

}  // namespace

int main() {
    std::vector<uint8_t> small = archiveOf(bench_support::configSizedWorkbook());
    std::vector<uint8_t> large = archiveOf(bench_support::largeWorkbook());
    size_t smallRows = 0, largeRows = 0;
    double smallMs = bestMs(small, 50, smallRows);
    double largeMs = bestMs(large, 5, largeRows);
    std::printf("read_small_rows: %zu\n", smallRows);
    std::printf("read_small_kb: %.1f\n", static_cast<double>(small.size()) / 1024);
    std::printf("read_small_ms: %.2f\n", smallMs);
    std::printf("read_large_rows: %zu\n", largeRows);
    std::printf("read_large_mb: %.1f\n", static_cast<double>(large.size()) / 1e6);
    std::printf("read_large_ms: %.1f\n", largeMs);
    Halves halves = bestHalves(large, 3);
    std::printf("read_large_walk_ms: %.1f\n", halves.walkMs);
    std::printf("read_large_parse_ms: %.1f\n", halves.parseMs);
    std::ifstream game(KP_APP_DIR "/data/kelpavor.xlsx", std::ios::binary);
    if (game) {
        std::vector<uint8_t> book((std::istreambuf_iterator<char>(game)), {});
        size_t rows = 0;
        double ms = bestMs(book, 50, rows);
        std::printf("read_game_workbook_rows: %zu\n", rows);
        std::printf("read_game_workbook_ms: %.2f\n", ms);
    }
    return 0;
}
