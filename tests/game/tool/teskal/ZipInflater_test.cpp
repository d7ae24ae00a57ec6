/*
 * Decodes raw DEFLATE streams and compares the bytes with what was packed, or the error code and
 * message with the expected ones. Valid streams come mostly from zlib; BitWriter builds the ones
 * zlib would not write, such as malformed headers, single-code trees and chosen distances. The
 * inflate and errorOf helpers use a new decoder per stream, while the tests of appending and
 * repeated calls drive one directly. Random input comes from fixed seeds, so a failure can be
 * repeated.
 */
#include "tool/teskal/core/ZipInflater.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "game/tool/teskal/StreamWriters.h"
#include "tool/teskal/core/ZipError.h"

namespace {

using namespace teskal_test;

// For streams that must decode: a nonzero return is recorded as a failure, and a ZipError is not
// caught, so it fails the calling test.
Bytes inflate(const Bytes& in) {
    ZipInflater z;
    z.setInput(in);
    Bytes out;
    EXPECT_EQ(z.inflate(out), 0u);
    return out;
}

// The error code a stream is rejected with, or 0 if it decodes.
int errorOf(const Bytes& in, std::string* message = nullptr) {
    // The message is written only when a ZipError is caught, so a caller's string stays as it was
    // when the stream decodes.
    ZipInflater z;
    z.setInput(in);
    Bytes out;
    try {
        z.inflate(out);
    } catch (const ZipError& e) {
        if (message) *message = e.what();
        return e.code();
    }
    return 0;
}

Bytes randomBytes(size_t n, uint32_t seed) {
    // The standard fixes the output of mt19937 for a given seed, so the same arguments give the
    // same bytes on every platform.
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& c : b) c = static_cast<uint8_t>(rng());
    return b;
}

// Sheet-like text: repeats near and far, so long and overlapping matches occur.
Bytes repetitiveBytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string s;
    while (s.size() < n) {
        int row = static_cast<int>(rng() % 5000);
        s += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) + "\" t=\"s\"><v>" +
             std::to_string(rng() % 300) + "</v></c>";
        // About one row in seven is followed by a run of up to 299 equal letters, which invites
        // matches at distance 1.
        if (rng() % 7 == 0) s.append(rng() % 300, static_cast<char>('a' + rng() % 3));
    }
    // The loop stops after the piece that reaches n, so the text is cut to the exact size, perhaps
    // in the middle of a tag.
    s.resize(n);
    return bytesOf(s);
}

TEST(ZipInflater, MatchesZlibOverLevelsStrategiesAndSizes) {
    const int levels[] = {0, 1, 6, 9};
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE};
    // The sizes sit around limits of the format: 259 is one more than the longest match of 258,
    // 33000 exceeds the 32768-byte window, and 70000 exceeds the 65535 bytes that one stored block
    // can hold.
    const size_t sizes[] = {0, 1, 2, 259, 33000, 70000, 300000};
    std::set<int> blockTypes;
    uint32_t seed = 1;
    for (size_t n : sizes)
        for (int kind = 0; kind < 2; ++kind) {
            Bytes in = kind ? repetitiveBytes(n, seed) : randomBytes(n, seed);
            ++seed;
            for (int level : levels)
                for (int strategy : strategies) {
                    Bytes packed = deflateRaw(in, level, strategy);
                    // The lowest bit of the first byte marks the final block and the next two give
                    // the type: 0x4B shifted right by one ends in the bits 01, a fixed block. Even
                    // empty input packs to at least one byte, so index 0 exists.
                    blockTypes.insert((packed[0] >> 1) & 3);
                    ASSERT_EQ(inflate(packed), in) << "size " << n << " kind " << kind << " level " << level
                                                   << " strategy " << strategy;
                }
        }
    // This proves that the combinations above reached stored, fixed and dynamic blocks, at least
    // as the first block of a stream.
    EXPECT_EQ(blockTypes, (std::set<int>{0, 1, 2}));

    // A few megabytes, and appending after bytes already in the output.
    Bytes big = repetitiveBytes(3'000'000, 99);
    Bytes packed = deflateRaw(big, 6);
    ZipInflater z;
    z.setInput(packed);
    // Output is appended, so these four bytes must stay in front and the decoded data starts at
    // offset 4.
    Bytes out = bytesOf("head");
    z.inflate(out);
    // The size has to be right before the comparison below, which reads as many bytes from out as
    // big holds.
    ASSERT_EQ(out.size(), big.size() + 4);
    EXPECT_TRUE(std::equal(big.begin(), big.end(), out.begin() + 4));
}

TEST(ZipInflater, EachMalformedStreamGivesItsCodeAndMessage) {
    struct Case {
        const char* what;
        Bytes stream;
        int code;
        const char* message;
    };
    std::vector<Case> cases;
    {
        // Code 2 stands for input that ended too early; the negative codes from -1 to -10 stand
        // for data that is wrong in itself.
        cases.push_back({"empty input", {}, 2, "available inflate data did not terminate"});
        // The header promises five bytes and its complement is right, but only one byte follows.
        cases.push_back({"stored block cut short", BitWriter().put(1, 1).put(0, 2).align().put(5, 16).put(~5u, 16).byte('a').bytes(),
                         2, "available inflate data did not terminate"});
        cases.push_back({"block type 3", BitWriter().put(1, 1).put(3, 2).bytes(), -1, "invalid block type (type == 3)"});
        // A length of 5 needs the complement 0xFFFA; here 5 is simply repeated.
        cases.push_back({"stored complement", BitWriter().put(1, 1).put(0, 2).align().put(5, 16).put(5, 16).bytes(), -2,
                         "stored block length did not match one's complement"});
        // The field holds the count less 257, so 30 means 287, one more than the 286 allowed. For
        // distances it holds the count less 1, so 30 means 31 where 30 are allowed.
        cases.push_back({"287 literal/length codes", BitWriter().put(1, 1).put(2, 2).put(30, 5).put(0, 5).put(0, 4).bytes(),
                         -3, "dynamic block code description: too many length or distance codes"});
        cases.push_back({"31 distance codes", BitWriter().put(1, 1).put(2, 2).put(0, 5).put(30, 5).put(0, 4).bytes(), -3,
                         "dynamic block code description: too many length or distance codes"});
    }
    {
        // Code-length code with one code only (16, length 1): incomplete.
        BitWriter w;
        // A count field of 0 means four code-length codes, the fewest possible, and their 3-bit
        // lengths come in the order 16, 17, 18, 0. The blocks below start the same way.
        w.put(1, 1).put(2, 2).put(0, 5).put(0, 5).put(0, 4).put(1, 3).put(0, 3).put(0, 3).put(0, 3);
        cases.push_back({"code-length code incomplete", w.bytes(), -4,
                         "dynamic block code description: code lengths codes incomplete"});
        // Three codes of length 1: over-subscribed.
        BitWriter o;
        // Each code of length 1 takes half of the code space, so three of them need one and a half
        // times what there is.
        o.put(1, 1).put(2, 2).put(0, 5).put(0, 5).put(0, 4).put(1, 3).put(1, 3).put(1, 3).put(0, 3);
        cases.push_back({"code-length code over-subscribed", o.bytes(), -4,
                         "dynamic block code description: code lengths codes incomplete"});
    }
    {
        // Code-length code: 16 and 0, one bit each (0 -> "0", 16 -> "1").
        BitWriter w;
        w.put(1, 1).put(2, 2).put(0, 5).put(0, 5).put(0, 4).put(1, 3).put(0, 3).put(0, 3).put(1, 3);
        // Symbol 16 repeats the length before it, and as the first symbol it has none to repeat.
        w.code(1, 1);
        cases.push_back({"repeat first", w.bytes(), -5, "dynamic block code description: repeat lengths with no first length"});
    }
    {
        // Code-length code: 18 and 0 (0 -> "0", 18 -> "1"); two runs of 138 zeros pass 258 lengths.
        BitWriter w;
        w.put(1, 1).put(2, 2).put(0, 5).put(0, 5).put(0, 4).put(0, 3).put(0, 3).put(1, 3).put(1, 3);
        // Symbol 18 writes 11 zeros plus its 7 extra bits, so 127 gives 138. Two of them make 276,
        // but the header announced only 257 + 1 = 258 lengths.
        w.code(1, 1).put(127, 7).code(1, 1).put(127, 7);
        cases.push_back({"repeat past the end", w.bytes(), -6, "dynamic block code description: repeat more than specified lengths"});
    }
    // Returns the writer and not its bytes, so a caller can go on to add symbols after the header.
    // The two counts in the header come from the sizes of the lists.
    auto dynamicWith = [](std::vector<int> lit, std::vector<int> dist) {
        BitWriter w;
        std::vector<int> all = lit;
        all.insert(all.end(), dist.begin(), dist.end());
        dynamicHeader(w, true, static_cast<int>(lit.size()), static_cast<int>(dist.size()), all);
        return w;
    };
    {
        std::vector<int> lit(257, 0), dist(1, 1);
        // Three codes of one bit each, where only two can exist.
        lit[0] = lit[1] = lit[256] = 1;
        cases.push_back({"literal code over-subscribed", dynamicWith(lit, dist).bytes(), -7,
                         "dynamic block code description: invalid literal/length code lengths"});
        std::vector<int> lit2(257, 0);
        // Two codes of two bits fill only half of the code space. An incomplete code is accepted
        // when it has a single symbol, as a later test shows, but not with two.
        lit2['a'] = lit2[256] = 2;
        cases.push_back({"literal code incomplete with two symbols", dynamicWith(lit2, dist).bytes(), -7,
                         "dynamic block code description: invalid literal/length code lengths"});
    }
    {
        std::vector<int> lit(257, 0);
        // These two one-bit codes form a complete literal code, so the fault can only lie in the
        // distance lengths.
        lit['a'] = lit[256] = 1;
        cases.push_back({"distance code over-subscribed", dynamicWith(lit, {1, 1, 1}).bytes(), -8,
                         "dynamic block code description: invalid distance code lengths"});
        cases.push_back({"distance code incomplete with two symbols", dynamicWith(lit, {2, 2}).bytes(), -8,
                         "dynamic block code description: invalid distance code lengths"});
    }
    {
        BitWriter w;
        w.put(1, 1).put(1, 2);
        // The fixed code has a bit pattern for 286, 0xC6 in eight bits, but no length belongs to
        // it, so the symbol decodes and must then be refused.
        fixedLiteral(w, 286);
        cases.push_back({"fixed length symbol 286", w.bytes(), -9,
                         "invalid literal/length or distance code in fixed or dynamic block"});
        BitWriter d;
        d.put(1, 1).put(1, 2);
        fixedLiteral(d, 'a');
        fixedLiteral(d, 257);
        // All 32 five-bit patterns exist in the fixed distance code, but 30 and 31 stand for no
        // distance. The zeros bring the bits to 15, the longest code DEFLATE allows, so the stream
        // does not end early.
        d.code(30, 5).put(0, 10);
        cases.push_back({"fixed distance symbol 30", d.bytes(), -9,
                         "invalid literal/length or distance code in fixed or dynamic block"});
        // A single-code distance tree: code "0" exists, "1" does not.
        std::vector<int> lit(258, 0);
        lit['a'] = 1;
        // Lengths 1, 2 and 2 fill the code space exactly. The canonical codes are 0 for 'a', 10
        // for 256 and 11 for 257.
        lit[256] = lit[257] = 2;
        BitWriter s = dynamicWith(lit, {1});
        auto codes = canonicalCodes(lit);
        // The decoder looks at all fifteen bits before it gives up on a sequence.
        s.code(codes['a'], 1).code(codes[257], 2).code(1, 1).put(0, 14);
        cases.push_back({"no such code in an incomplete code", s.bytes(), -9,
                         "invalid literal/length or distance code in fixed or dynamic block"});
    }
    {
        BitWriter w;
        w.put(1, 1).put(1, 2);
        fixedLiteral(w, 'a');
        fixedLiteral(w, 257);
        // Distance code 1 means distance 2, but only the single 'a' has been written.
        w.code(1, 5);  // distance 2, one byte written
        fixedLiteral(w, 256);
        cases.push_back({"distance too far", w.bytes(), -10, "distance is too far back in fixed or dynamic block"});
    }
    // A stream that is wrongly accepted gives code 0 and leaves the message empty, so both
    // expectations fail and name the case.
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(errorOf(c.stream, &message), c.code) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
    }
}

TEST(ZipInflater, EveryTruncationOfAValidStreamIsReportedAsSuch) {
    Bytes text = repetitiveBytes(3000, 5);
    // Dynamic, fixed and stored, one after another, ending with a final block.
    Bytes streams[] = {deflateRaw(text, 6), deflateRaw(text, 6, Z_FIXED), deflateRaw(text, 0)};
    for (const Bytes& full : streams) {
        // The whole stream has to decode first; otherwise an error for a shortened one would prove
        // nothing.
        ASSERT_EQ(inflate(full), text);
        // The cuts run from no bytes at all to all but the last. Even that last byte is needed, as
        // it holds either data or part of the end-of-block code, so each cut must give code 2 and
        // not an error about bad data.
        for (size_t cut = 0; cut < full.size(); ++cut) {
            Bytes part(full.begin(), full.begin() + static_cast<long>(cut));
            ASSERT_EQ(errorOf(part), 2) << "cut at " << cut << " of " << full.size();
        }
    }
}

TEST(ZipInflater, EdgeCases) {
    // One stored final block of length 0.
    EXPECT_EQ(inflate(BitWriter().put(1, 1).put(0, 2).align().put(0, 16).put(0xFFFF, 16).bytes()), Bytes{});

    // Distance 1, length 258: 258 copies of the last byte.
    BitWriter w;
    w.put(1, 1).put(1, 2);
    fixedLiteral(w, 'x');
    // Symbol 285 is length 258 without extra bits. With the literal before it the output is 259
    // bytes.
    fixedLiteral(w, 285);
    w.code(0, 5);
    fixedLiteral(w, 256);
    EXPECT_EQ(inflate(w.bytes()), Bytes(259, 'x'));

    // Overlapping copies of every short distance repeat the recent bytes.
    for (int dist = 2; dist <= 9; ++dist) {
        BitWriter o;
        o.put(1, 1).put(1, 2);
        Bytes expect;
        for (int i = 0; i < dist; ++i) {
            fixedLiteral(o, 'a' + i);
            expect.push_back(static_cast<uint8_t>('a' + i));
        }
        fixedLiteral(o, 284);  // length 227 + 5 extra bits
        // The extra bits add 30 to the base of 227, a match of 257 bytes, far longer than its
        // distance.
        o.put(30, 5);
        // Distance codes 0 to 3 stand for 1 to 4 directly. Code 4 covers 5 and 6 and code 5 covers
        // 7 and 8, with one extra bit each; code 6 starts at 9 and has two. Distance 8 is
        // therefore code 5 with the extra bit set.
        if (dist <= 4) o.code(dist - 1, 5);
        else if (dist <= 6) o.code(4, 5).put(dist - 5, 1);
        else if (dist <= 8) o.code(5, 5).put(dist - 7, 1);
        else o.code(6, 5).put(dist - 9, 2);
        fixedLiteral(o, 256);
        // The expected bytes are built one at a time, since a copy may read bytes that it has just
        // written: distance 2 after "ab" goes on as "abab".
        for (int i = 0; i < 257; ++i) expect.push_back(expect[expect.size() - dist]);
        EXPECT_EQ(inflate(o.bytes()), expect) << "distance " << dist;
    }

    // Bytes after the final block are ignored, and a second call decodes from the start again.
    Bytes packed = deflateRaw(bytesOf("hello hello hello"), 9);
    // These bytes lie after the final block and must not be taken for another one.
    packed.insert(packed.end(), {0xFF, 0x07, 0x00});
    ZipInflater z;
    z.setInput(packed);
    Bytes out;
    z.inflate(out);
    // No new input is set, yet the same 17 bytes are decoded again and appended, 34 in all.
    z.inflate(out);
    EXPECT_EQ(out, bytesOf("hello hello hellohello hello hello"));
}

TEST(ZipInflater, SingleCodeTreesOfAnyLengthDecode) {
    // A distance code with one symbol is incomplete at each of these lengths, up to the maximum of
    // 15, and must still be accepted. Its only code is all zeros.
    for (int distLength : {1, 5, 15}) {
        std::vector<int> lit(258, 0);
        lit['a'] = 1;
        lit[256] = lit[257] = 2;
        std::vector<int> all = lit;
        all.push_back(distLength);
        BitWriter w;
        dynamicHeader(w, true, 258, 1, all);
        auto codes = canonicalCodes(lit);
        // One 'a', then length 3 at distance 1, then the end of the block: 1 + 3 gives "aaaa".
        w.code(codes['a'], 1).code(codes[257], 2).code(0, distLength).code(codes[256], 2);
        EXPECT_EQ(inflate(w.bytes()), bytesOf("aaaa")) << "distance code length " << distLength;
    }
    // A literal/length code of one symbol (the end of the block) is accepted too.
    std::vector<int> lit(257, 0);
    // The end-of-block symbol is alone with three bits, so its code is 000.
    lit[256] = 3;
    // This is the one distance length, and 0 means that no distance code exists, which is fine for
    // a block without matches.
    lit.push_back(0);
    BitWriter w;
    dynamicHeader(w, true, 257, 1, lit);
    w.code(0, 3);
    EXPECT_EQ(inflate(w.bytes()), Bytes{});
}

}  // namespace
