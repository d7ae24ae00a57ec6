#pragma once
// One running buff or curse in the buff row: its icon, its name and a time bar (helpful or harmful)
// that shrinks over the buff's full duration from the moment the icon is made, on game frames. An
// icon of an untimed buff (buffCdTime -1) stays full until it is removed.
#include <cstdint>
#include <memory>

#include "core/base/MySprite.h"
#include "model/vo/BuffVO.h"
#include "runtime/display/MovieClip.h"
#include "runtime/text/TextField.h"

class FrameManagerEvent;

class BuffIcon : public MySprite {
public:
    static constexpr double ICON_SIZE = 60;
    static constexpr int HELPFUL = 1;

    explicit BuffIcon(std::shared_ptr<BuffVO> buff);
    ~BuffIcon() override;

    void setData(std::shared_ptr<BuffVO> buff);
    // Stops the countdown and leaves the parent.
    void removeSelf();

    rt::MovieClipPtr mc;
    rt::TextFieldPtr name_txt;
    std::shared_ptr<rt::DisplayObjectContainer> icon_mc;
    rt::DisplayObjectPtr buffBar_mc;
    rt::DisplayObjectPtr debuffBar_mc;
    std::shared_ptr<BuffVO> vo;

private:
    void onFrame(FrameManagerEvent&);
    void stopCountdown();

    double _startTime = 0;
    double _barInitWidth = 0;
    bool _counting = false;
};
