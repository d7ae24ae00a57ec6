/*
 * Plays a strip of sprite frames on a bitmap, driven by ENTER_FRAME. showMovie resets the
 * counters, makes a fresh canvas and picks the frame list and sheet; onEnterFrame then draws one
 * frame a tick and counts the plays. The canvas doubles as the sign that something is playing,
 * while sheets are cached by type until clear.
 */
#include "core/ai/CallMovieTip.h"

#include <string>

#include "runtime/assets/Symbols.h"
#include "runtime/core/Log.h"

const CallAssetData* CallMovieTip::bossCallAssetData(int type) {
    static const CallAssetData* const lists[CALL_TYPES] = {&bossCallAssetData1, &bossCallAssetData2, &bossCallAssetData3,
                                                           &bossCallAssetData4, &bossCallAssetData5, &bossCallAssetData6,
                                                           &bossCallAssetData7};
    // Types count from 1 and the array from 0: type 7 reads lists[6], while 0 and 8 give nullptr.
    return type >= 1 && type <= CALL_TYPES ? lists[type - 1] : nullptr;
}

CallMovieTip::CallMovieTip() : MyBitmap() {}

CallMovieTip::~CallMovieTip() { removeEventListener(rt::Event::ENTER_FRAME, this, &CallMovieTip::onEnterFrame); }

rt::BitmapDataPtr CallMovieTip::makeSourceBD(int type) const {
    return rt::Symbols::bitmapData("bossThinkBD" + std::to_string(type));
}

rt::BitmapDataPtr CallMovieTip::newCanvas() const {
    return std::make_shared<rt::BitmapData>(CANVAS_WIDTH, CANVAS_HEIGHT, true, 0x00000000);
}

void CallMovieTip::freeCanvas() {
    if (bitmapData()) bitmapData()->dispose();
    setBitmapData(nullptr);
}

void CallMovieTip::showMovie(int type) {
    curCallID = type;
    curPlayTimes = 0;
    curArrayIndex = 0;
    freeCanvas();
    setBitmapData(newCanvas());
    const CallAssetData* data = callAssetData(type);
    // An unknown type plays an empty list, so its completion still comes and the call goes on.
    if (!data) rt::trace("CallMovieTip: no frame list for call type " + std::to_string(type));
    curCallAssetArray = data ? data->frames : std::span<const CallAssetFrame>();
    _curSourceBD = nullptr;
    // The range check guards the cache index. With no sheet the counters still run, only nothing
    // is drawn.
    if (type >= 1 && type <= CALL_TYPES) {
        auto& cached = _sourceBD[type - 1];
        if (!cached) cached = makeSourceBD(type);
        _curSourceBD = cached;
    }
    addEventListener(rt::Event::ENTER_FRAME, this, &CallMovieTip::onEnterFrame);
}

// The canvas and both counters stay as they are, which is what lets play resume.
void CallMovieTip::stop() { removeEventListener(rt::Event::ENTER_FRAME, this, &CallMovieTip::onEnterFrame); }

void CallMovieTip::play() { addEventListener(rt::Event::ENTER_FRAME, this, &CallMovieTip::onEnterFrame); }

void CallMovieTip::clear() {
    freeCanvas();
    for (auto& sheet : _sourceBD) {
        if (sheet) sheet->dispose();
        sheet = nullptr;
    }
    if (_curSourceBD) _curSourceBD->dispose();
    _curSourceBD = nullptr;
}

void CallMovieTip::onEnterFrame(rt::Event&) {
    // Without a canvas (after clear) nothing moves: no frame is drawn and no completion comes.
    const rt::BitmapDataPtr canvas = bitmapData();
    if (!canvas) return;
    if (curPlayTimes < totalPlayTimes) {
        if (curArrayIndex < int(curCallAssetArray.size())) {
            // Cleared in place: the same as a new transparent canvas, without a new texture every tick.
            canvas->fillRect(canvas->rect(), 0x00000000);
            const CallAssetFrame& f = curCallAssetArray[curArrayIndex];
            if (_curSourceBD) {
                // `frame` is the piece to cut from the sheet; spriteSourceSize says where its
                // corner lands on the canvas.
                _destPoint = {double(f.spriteSourceSize.x), double(f.spriteSourceSize.y)};
                canvas->copyPixels(*_curSourceBD, {double(f.frame.x), double(f.frame.y), double(f.frame.w), double(f.frame.h)},
                                   _destPoint, true);
            }
            ++curArrayIndex;
        } else {
            // This tick draws nothing: the play's last frame stays on screen one tick longer.
            curArrayIndex = 0;
            // With 2 frames, ticks 1 and 2 draw and tick 3 counts the play. Tick 9 brings the
            // count to 3 and tick 10 completes. An empty list counts on ticks 1 to 3 and completes
            // on the 4th.
            ++curPlayTimes;
        }
        return;
    }
    // Canvas and listener go before COMPLETE is sent, so a handler may call showMovie at once
    // without its new canvas being freed here.
    freeCanvas();
    stop();
    dispatchEvent(rt::Event::COMPLETE);
}
