#pragma once
// The game's long-lived objects, made once when the library queue ends, in their order and registered
// in ViewManager: the level events, then the speech bubble, the pointer bubble, the level scene and the
// player fish. The HUD, the buff row, the joystick and the floating tips are set up here until the UI
// shell makes its panels.
class GameAssembly {
public:
    static void makeLongLivedObjects();
};
