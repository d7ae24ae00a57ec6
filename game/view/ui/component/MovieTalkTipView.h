#pragma once
// The speech bubble of story and boss lines: a typewriter reveal stepped on game frames (it halts while
// the game clock is stopped), ended by itself (AUTO) or by a click anywhere after the reveal (CLICK),
// then COMPLETE. One instance for the whole game; a new show restarts it from the beginning.
#include <cstdint>
#include <memory>
#include <string>

#include "core/base/MySprite.h"
#include "core/manager/FrameManagerEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

class MovieTalkTipView : public MySprite {
public:
    static constexpr int AUTO = 0;
    static constexpr int CLICK = 1;
    static constexpr int AUTO_WORD_FRAME = 5;
    static constexpr int CLICK_WORD_FRAME = 2;

    MovieTalkTipView();
    ~MovieTalkTipView() override;

    void showTip(rt::DisplayObjectContainer* container, const std::string& html, int x, int y, int endType,
                 uint32_t color = 0x000000);
    // The whole text at once: no reveal, no end, no event; the caller removes it.
    void showTextTip(rt::DisplayObjectContainer* container, const std::string& html, int x, int y, int endType,
                     uint32_t color = 0x000000);
    // Goes from any state without an event.
    void removeSelf();

    rt::MovieClipPtr mc;
    rt::TextFieldPtr text_txt;
    rt::DisplayObjectPtr bg_mc;

    bool waitingForClick() const { return _waitingClick; }

private:
    void start(rt::DisplayObjectContainer* container, const std::string& html, int x, int y, int endType,
               uint32_t color);
    void onGameFrame(FrameManagerEvent&);
    void onStageClick(rt::MouseEvent&);
    void end();
    void stopListening();

    std::string _tip;
    int _showWordFrame = CLICK_WORD_FRAME;
    int _curWordIndex = 0;
    rt::DisplayObjectContainer* _container = nullptr;
    int _endType = AUTO;
    bool _waitingClick = false;
};
