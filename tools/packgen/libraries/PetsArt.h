#pragma once
// The pets-and-magic screen of the UI skin: its frame with the tabs, arrows and counters, the pets page
// with its four slots, and the magic page with its stat columns, upgrade panel and three movies.
#include "tools/packgen/Library.h"

namespace pack {

// petListPanel_mc's body; its parts are made into `lib` as it goes.
Clip petListPanelClip(Library& lib);

}  // namespace pack
