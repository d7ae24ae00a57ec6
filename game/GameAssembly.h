#pragma once
// The last two steps of start-up. At the end of the library queue the game's long-lived objects are
// made once, in their order, each registered in ViewManager: the UI skin's root goes onto the
// application view and the UI shell makes its panels from it (the HUD and the pets screen subscribe to
// the player data there, so they hear of it before the application); then the level events; the shell
// is registered; then the speech bubble, the pointer bubble, the home scene, the level scene and the
// player fish. When the player data is ready the loading screen goes, the player row is saved, the home
// scene and the level map get the player, and the first screen is chosen by the player's role.
#include "runtime/display/MovieClip.h"

class KelpavorMain;
class UserVO;

class GameAssembly {
public:
    // Steps "4:" to "5:".
    static void makeLongLivedObjects(KelpavorMain& main, const rt::MovieClipPtr& skinRoot);
    // The data-ready steps before the first screen ("6:" among them): shared by a plain start and --level.
    static void prepareData(KelpavorMain& main);
    // The first screen: the role choice on a first run (or a role no fish has), else the home menu with
    // the player fish baked at 1.7 and the other role's frames at that scale dropped.
    static void showFirstScreen();
    // The player fish from the record's role file baked at 1.7, the other role's frames at 1.7 dropped.
    static void prepareRole(const UserVO& user);
};
