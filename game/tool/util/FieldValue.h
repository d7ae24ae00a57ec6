#pragma once
// A value set into a record by field name (a database column, a workbook cell), and the conversions
// a field applies to it. Whole-number fields take values as ECMAScript's ToInt32 and ToUint32 do: the
// fraction dropped toward zero, NaN and the infinities give 0, the rest wraps modulo 2^32. A plain cast
// of such a double is undefined behaviour in C++, so every conversion to a whole number goes through
// toInt32/toUint32: also any real the game's own code assigns to an integer field of a record, never a
// static_cast. Header only: the workbook reader uses it without the rest of the game.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// Text of a record: absent until set, distinct from the empty text.
using Text = std::optional<std::string>;

inline uint32_t toUint32(double d) {
    if (!std::isfinite(d)) return 0;
    double m = std::fmod(std::trunc(d), 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<uint32_t>(m);
}
inline int32_t toInt32(double d) { return static_cast<int32_t>(toUint32(d)); }
inline uint32_t toUint32(int64_t i) { return static_cast<uint32_t>(i); }
inline int32_t toInt32(int64_t i) { return static_cast<int32_t>(static_cast<uint32_t>(i)); }

namespace field_value_detail {
inline bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

inline std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits]; returns false for anything else.
inline bool isDecimal(std::string_view s) {
    size_t i = 0, n = s.size();
    auto digits = [&] {
        size_t start = i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
        return i - start;
    };
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t whole = digits(), fraction = 0;
    if (i < n && s[i] == '.') {
        ++i;
        fraction = digits();
    }
    if (whole + fraction == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == n;
}

// Decimal exponent of the leading significant digit of a valid decimal text, for telling an overflow
// from an underflow when from_chars reports the value out of range.
inline long magnitude(std::string_view s) {
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    size_t mantissaEnd = s.find_first_of("eE", i);
    if (mantissaEnd == std::string_view::npos) mantissaEnd = s.size();
    std::string_view mantissa = s.substr(i, mantissaEnd - i);
    size_t point = mantissa.find('.');
    long whole = static_cast<long>(point == std::string_view::npos ? mantissa.size() : point);
    long lead = 0;
    bool found = false;
    for (size_t j = 0; j < mantissa.size() && !found; ++j) {
        if (mantissa[j] == '.' || mantissa[j] == '0') continue;
        found = true;
        long pos = static_cast<long>(j);
        lead = pos < whole ? whole - 1 - pos : -(pos - whole);
    }
    long exp = 0;
    if (mantissaEnd < s.size()) exp = std::strtol(std::string(s.substr(mantissaEnd + 1)).c_str(), nullptr, 10);
    return found ? lead + exp : 0;
}
}  // namespace field_value_detail

// A text read as a decimal number: white space around it ignored, the empty text 0, anything that is
// no decimal number NaN.
inline double textToNumber(std::string_view text) {
    using namespace field_value_detail;
    std::string_view s = trim(text);
    if (s.empty()) return 0;
    if (!isDecimal(s)) return std::nan("");
    bool negative = s.front() == '-';
    std::string_view body = (s.front() == '+' || s.front() == '-') ? s.substr(1) : s;
    double v = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    if (ec == std::errc::result_out_of_range) v = magnitude(body) > 0 ? HUGE_VAL : 0.0;
    else if (ec != std::errc() || end != body.data() + body.size()) return std::nan("");
    return negative ? -v : v;
}

// A number as ECMAScript's Number.prototype.toString writes it: "5", "2.5", "1e+21", "NaN".
inline std::string numberToText(double d) {
    if (std::isnan(d)) return "NaN";
    if (d == 0) return "0";
    if (d < 0) return "-" + numberToText(-d);
    if (std::isinf(d)) return "Infinity";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exp10 = std::atoi(std::string(sci.substr(e + 1)).c_str());
    int k = static_cast<int>(digits.size()), n = exp10 + 1;
    if (k <= n && n <= 21) return digits + std::string(static_cast<size_t>(n - k), '0');
    if (0 < n && n <= 21) return digits.substr(0, static_cast<size_t>(n)) + "." + digits.substr(static_cast<size_t>(n));
    if (-6 < n && n <= 0) return "0." + std::string(static_cast<size_t>(-n), '0') + digits;
    std::string exp = (n - 1 >= 0 ? "e+" : "e-") + std::to_string(std::abs(n - 1));
    if (k == 1) return digits + exp;
    return digits.substr(0, 1) + "." + digits.substr(1) + exp;
}

class FieldValue {
public:
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string>;

    FieldValue() = default;
    FieldValue(std::nullptr_t) {}
    FieldValue(bool b) : _value(b) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    FieldValue(I i) : _value(static_cast<int64_t>(i)) {}
    FieldValue(double d) : _value(d) {}
    FieldValue(const char* s) : _value(s ? Storage(std::string(s)) : Storage()) {}
    FieldValue(std::string s) : _value(std::move(s)) {}
    FieldValue(std::string_view s) : _value(std::string(s)) {}
    FieldValue(const Text& t) : _value(t ? Storage(*t) : Storage()) {}
    // Any variant of these kinds (a database value, say); its monostate is null.
    template <typename... A>
    FieldValue(const std::variant<A...>& v)
        : FieldValue(std::visit([](const auto& x) -> FieldValue {
              if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) return FieldValue();
              else return FieldValue(x);
          }, v)) {}

    const Storage& storage() const { return _value; }
    bool isNull() const { return std::holds_alternative<std::monostate>(_value); }
    bool isText() const { return std::holds_alternative<std::string>(_value); }
    bool isNumber() const { return std::holds_alternative<int64_t>(_value) || std::holds_alternative<double>(_value); }

    // ECMAScript ToNumber: null 0, false/true 0/1, a text by textToNumber.
    double toNumber() const {
        if (auto* b = std::get_if<bool>(&_value)) return *b ? 1 : 0;
        if (auto* i = std::get_if<int64_t>(&_value)) return static_cast<double>(*i);
        if (auto* d = std::get_if<double>(&_value)) return *d;
        if (auto* s = std::get_if<std::string>(&_value)) return textToNumber(*s);
        return 0;
    }
    int32_t toInt32() const {
        if (auto* i = std::get_if<int64_t>(&_value)) return ::toInt32(*i);
        return ::toInt32(toNumber());
    }
    uint32_t toUint32() const {
        if (auto* i = std::get_if<int64_t>(&_value)) return ::toUint32(*i);
        return ::toUint32(toNumber());
    }
    // Null stays absent; numbers are written as ECMAScript writes them.
    Text toText() const {
        if (auto* b = std::get_if<bool>(&_value)) return std::string(*b ? "true" : "false");
        if (auto* i = std::get_if<int64_t>(&_value)) return std::to_string(*i);
        if (auto* d = std::get_if<double>(&_value)) return numberToText(*d);
        if (auto* s = std::get_if<std::string>(&_value)) return *s;
        return std::nullopt;
    }
    // ECMAScript ToBoolean: null, 0, NaN and the empty text are false.
    bool toBoolean() const {
        if (auto* b = std::get_if<bool>(&_value)) return *b;
        if (auto* i = std::get_if<int64_t>(&_value)) return *i != 0;
        if (auto* d = std::get_if<double>(&_value)) return *d != 0 && !std::isnan(*d);
        if (auto* s = std::get_if<std::string>(&_value)) return !s->empty();
        return false;
    }

    // Exact: same kind and same value (for tests and tables).
    bool operator==(const FieldValue& o) const { return _value == o._value; }

private:
    Storage _value;
};

// Equality by value as the lists search: a number equals a text holding the same number; a text
// that is empty (or only white space) equals no number; null equals only null.
inline bool looselyEquals(const FieldValue& a, const FieldValue& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (a.isText() && b.isText()) return std::get<std::string>(a.storage()) == std::get<std::string>(b.storage());
    if (a.isText() || b.isText()) {
        const std::string& text = std::get<std::string>(a.isText() ? a.storage() : b.storage());
        if (field_value_detail::trim(text).empty()) return false;
        return textToNumber(text) == (a.isText() ? b : a).toNumber();
    }
    auto* ia = std::get_if<int64_t>(&a.storage());
    auto* ib = std::get_if<int64_t>(&b.storage());
    if (ia && ib) return *ia == *ib;
    return a.toNumber() == b.toNumber();
}
