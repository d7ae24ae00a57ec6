#pragma once
// The one way into a level, shared by the level card's and the briefing's start buttons: the in-level
// screen mode, the home scene left, then the level scene of the registry started on the background the
// level map handed over. Without a level scene (a panel standing alone) the start is logged.
#include <cstdint>

#include "runtime/gfx/BitmapData.h"

class PassStart {
public:
    static void startPass(int32_t passID);
    // Called by the level map each time it sets a sea's background.
    static void setSceneBD(const rt::BitmapDataPtr& bd) { _sceneBD = bd; }
    // The last background handed over.
    static const rt::BitmapDataPtr& sceneBD() { return _sceneBD; }
    static void resetForTests() { _sceneBD.reset(); }

private:
    static inline rt::BitmapDataPtr _sceneBD;
};
