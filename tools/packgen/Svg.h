#pragma once
// Small helpers for writing SVG art by hand: numbers printed the same on every machine, colours, and
// a document with its size. The pack's art is text, so two builds write the same bytes.
#include <cstdint>
#include <string>

#include "XmlEscape.h"  // shared with the workbook generator

namespace pack {

// A number with at most two decimals and no trailing zeros ("12.5", "-3", "0.25").
std::string num(double v);
// "#rrggbb"
std::string hex(uint32_t rgb);
// The colour mixed toward white (t > 0) or black (t < 0) by |t| in 0..1.
uint32_t shade(uint32_t rgb, double t);
// printf into a string.
std::string fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));

// A whole document of w x h user units whose content is `body`; `defs` goes into <defs>.
std::string svgDocument(double w, double h, const std::string& defs, const std::string& body);

}  // namespace pack
