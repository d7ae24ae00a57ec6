#pragma once
// The game's long-lived objects, made once when the library queue ends, in their order and registered
// in ViewManager: the UI shell with its panels (on the skin's root, added to the application view), the
// level events, then the speech bubble, the pointer bubble, the level scene and the player fish.
#include "runtime/display/DisplayObjectContainer.h"

class GameAssembly {
public:
    static void makeLongLivedObjects(rt::DisplayObjectContainer& mainView, const rt::DisplayObjectPtr& skinContent);
};
