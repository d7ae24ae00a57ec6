// Replays the committed fuzz corpora with the fuzz targets' own checks, so CI covers them without clang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fuzz/InflateCheck.h"
#include "fuzz/WorkbookCheck.h"
#include "runtime/core/Log.h"

namespace {

namespace fs = std::filesystem;

// Paths come from the KP_SOURCE_DIR macro, so the result does not depend on the working directory.
// The listing is not recursive.
std::vector<fs::path> corpus(const std::string& target) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(KP_SOURCE_DIR) / "fuzz/corpus" / target))
        if (e.is_regular_file()) files.push_back(e.path());
    // directory_iterator gives no fixed order; sorting makes failures come out in the same order
    // on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(FuzzReplay, EveryCorpusFileThroughTheDecoderAndTheReader) {
    size_t files = 0;
    for (const char* target : {"inflate", "workbook"})
        for (const fs::path& p : corpus(target)) {
            // Each file goes through both checks, whichever corpus it came from.
            std::vector<uint8_t> b = bytesOf(p);
            EXPECT_TRUE(fuzz_check::inflateAgreesWithZlib(b.data(), b.size())) << p;
            EXPECT_TRUE(fuzz_check::workbookReadsOrFails(b.data(), b.size())) << p;
            ++files;
        }
    // With empty directories the loops would check nothing and still pass.
    EXPECT_GT(files, 0u);
}

}  // namespace
