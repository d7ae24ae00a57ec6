#pragma once
// The HTML subset the game writes into text fields: <font color size face>, <b>, <i>, <u>,
// <p align>, <br>, the line breaks "\r", "\n" and "\r\n", and entities, with attribute values in
// single, double or no quotes. Other tags are dropped and their text kept.
//
// The typewriter reveal cuts HTML wherever its count lands, often inside a tag or an entity: an
// unfinished tag or entity at the end is hidden, and tags left open close at the end.
#include <string_view>
#include <vector>

#include "runtime/text/TextFormat.h"

namespace rt {

// A paragraph break in parsed text (a text field's text() also separates paragraphs with it).
inline constexpr char32_t HTML_BREAK = U'\r';

struct HtmlRun {
    std::u32string text;
    CharFormat format;
};

// Runs in order, adjacent runs of one format merged; base is the format of text outside any tag.
std::vector<HtmlRun> parseHtml(std::string_view html, const CharFormat& base = {});

// Font sizes outside this range are taken as its nearest end.
inline constexpr double MIN_FONT_SIZE = 1, MAX_FONT_SIZE = 400;

}  // namespace rt
