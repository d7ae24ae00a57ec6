#pragma once
// The end of the library queue: the game's long-lived objects made once, in their order, each
// registered in ViewManager. The UI skin's root goes onto the application view and the UI shell makes
// its panels from it; then the level events; the shell is registered; then the speech bubble, the
// pointer bubble, the level scene and the player fish. (The home scene joins them with its screen.)
#include "runtime/display/MovieClip.h"

class KelpavorMain;

class GameAssembly {
public:
    static void makeLongLivedObjects(KelpavorMain& main, const rt::MovieClipPtr& skinRoot);
};
