#pragma once
// What the in-level panels call on views made elsewhere: the HUD's gold counter, leaving the level
// scene and rebuilding the home scene. Each view sets its call once it exists; an unset call is skipped.
#include <functional>

class SceneLinks {
public:
    static inline std::function<void()> updateMoney;      // the HUD's gold counter reads the player's gold
    static inline std::function<void()> removePassScene;  // the level scene's removeSelf
    static inline std::function<void()> createMainScene;  // the home scene's createMainScene

    static void call(const std::function<void()>& fn) {
        if (fn) fn();
    }
    static void resetForTests() { updateMoney = nullptr, removePassScene = nullptr, createMainScene = nullptr; }
};
