#pragma once
// The text of one cell field: reads like a std::string, in half its size. Short text (a reference,
// a style, a type, most numbers) is kept inside; longer text lives in a block that every copy points
// to, so the cells of one shared string hold the string once. A block belongs to its copies alone:
// nothing of the workbook's bytes or of the parser is kept.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <ostream>
#include <string>
#include <string_view>

class CellText {
public:
    CellText() noexcept { clear(); }
    CellText(const char* text) {
        // Copied while its end is looked for: most cell fields are a few characters, fewer than it takes
        // to pay for a separate length count.
        size_t n = 0;
        for (; n <= MAX_INSIDE && text[n] != '\0'; ++n) _inside[n] = text[n];
        if (n <= MAX_INSIDE) {
            _inside[n] = '\0';
            _inside[TAG] = static_cast<char>(n);
        } else {
            makeBlock(std::string_view(text));
        }
    }
    CellText(const std::string& text) : CellText(std::string_view(text)) {}
    CellText(std::string_view text) {
        if (text.size() <= MAX_INSIDE) {
            std::memcpy(_inside, text.data(), text.size());
            _inside[text.size()] = '\0';
            _inside[TAG] = static_cast<char>(text.size());
        } else {
            makeBlock(text);
        }
    }
    CellText(const CellText& other) noexcept {
        std::memcpy(_inside, other._inside, sizeof _inside);
        if (Block* b = block()) b->refs.fetch_add(1, std::memory_order_relaxed);
    }
    CellText(CellText&& other) noexcept {
        std::memcpy(_inside, other._inside, sizeof _inside);
        other.clear();
    }
    CellText& operator=(const CellText& other) noexcept {
        if (this != &other) {
            if (Block* b = other.block()) b->refs.fetch_add(1, std::memory_order_relaxed);
            release();
            std::memcpy(_inside, other._inside, sizeof _inside);
        }
        return *this;
    }
    CellText& operator=(CellText&& other) noexcept {
        if (this != &other) {
            release();
            std::memcpy(_inside, other._inside, sizeof _inside);
            other.clear();
        }
        return *this;
    }
    ~CellText() { release(); }

    size_t size() const noexcept {
        const Block* b = block();
        return b ? b->size : static_cast<size_t>(_inside[TAG]);
    }
    bool empty() const noexcept { return size() == 0; }
    const char* data() const noexcept {
        const Block* b = block();
        return b ? b->chars() : _inside;
    }
    const char* c_str() const noexcept { return data(); }
    std::string_view view() const noexcept { return {data(), size()}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return str(); }

    friend bool operator==(const CellText& a, const CellText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const CellText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const CellText& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const CellText& a, const char* b) noexcept { return a.view() == b; }
    friend std::string operator+(std::string a, const CellText& b) { return a.append(b.view()); }
    friend std::string operator+(const CellText& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(const CellText& a, const char* b) { return a.str().append(b); }
    friend std::ostream& operator<<(std::ostream& out, const CellText& t) { return out << t.view(); }

private:
    struct Block {
        std::atomic<uint32_t> refs;  // the copies that point here
        size_t size;
        char* chars() { return reinterpret_cast<char*>(this + 1); }
        const char* chars() const { return reinterpret_cast<const char*>(this + 1); }
    };
    static constexpr size_t TAG = 15;        // the last byte: the length of text kept inside, or SHARED
    static constexpr size_t MAX_INSIDE = 14;  // and a terminating zero
    static constexpr char SHARED = static_cast<char>(0x7F);

    void makeBlock(std::string_view text) {
        auto* b = static_cast<Block*>(::operator new(sizeof(Block) + text.size() + 1));
        new (&b->refs) std::atomic<uint32_t>(1);
        b->size = text.size();
        std::memcpy(b->chars(), text.data(), text.size());
        b->chars()[text.size()] = '\0';
        setBlock(b);
    }
    void clear() noexcept {
        _inside[0] = '\0';
        _inside[TAG] = 0;
    }
    Block* block() const noexcept {
        if (_inside[TAG] != SHARED) return nullptr;
        Block* b;
        std::memcpy(&b, _inside, sizeof b);
        return b;
    }
    void setBlock(Block* b) noexcept {
        std::memcpy(_inside, &b, sizeof b);
        _inside[TAG] = SHARED;
    }
    void release() noexcept {
        Block* b = block();
        if (b && b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            b->refs.~atomic();
            ::operator delete(b);
        }
    }

    char _inside[16];
};
