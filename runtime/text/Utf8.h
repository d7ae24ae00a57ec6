#pragma once
// Characters, not bytes: the typewriter reveal and the bubble sizes count code points, and a cut
// never splits one. Malformed UTF-8 counts one character per bad byte, so nothing loops or overreads.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

// Decodes the code point at s[pos] and moves pos past it; a malformed byte gives U+FFFD and one byte.
char32_t nextCodePoint(std::string_view s, size_t& pos);
void appendUtf8(std::string& out, char32_t cp);
std::u32string toUtf32(std::string_view s);
std::string toUtf8(std::u32string_view s);

// Code points in s.
size_t charCount(std::string_view s);
// The first n characters of s (all of s when it is shorter).
std::string cutChars(std::string_view s, size_t n);
// Characters an HTML text shows: tags count nothing, an entity counts one, a cut tag or entity at
// the end counts nothing.
size_t charCountWithoutMarkup(std::string_view html);

}  // namespace rt
