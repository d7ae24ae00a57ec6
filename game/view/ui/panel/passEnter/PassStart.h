#pragma once
// The one way into a level, shared by the level card's and the briefing's start buttons: the in-level
// screen mode, the home scene left, then the level scene started on the background the level map
// handed it.
//
// The level scene is reached through two calls set once: the map hands over its sea's background
// (setSceneBD) and the start calls createScene. Until the level scene has both, the default keeps the
// background here and logs the start.
#include <cstdint>
#include <functional>

#include "runtime/gfx/BitmapData.h"

class PassStart {
public:
    using SceneBDFn = std::function<void(const rt::BitmapDataPtr&)>;
    using CreateSceneFn = std::function<void(int32_t passID)>;

    static void startPass(int32_t passID);
    // Called by the level map each time it sets a sea's background.
    static void setSceneBD(const rt::BitmapDataPtr& bd);

    // nullptr puts the default back.
    static void setLevelScene(SceneBDFn sceneBD, CreateSceneFn createScene);
    // The last background handed over while the default is in place.
    static const rt::BitmapDataPtr& sceneBD() { return _sceneBD; }
    static void resetForTests();

private:
    static inline SceneBDFn _sceneBDFn;
    static inline CreateSceneFn _createSceneFn;
    static inline rt::BitmapDataPtr _sceneBD;
};
