#pragma once
// The magic card of the magic page's carousel.
#include "tools/packgen/Library.h"

namespace pack {

// skillDragBoxItem_mc: 242 px wide, 300 high, origin at its top centre; bg_mc has a frame per magic
// category (the workbook's skillType 1-3).
void addSkillCard(Library& lib);

}  // namespace pack
