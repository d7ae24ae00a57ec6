#pragma once
// What the home screen, the role choice and the small panels call on views built beside them (the home
// scene, the level scene, the player fish, the HUD). The start-up sets each
// once, when it has made those views; one left unset is skipped, so each panel also stands alone.
#include <functional>
#include <string>

struct PanelLinks {
    using Call = std::function<void()>;

    static inline Call startHomeScene, stopHomeScene;  // the home scene's startMovie / stopMovie
    static inline Call startLevelMovie;                // the level scene's startMovie
    // The player fish: arm the steering of the stored mode; load its role file baked at a body scale.
    // Unset, they go to the player view of the registry, when there is one.
    static inline Call startMove;
    static inline std::function<void(const std::string& url, double scale)> loadPlayer;
    static inline Call updateHudCoin;  // the HUD's shell counter (acts only while it is up); gold is SceneLinks'


    static void call(const Call& c) {
        if (c) c();
    }
    static void playerStartMove();
    static void playerLoad(const std::string& url, double scale);
    static void resetForTests() {
        startHomeScene = stopHomeScene = startLevelMovie = startMove = nullptr;
        updateHudCoin = nullptr;
        loadPlayer = nullptr;
    }
};
