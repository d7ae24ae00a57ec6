#include "tool/teskal/core/ZipInflater.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "tool/teskal/core/ZipError.h"

// Format notes.
// - Bits are taken least significant first, but Huffman codes are packed starting with their most
//   significant bit, so a code is assembled one bit at a time from the top; extra bits and header
//   fields are plain little-endian numbers.
// - A canonical code is fully given by its count of codes per length: the codes of one length are
//   consecutive numbers, so a code of length n is found by comparing with the first code of length n.
// - A stored block's length is followed by its one's complement, a cheap check that the header is real.
// - Incomplete codes are legal in one case only: a code with a single symbol (whatever its length),
//   which could not be complete. Any other incomplete code is rejected when the block header is read.
// - A match may overlap what it writes (distance < length): it repeats the recent bytes, so copies
//   must behave as if done one byte at a time.
//
// Speed: the bit buffer is a 64-bit register refilled a word at a time, so one symbol with its extra
// bits and its distance never needs a refill in between; the output is reserved ahead so the symbol
// loop writes through a plain pointer; and matches far enough back are copied in 8-byte steps.

namespace {

const char* message(int code) {
    switch (code) {
        case ZipInflater::ERR_TRUNCATED: return "available inflate data did not terminate";
        case ZipInflater::ERR_BLOCK_TYPE: return "invalid block type (type == 3)";
        case ZipInflater::ERR_STORED_LENGTH: return "stored block length did not match one's complement";
        case ZipInflater::ERR_TOO_MANY_CODES:
            return "dynamic block code description: too many length or distance codes";
        case ZipInflater::ERR_CODE_LENGTHS_INCOMPLETE:
            return "dynamic block code description: code lengths codes incomplete";
        case ZipInflater::ERR_REPEAT_NO_FIRST:
            return "dynamic block code description: repeat lengths with no first length";
        case ZipInflater::ERR_REPEAT_TOO_MANY:
            return "dynamic block code description: repeat more than specified lengths";
        case ZipInflater::ERR_LITERAL_LENGTHS:
            return "dynamic block code description: invalid literal/length code lengths";
        case ZipInflater::ERR_DISTANCE_LENGTHS: return "dynamic block code description: invalid distance code lengths";
        case ZipInflater::ERR_INVALID_CODE: return "invalid literal/length or distance code in fixed or dynamic block";
        case ZipInflater::ERR_DISTANCE_TOO_FAR: return "distance is too far back in fixed or dynamic block";
    }
    return "inflate error";
}

constexpr uint16_t LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t DISTANCE_BASE[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t DISTANCE_EXTRA[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t CODE_LENGTH_ORDER[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

constexpr int END_OF_BLOCK = 256;
constexpr int MAX_MATCH = 258;
// Room past a match for the wide copy to overrun.
constexpr size_t COPY_SLACK = 16;
static_assert(ZipInflater::OUTPUT_MARGIN == MAX_MATCH + COPY_SLACK);
// The most bits one length/distance pair takes: code, extra, code, extra.
constexpr int PAIR_BITS = 15 + 5 + 15 + 13;

inline uint64_t load64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

}  // namespace

void ZipInflater::setInput(std::span<const uint8_t> input) { _input = input; }

void ZipInflater::fail(int code) const { throw ZipError(message(code), code); }

int ZipInflater::buildCode(Huffman& h, const uint16_t* lengths, int n) {
    std::memset(h.count, 0, sizeof h.count);
    for (int s = 0; s < n; ++s) h.count[lengths[s]]++;
    int left = 1;  // codes of the current length still free
    for (int len = 1; len <= MAX_BITS; ++len) {
        left <<= 1;
        left -= h.count[len];
        if (left < 0) return left;
    }
    uint16_t next[MAX_BITS + 2];
    next[1] = 0;
    for (int len = 1; len <= MAX_BITS; ++len) next[len + 1] = static_cast<uint16_t>(next[len] + h.count[len]);
    for (int s = 0; s < n; ++s)
        if (lengths[s] != 0) h.symbol[next[lengths[s]]++] = static_cast<uint16_t>(s);

    int first = 0, index = 0;
    for (int len = 1; len <= MAX_BITS; ++len) {
        h.limit[len] = first + h.count[len];
        h.offset[len] = index - first;
        index += h.count[len];
        first = (first + h.count[len]) << 1;
    }
    return n == h.count[0] ? 0 : left;  // no codes at all counts as complete (a block of literals only)
}

void ZipInflater::refill() {
    if (_pos + 8 <= _input.size()) {
        int bytes = (63 - _bitCount) >> 3;
        _bitBuffer |= load64(_input.data() + _pos) << _bitCount;
        _pos += static_cast<size_t>(bytes);
        _bitCount += bytes * 8;
        _bitBuffer &= ~uint64_t(0) >> (64 - _bitCount);
        return;
    }
    // Near the end: past it, zeros are padded in and counted, so that a read into them is caught
    // as a truncation after the fact rather than checked on every bit.
    while (_bitCount <= 56) {
        uint64_t b = 0;
        if (_pos < _input.size()) b = _input[_pos++];
        else _padBits += 8;
        _bitBuffer |= b << _bitCount;
        _bitCount += 8;
    }
}

uint32_t ZipInflater::bits(int n) {
    if (_bitCount < n) refill();
    uint32_t v = static_cast<uint32_t>(_bitBuffer & ((uint64_t(1) << n) - 1));
    _bitBuffer >>= n;
    _bitCount -= n;
    if (_bitCount < _padBits) fail(ERR_TRUNCATED);
    return v;
}

int ZipInflater::decodeSlow(const Huffman& h) {
    if (_bitCount < MAX_BITS) refill();
    int code = 0;
    for (int len = 1; len <= MAX_BITS; ++len) {
        code |= static_cast<int>(_bitBuffer & 1);
        _bitBuffer >>= 1;
        --_bitCount;
        if (code < h.limit[len]) {
            if (_bitCount < _padBits) fail(ERR_TRUNCATED);
            return h.symbol[code + h.offset[len]];
        }
        code <<= 1;
    }
    if (_bitCount < _padBits) fail(ERR_TRUNCATED);
    fail(ERR_INVALID_CODE);
}

void ZipInflater::reserve(size_t more) {
    std::vector<uint8_t>& out = *_output;
    if (out.size() - _outPos >= more) return;
    size_t want = std::max(out.size() * 2, _outPos + more);
    // Room the caller reserved is used before any regrowth.
    if (out.capacity() >= _outPos + more) want = std::min(want, out.capacity());
    out.resize(want);
}

uint32_t ZipInflater::inflate(std::vector<uint8_t>& output) {
    _pos = 0;
    _bitBuffer = 0;
    _bitCount = 0;
    _padBits = 0;
    _output = &output;
    _outStart = _outPos = output.size();
    // Without room reserved by the caller: workbook parts compress about five to one, and reserving
    // that much saves most regrowth.
    size_t guess = output.capacity() - output.size() > MAX_MATCH + COPY_SLACK ? 0 : _input.size() * 5;
    reserve(guess + MAX_MATCH + COPY_SLACK);
    try {
        bool last;
        do {
            last = bits(1) != 0;
            switch (bits(2)) {
                case 0: stored(); break;
                case 1: fixed(); break;
                case 2: dynamic(); break;
                default: fail(ERR_BLOCK_TYPE);
            }
        } while (!last);
    } catch (...) {
        output.resize(_outPos);
        _output = nullptr;
        throw;
    }
    output.resize(_outPos);
    _output = nullptr;
    return 0;
}

void ZipInflater::stored() {
    // Drop to a byte boundary, then give back the whole bytes still in the buffer.
    bits(_bitCount & 7);
    uint32_t len = bits(16);
    uint32_t complement = bits(16);
    if (len != (~complement & 0xFFFF)) fail(ERR_STORED_LENGTH);
    _pos -= static_cast<size_t>((_bitCount - _padBits) >> 3);
    _bitBuffer = 0;
    _bitCount = _padBits = 0;
    if (_input.size() - _pos < len) fail(ERR_TRUNCATED);
    reserve(len + MAX_MATCH + COPY_SLACK);
    std::memcpy(_output->data() + _outPos, _input.data() + _pos, len);
    _outPos += len;
    _pos += len;
}

void ZipInflater::fixed() {
    static const auto fixedCodes = [] {
        struct Fixed {
            Huffman length, distance;
        } f;
        uint16_t lengths[FIXED_LITERAL_CODES];
        int s = 0;
        for (; s < 144; ++s) lengths[s] = 8;
        for (; s < 256; ++s) lengths[s] = 9;
        for (; s < 280; ++s) lengths[s] = 7;
        for (; s < FIXED_LITERAL_CODES; ++s) lengths[s] = 8;
        buildCode(f.length, lengths, FIXED_LITERAL_CODES);
        for (s = 0; s < MAX_DISTANCE_CODES; ++s) lengths[s] = 5;
        buildCode(f.distance, lengths, MAX_DISTANCE_CODES);
        return f;
    }();
    codes(fixedCodes.length, fixedCodes.distance);
}

void ZipInflater::dynamic() {
    int nlen = static_cast<int>(bits(5)) + 257;
    int ndist = static_cast<int>(bits(5)) + 1;
    int ncode = static_cast<int>(bits(4)) + 4;
    if (nlen > MAX_LITERAL_CODES || ndist > MAX_DISTANCE_CODES) fail(ERR_TOO_MANY_CODES);

    uint16_t lengths[MAX_LITERAL_CODES + MAX_DISTANCE_CODES] = {};
    for (int i = 0; i < ncode; ++i) lengths[CODE_LENGTH_ORDER[i]] = static_cast<uint16_t>(bits(3));
    Huffman lengthCode, distanceCode;
    if (buildCode(lengthCode, lengths, 19) != 0) fail(ERR_CODE_LENGTHS_INCOMPLETE);

    int index = 0;
    while (index < nlen + ndist) {
        int symbol = decodeSlow(lengthCode);
        if (symbol < 16) {
            lengths[index++] = static_cast<uint16_t>(symbol);
            continue;
        }
        uint16_t len = 0;
        int repeat;
        if (symbol == 16) {
            if (index == 0) fail(ERR_REPEAT_NO_FIRST);
            len = lengths[index - 1];
            repeat = 3 + static_cast<int>(bits(2));
        } else if (symbol == 17) {
            repeat = 3 + static_cast<int>(bits(3));
        } else {
            repeat = 11 + static_cast<int>(bits(7));
        }
        if (index + repeat > nlen + ndist) fail(ERR_REPEAT_TOO_MANY);
        while (repeat--) lengths[index++] = len;
    }

    // Incomplete is allowed only for a code of exactly one symbol.
    int err = buildCode(lengthCode, lengths, nlen);
    if (err < 0 || (err > 0 && nlen - lengthCode.count[0] != 1)) fail(ERR_LITERAL_LENGTHS);
    err = buildCode(distanceCode, lengths + nlen, ndist);
    if (err < 0 || (err > 0 && ndist - distanceCode.count[0] != 1)) fail(ERR_DISTANCE_LENGTHS);
    codes(lengthCode, distanceCode);
}

// The symbol loop, on local copies of the bit buffer and the output position so they stay in registers.
void ZipInflater::codes(const Huffman& lc, const Huffman& dc) {
    uint64_t buf = _bitBuffer;
    int cnt = _bitCount;
    int pad = _padBits;
    size_t outPos = _outPos;
    const size_t outStart = _outStart;
    uint8_t* out = _output->data();
    size_t outCap = _output->size();
    const uint8_t* in = _input.data();
    const size_t inSize = _input.size();
    size_t pos = _pos;
    auto save = [&] {
        _bitBuffer = buf;
        _bitCount = cnt;
        _pos = pos;
        _outPos = outPos;
    };
    auto load = [&] {
        buf = _bitBuffer;
        cnt = _bitCount;
        pos = _pos;
        pad = _padBits;
    };
    // Bit by bit against the first code of each length; returns -1 for a sequence that is no code.
    auto decode = [&](const Huffman& h) -> int {
        int code = 0;
        for (int len = 1; len <= MAX_BITS; ++len) {
            code |= static_cast<int>(buf & 1);
            buf >>= 1;
            if (code < h.limit[len]) {
                cnt -= len;
                return h.symbol[code + h.offset[len]];
            }
            code <<= 1;
        }
        cnt -= MAX_BITS;
        return -1;
    };
    auto take = [&](int n) -> uint32_t {
        uint32_t v = static_cast<uint32_t>(buf & ((uint64_t(1) << n) - 1));
        buf >>= n;
        cnt -= n;
        return v;
    };

    for (;;) {
        if (cnt < PAIR_BITS) {
            if (pos + 8 <= inSize) {
                // refill()'s word-at-a-time step, kept on the locals.
                int bytes = (63 - cnt) >> 3;
                buf |= load64(in + pos) << cnt;
                pos += static_cast<size_t>(bytes);
                cnt += bytes * 8;
                buf &= ~uint64_t(0) >> (64 - cnt);
            } else {
                save();
                refill();
                load();
            }
        }
        if (outCap - outPos < MAX_MATCH + COPY_SLACK) {
            save();
            reserve(MAX_MATCH + COPY_SLACK);
            out = _output->data();
            outCap = _output->size();
        }

        int symbol = decode(lc);
        if (symbol < END_OF_BLOCK) {
            if (cnt < pad) break;
            if (symbol < 0) {
                save();
                fail(ERR_INVALID_CODE);
            }
            out[outPos++] = static_cast<uint8_t>(symbol);
            continue;
        }
        if (symbol == END_OF_BLOCK) {
            if (cnt < pad) break;
            save();
            return;
        }
        symbol -= 257;
        if (symbol >= 29) {  // 286 and 287 exist only in the fixed code's table
            if (cnt < pad) break;
            save();
            fail(ERR_INVALID_CODE);
        }
        uint32_t len = LENGTH_BASE[symbol] + take(LENGTH_EXTRA[symbol]);
        int dsym = decode(dc);
        if (dsym < 0) {
            if (cnt < pad) break;
            save();
            fail(ERR_INVALID_CODE);
        }
        uint32_t dist = DISTANCE_BASE[dsym] + take(DISTANCE_EXTRA[dsym]);
        if (cnt < pad) break;
        if (dist > outPos - outStart) {
            save();
            fail(ERR_DISTANCE_TOO_FAR);
        }

        uint8_t* dst = out + outPos;
        const uint8_t* src = dst - dist;
        outPos += len;
        if (dist >= 8) {
            // Each 8-byte step reads only bytes already written, so this equals a byte-at-a-time copy.
            uint8_t* end = dst + len;
            do {
                std::memcpy(dst, src, 8);
                dst += 8;
                src += 8;
            } while (dst < end);
        } else if (dist == 1) {
            std::memset(dst, *src, len);
        } else {
            for (uint32_t i = 0; i < len; ++i) dst[i] = src[i];
        }
    }
    // Read into the zeros past the end of the input.
    save();
    fail(ERR_TRUNCATED);
}

