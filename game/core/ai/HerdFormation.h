#pragma once
// Where the herding calls stand the fish: two rows along the top and bottom edges, and rings. Points
// are whole pixels (fractions dropped), as the fish's scripted move takes them.
#include <cstdint>
#include <vector>

#include "runtime/gfx/Geometry.h"

namespace HerdFormation {

// n fish in two rows across a field of width W: the first ceil(n / 2) at y `top`, the rest at y
// `bottom`, each row from x 0 at a spacing of int(W / (row size - 1)); a row of 0 or 1 fish has
// spacing 0.
std::vector<rt::Point> lines(size_t n, double W, double top, double bottom);
// n fish evenly round (cx, cy), the first to the right of it.
std::vector<rt::Point> ring(size_t n, double cx, double cy, double radius);

}  // namespace HerdFormation
