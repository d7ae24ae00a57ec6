#pragma once
// Raw DEFLATE (RFC 1951: no zlib or gzip wrapper, no preset dictionary) for one archive entry.
// Used only inside the workbook reader.
//
// Errors (raised as ZipError; nothing is appended after the fault):
//    2  "available inflate data did not terminate"  (the input ends before the final block does)
//   -1  "invalid block type (type == 3)"
//   -2  "stored block length did not match one's complement"
//   -3  "dynamic block code description: too many length or distance codes"
//   -4  "dynamic block code description: code lengths codes incomplete"
//   -5  "dynamic block code description: repeat lengths with no first length"
//   -6  "dynamic block code description: repeat more than specified lengths"
//   -7  "dynamic block code description: invalid literal/length code lengths"
//   -8  "dynamic block code description: invalid distance code lengths"
//   -9  "invalid literal/length or distance code in fixed or dynamic block"
//  -10  "distance is too far back in fixed or dynamic block"
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class ZipInflater {
public:
    static constexpr int ERR_TRUNCATED = 2;
    static constexpr int ERR_BLOCK_TYPE = -1;
    static constexpr int ERR_STORED_LENGTH = -2;
    static constexpr int ERR_TOO_MANY_CODES = -3;
    static constexpr int ERR_CODE_LENGTHS_INCOMPLETE = -4;
    static constexpr int ERR_REPEAT_NO_FIRST = -5;
    static constexpr int ERR_REPEAT_TOO_MANY = -6;
    static constexpr int ERR_LITERAL_LENGTHS = -7;
    static constexpr int ERR_DISTANCE_LENGTHS = -8;
    static constexpr int ERR_INVALID_CODE = -9;
    static constexpr int ERR_DISTANCE_TOO_FAR = -10;

    static constexpr int MAX_BITS = 15;
    static constexpr int MAX_LITERAL_CODES = 286;
    static constexpr int MAX_DISTANCE_CODES = 30;
    static constexpr int FIXED_LITERAL_CODES = 288;

    // Room the decoder keeps free past what it has written (a longest match and the overrun of a wide
    // copy). A caller that knows the output's size reserves this much more, so the reservation is
    // never outgrown and the output never moves.
    static constexpr size_t OUTPUT_MARGIN = 258 + 16;

    // The whole compressed stream. The bytes are not copied: they must outlive inflate().
    void setInput(std::span<const uint8_t> input);

    // Decodes from the start of the input, appending to output, until the final block ends. Capacity
    // reserved in output beforehand is used first.
    // Returns 0; a malformed stream raises ZipError (see the table above). Bytes after the final
    // block are ignored. Back-references reach only into what this call appended.
    uint32_t inflate(std::vector<uint8_t>& output);

    // A canonical code: how many codes of each length, and the symbols in code order. limit and offset
    // are derived from the counts so that each step of the bit-by-bit decode is one compare.
    struct Huffman {
        uint16_t count[MAX_BITS + 1];
        uint16_t symbol[FIXED_LITERAL_CODES];
        int32_t limit[MAX_BITS + 1];   // first code of the length + its count
        int32_t offset[MAX_BITS + 1];  // index of the first symbol of the length - its first code
    };
    // Builds h from lengths; returns < 0 if over-subscribed, 0 if complete, > 0 if incomplete.
    static int buildCode(Huffman& h, const uint16_t* lengths, int n);

private:
    void stored();
    void fixed();
    void dynamic();
    void codes(const Huffman& lengthCode, const Huffman& distanceCode);

    void refill();
    uint32_t bits(int n);
    int decodeSlow(const Huffman& h);
    void reserve(size_t more);
    [[noreturn]] void fail(int code) const;

    std::span<const uint8_t> _input;
    size_t _pos = 0;           // next input byte to enter the bit buffer
    uint64_t _bitBuffer = 0;   // bits not yet used, least significant first
    int _bitCount = 0;         // bits in _bitBuffer, the pad included
    int _padBits = 0;          // zero bits added past the end of the input, at the top of the buffer

    std::vector<uint8_t>* _output = nullptr;
    size_t _outStart = 0;  // where this call began appending
    size_t _outPos = 0;    // bytes of *_output in use; beyond it, reserved room
};

