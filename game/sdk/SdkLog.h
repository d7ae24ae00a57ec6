#pragma once
// Text from outside the game (server replies, addresses, a network's failure text) reaches the debug
// log only through here: control characters escaped and the text cut short, so a reply can neither
// forge log lines nor flood the log.
#include <cstddef>
#include <string>
#include <string_view>

namespace sdk {

// Bytes of outside text kept in one log line.
constexpr size_t OUTSIDE_TEXT_MAX = 300;

// The text with control characters, backslashes and broken UTF-8 escaped ("\n", "\x1b", "\\"), cut to
// OUTSIDE_TEXT_MAX bytes with the full length noted.
std::string outsideText(std::string_view text);

// One log line: the SDK's own words, then the outside text made safe.
void logOutside(std::string_view words, std::string_view outside);

}  // namespace sdk
