#pragma once
// The level scene: one instance for the run, re-entered for every level. For now only the scene it
// stands on; the level's set-up, rules and clean-up fill it.
#include "view/scene/BaseScene.h"

class PassSceneView : public BaseScene {
public:
    PassSceneView() { setMouseEnabled(true); }
};
