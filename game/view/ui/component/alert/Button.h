#pragma once
// A skin button clip (label text_txt over background bg_mc): a tap on the background drops the clip
// 20 px and brings it back, plays the click sound and sends CLICK.
#include <memory>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/text/TextField.h"

class Button : public rt::EventDispatcher {
public:
    static inline const std::string CLICK = "click";
    static constexpr double PRESS_DROP = 20;
    static constexpr double LABEL_MARGIN = 20;

    explicit Button(rt::MovieClipPtr mc);
    ~Button() override;

    std::string text() const;
    // Plain text, all bold; with auto size on, the background grows to the label plus 20 px.
    void setText(const std::string& text);
    void setEnable(bool on);
    void setAutoSize(bool on);
    void setWidth(double width);

    rt::MovieClipPtr mc;

private:
    void onClick(rt::MouseEvent&);

    rt::TextFieldPtr _text_txt;
    std::shared_ptr<rt::Sprite> _bg_mc;
    bool _autoSize = false;
    int _width = 0;
    int _initY = 0;
};
