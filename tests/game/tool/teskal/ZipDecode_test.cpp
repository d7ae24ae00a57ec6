/*
 * Walks ZIP archives built in memory and checks the entries that come back, or the message of the
 * ZipError that is thrown. ZipWriter makes the well-formed archives; faults are made by
 * overwriting bytes of the local header at fixed offsets, by cutting the archive short or by
 * giving an extra field as raw bytes. The walk goes from one local header to the next, so a wrong
 * length in one entry shows up in the entries after it. The last test changes the process's time
 * zone.
 */
#include "tool/teskal/core/ZipDecode.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/tool/teskal/StreamWriters.h"
#include "tool/teskal/core/ZipError.h"

namespace {

using namespace teskal_test;

// The message a malformed archive is rejected with, or "" when it walks.
std::string faultOf(const Bytes& archive) {
    // Only ZipError is turned into a message; another exception leaves this function and fails the
    // test that called it.
    try {
        ZipDecode::walk(archive);
    } catch (const ZipError& e) {
        return e.what();
    }
    return "";
}

// An extra record is an id and a payload length, two bytes each and low byte first, then the
// payload. Id 0x5455 with five bytes of payload starts 55 54 05 00 and takes nine bytes in all.
Bytes extraRecord(uint16_t id, const Bytes& payload) {
    Bytes r = {uint8_t(id), uint8_t(id >> 8), uint8_t(payload.size()), uint8_t(payload.size() >> 8)};
    r.insert(r.end(), payload.begin(), payload.end());
    return r;
}

TEST(ZipDecode, WalksTheLocalHeadersToTheCentralDirectory) {
    Bytes big(5000);
    // The text has 11 characters, so the index runs from 0 to 10 and never picks up the
    // terminating zero.
    for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t("sheet data "[i % 11]);
    ZipWriter::Options stored;
    stored.method = 0;
    ZipWriter::Options utf8;
    utf8.flag = 0x801;  // UTF-8 name, encrypted bit
    Bytes archive = ZipWriter()
                        .add("xl/deflated.xml", big)
                        .add("xl/stored.xml", bytesOf("plain"), stored)
                        .add("empty.txt", Bytes{})
                        .add("海/名字.xml", bytesOf("名"), utf8)
                        .add("dup.xml", bytesOf("first"))
                        .add("dup.xml", bytesOf("second"))
                        .add("", bytesOf("no name, not filed"))
                        .bytes();
    ZipEntries e = ZipDecode::walk(archive);
    // Seven entries go in and five come out: the second "dup.xml" replaces the first, and the
    // entry with an empty name is left out.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e.at("xl/deflated.xml").data(), big);
    EXPECT_EQ(e.at("xl/deflated.xml").compressionMethod(), 8);
    EXPECT_EQ(e.at("xl/deflated.xml").size(), 5000u);
    EXPECT_LT(e.at("xl/deflated.xml").compressedSize(), 5000u);
    EXPECT_EQ(e.at("xl/deflated.xml").crc32(), crc32(0, big.data(), static_cast<uInt>(big.size())));
    EXPECT_EQ(e.at("xl/stored.xml").data(), bytesOf("plain"));
    EXPECT_EQ(e.at("xl/stored.xml").compressionMethod(), 0);
    EXPECT_EQ(e.at("empty.txt").data(), Bytes{});
    EXPECT_EQ(e.at("dup.xml").data(), bytesOf("second"));
    const ZipFile& named = e.at("海/名字.xml");
    EXPECT_EQ(named.encoding(), "utf-8");
    EXPECT_TRUE(named.encrypted());  // only recorded
    EXPECT_EQ(named.data(), bytesOf("名"));
    EXPECT_EQ(named.version(), 20u);
    EXPECT_EQ(e.at("xl/stored.xml").encoding(), "");
    // An entry without an extra field has no value here, which is not the same as an empty one.
    EXPECT_FALSE(e.at("xl/stored.xml").extra().has_value());
    EXPECT_FALSE(e.at("xl/stored.xml").comment().has_value());

    // The declared size is not checked: too small or too large, the data is what the stream holds.
    for (uint32_t declared : {1u, 0x00FFFFFFu}) {
        Bytes lying = ZipWriter().add("a.xml", big).bytes();
        // Offset 22 of the first local header is the uncompressed size, after 4 bytes of
        // signature, 2 each of version, flags and method, 4 of time and date, 4 of CRC and 4 of
        // compressed size. It is stored low byte first, so 0x00FFFFFF becomes FF FF FF 00. The
        // central directory keeps the true size.
        for (int i = 0; i < 4; ++i) lying[22 + i] = uint8_t(declared >> (8 * i));
        EXPECT_EQ(ZipDecode::walk(lying).at("a.xml").data(), big) << declared;
    }

    // No entries: the walk ends at the end record.
    EXPECT_TRUE(ZipDecode::walk(ZipWriter().bytes()).empty());
}

TEST(ZipDecode, ExtraFieldsArePassedOverWhole) {
    struct Case {
        const char* what;
        Bytes extra;
        // No value means that the entry must report no extra field at all.
        std::optional<Bytes> expect;
    };
    // Nine bytes for the first record and seven for the second make a field of 16; only the first
    // payload is reported, but all 16 bytes have to be passed over.
    Bytes two = extraRecord(0x5455, {1, 2, 3, 4, 5});
    Bytes second = extraRecord(0x7875, {9, 9, 9});
    two.insert(two.end(), second.begin(), second.end());
    Case cases[] = {
        {"several records: the first one's payload", two, Bytes{1, 2, 3, 4, 5}},
        {"0xDADA padding of 4 is dropped", extraRecord(0xDADA, {0, 0, 0, 0}), std::nullopt},
        {"0xDADA of another size is kept", extraRecord(0xDADA, {7, 7}), Bytes{7, 7}},
        {"an empty first record", extraRecord(0x0001, {}), std::nullopt},
        {"1 to 4 bytes are skipped whole", Bytes{1, 2, 3}, std::nullopt},
        {"exactly 4 bytes are skipped whole", Bytes{0x55, 0x54, 9, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        ZipWriter::Options o;
        o.extra = c.extra;
        // The data of "a.xml" follows the extra field directly and "b" follows that data, so
        // passing over too few or too many bytes spoils the content or loses the second entry.
        ZipEntries e = ZipDecode::walk(ZipWriter().add("a.xml", bytesOf("after the field"), o).add("b", "next").bytes());
        ASSERT_EQ(e.size(), 2u) << c.what;
        EXPECT_EQ(e.at("a.xml").data(), bytesOf("after the field")) << c.what;
        EXPECT_EQ(e.at("a.xml").extra(), c.expect) << c.what;
    }
}

TEST(ZipDecode, EntriesWithTheirSizesAfterTheData) {
    // The local header holds zeros for the CRC and both sizes here, so the end of the data has to
    // be found without them. The signature before the descriptor is optional, and both forms must
    // lead to the next entry.
    for (bool signature : {true, false}) {
        ZipWriter::Options o;
        o.descriptor = true;
        o.descriptorSignature = signature;
        ZipWriter::Options s = o;
        // Deflated data marks its own end, but stored data does not, so this entry is the harder
        // one to delimit.
        s.method = 0;
        Bytes archive = ZipWriter()
                            .add("xl/workbook.xml", bytesOf("<workbook/>"), o)
                            .add("stored.txt", bytesOf("kept as it is"), s)
                            .add("empty.txt", Bytes{}, o)
                            .add("last.xml", bytesOf("<last/>"), o)
                            .bytes();
        ZipEntries e = ZipDecode::walk(archive);
        ASSERT_EQ(e.size(), 4u) << "signature " << signature;
        EXPECT_EQ(e.at("xl/workbook.xml").data(), bytesOf("<workbook/>"));
        EXPECT_EQ(e.at("stored.txt").data(), bytesOf("kept as it is"));
        EXPECT_EQ(e.at("last.xml").data(), bytesOf("<last/>"));
        // The local header says 0 for both the size and the CRC, so these values show that the
        // real ones were filled in.
        EXPECT_EQ(e.at("last.xml").size(), 7u);
        EXPECT_EQ(e.at("last.xml").crc32(), crc32(0, (const Bytef*)"<last/>", 7));
    }
}

TEST(ZipDecode, MalformedArchivesGiveTheirFault) {
    const std::string pastEnd = ZipDecode::READ_PAST_END;
    Bytes good = ZipWriter().add("a.xml", bytesOf(std::string(300, 'a'))).add("b.xml", "bee").bytes();
    // Even when the last entry is complete, the walk needs something after it; running out of
    // bytes there is a fault.
    Bytes noDirectory = ZipWriter().add("a.xml", "aaa").withoutDirectory();

    ZipWriter::Options method12;
    method12.method = 12;
    ZipWriter::Options method12Empty = method12;

    // An extra field whose first record claims more than the field holds after its own header:
    // 8 bytes of field, a record of 6 (passes a check against the whole field, not against what is left).
    ZipWriter::Options tooBig;
    tooBig.extra = {0x55, 0x54, 6, 0, 1, 2, 3, 4};
    ZipWriter::Options wayTooBig;
    // This record claims 65535 bytes, more than the whole field of 8, while the one above only
    // exceeds the 4 bytes left after its header.
    wayTooBig.extra = {0x55, 0x54, 0xFF, 0xFF, 1, 2, 3, 4};

    ZipWriter::Options stored;
    stored.method = 0;
    Bytes badDeflate = ZipWriter().add("a.xml", bytesOf("aaaaa"), stored).bytes();
    // Offset 8 is the method in the local header. The first data byte, 0x61, has its lowest bit
    // set and the next two clear, which is a final stored block. The other four bytes then read as
    // length 0x6161 and complement 0x6161, where 0x9E9E would be needed.
    badDeflate[8] = 8;  // claims deflated: a stored block whose length and complement disagree

    Bytes sizeTooBig = good;
    // Offset 18 is the compressed size, low byte first. Its top byte stays 0, so the entry now
    // claims 16777215 bytes.
    sizeTooBig[18] = 0xFF;  // compressed size far past the end
    sizeTooBig[19] = 0xFF;
    sizeTooBig[20] = 0xFF;

    struct Case {
        const char* what;
        Bytes archive;
        std::string fault;
    };
    // The two cut lengths follow from the layout: a local header has 30 fixed bytes, so 20 ends
    // inside it; with the five-byte name the data starts at 35, so 40 leaves five bytes of it.
    Case cases[] = {
        {"empty file", {}, pastEnd},
        {"no central directory after the last entry", noDirectory, pastEnd},
        {"ends inside a local header", Bytes(good.begin(), good.begin() + 20), pastEnd},
        {"ends inside the data", Bytes(good.begin(), good.begin() + 40), pastEnd},
        {"compressed size past the end", sizeTooBig, pastEnd},
        {"unknown method", ZipWriter().add("a.xml", bytesOf("data"), method12).bytes(), ZipDecode::INVALID_METHOD},
        {"extra record longer than the rest of the field", ZipWriter().add("a", bytesOf("x"), tooBig).bytes(),
         ZipDecode::PARSE_EXTRA_TOO_BIG},
        {"extra record longer than the field", ZipWriter().add("a", bytesOf("x"), wayTooBig).bytes(),
         ZipDecode::PARSE_EXTRA_TOO_BIG},
        {"deflate data that is none", badDeflate, "stored block length did not match one's complement"},
    };
    for (const Case& c : cases) EXPECT_EQ(faultOf(c.archive), c.fault) << c.what;

    // An unknown method on an entry without data reads nothing, so it is no fault.
    EXPECT_EQ(faultOf(ZipWriter().add("a.xml", Bytes{}, method12Empty).bytes()), "");
    // Anything that is not a signature ends the walk normally.
    EXPECT_TRUE(ZipDecode::walk(bytesOf("not a zip file at all")).empty());
    // Every prefix either walks or gives a fault: never more.
    for (size_t cut = 0; cut < good.size(); ++cut) faultOf(Bytes(good.begin(), good.begin() + long(cut)));
}

TEST(ZipDecode, DatesAreLocalMsDosTimes) {
    // MS-DOS times carry no zone and are read as local time, so the zone is fixed before the first
    // conversion; tzset makes the C library take it up. It stays set for later tests in this
    // process.
    setenv("TZ", "UTC", 1);
    tzset();
    ZipEntries e = ZipDecode::walk(ZipWriter().add("a", "x").bytes());
    ZipFile& f = e.at("a");
    // The writer's date word 0x5A8C splits into 45 years after 1980, month 4 and day 12; its time
    // word is 0.
    EXPECT_EQ(f.date(), std::time_t(1744416000));  // 2025-04-12 00:00:00
    // Seconds are stored halved: 27 becomes 13 and reads back as 26, one second less than was set.
    f.setDate(std::time_t(1700000007));            // 2023-11-14 22:13:27, kept to two seconds
    EXPECT_EQ(f.date(), std::time_t(1700000006));
    EXPECT_NE(f.toString().find(" crc32=8CDC1683 "), std::string::npos) << f.toString();
    EXPECT_NE(f.toString().find("date=2023-11-14 22:13:26"), std::string::npos) << f.toString();
}

}  // namespace
