#pragma once
// The boss-call warning: a bitmap that plays the frames of one call type, cut from that type's sprite
// sheet onto a 330 x 250 canvas, three times over, then sends COMPLETE. It runs on display frames, so it
// goes on while the game clock is stopped until `stop` is called.
//
// A list of n frames takes n + 1 display frames a play (the last frame stays one tick longer) and sends
// its completion on the 3 (n + 1) + 1st display frame after `showMovie`.
#include <array>
#include <memory>

#include "core/ai/CallAssetData.h"
#include "core/base/MyBitmap.h"
#include "runtime/core/Event.h"
#include "runtime/gfx/Geometry.h"

class CallMovieTip : public MyBitmap {
public:
    static constexpr int CANVAS_WIDTH = 330, CANVAS_HEIGHT = 250;
    static constexpr int CALL_TYPES = 7;  // the call type ids 1 to 7
    static constexpr int totalPlayTimes = 3;

    // The seven frame lists, made by the asset pack's generator with the sheets `bossThinkBD1`...`7`.
    static const CallAssetData bossCallAssetData1, bossCallAssetData2, bossCallAssetData3, bossCallAssetData4,
        bossCallAssetData5, bossCallAssetData6, bossCallAssetData7;
    // The list of a type; nullptr outside 1 to 7.
    static const CallAssetData* bossCallAssetData(int type);

    CallMovieTip();
    ~CallMovieTip() override;

    // Starts the animation of that type from its first frame, in any state.
    void showMovie(int type);
    // Pauses on the frame shown; `play` goes on from the same frame and play count.
    void stop();
    void play();
    // Frees the canvas and every cached sheet; the next showMovie makes the sheets again.
    void clear();

    int curCallID = 0;
    std::span<const CallAssetFrame> curCallAssetArray;
    int curArrayIndex = 0;
    int curPlayTimes = 0;

protected:
    // The frame list and the sheet of a type: the compiled lists and the library symbol
    // "bossThinkBD" + type (tests give their own).
    virtual const CallAssetData* callAssetData(int type) const { return bossCallAssetData(type); }
    virtual rt::BitmapDataPtr makeSourceBD(int type) const;

private:
    void onEnterFrame(rt::Event&);
    rt::BitmapDataPtr newCanvas() const;
    void freeCanvas();

    std::array<rt::BitmapDataPtr, CALL_TYPES> _sourceBD;  // _sourceBD[type - 1], made on first use
    rt::BitmapDataPtr _curSourceBD;
    rt::Point _destPoint;
};
