#pragma once
// Six help pages, each a picture or explanation movie in a masked holder with one sentence. The page
// index lives for the run, kept between openings. A page button is dimmed only by a tap at the end of
// the row and stays dimmed until the other button moves the page.
#include <array>
#include <memory>
#include <string>

#include "core/base/MyLoader.h"
#include "runtime/text/TextField.h"
#include "view/ui/panel/BasePanel.h"

namespace rt {
class MouseEvent;
}

class HelpPanel : public BasePanel {
public:
    static constexpr int PAGE_COUNT = 6;
    static inline const std::string PIC_FOLDER = "pic/pass/";
    static inline const std::array<std::string, PAGE_COUNT> PICS = {"pass0.kpa", "pass1.jpg", "pass17.kpa",
                                                                   "pass3.jpg", "pass6.kpa",  "pass14.kpa"};
    static inline const std::array<std::string, PAGE_COUNT> TEXTS = {
        "在屏幕上滑动或点击来指挥小鱼游动，吃掉比自己小的鱼就能不断长大！",
        "小心避开海里的水雷，小鱼一旦碰到就会被炸飞！",
        "吃掉小鱼时会吐出鱼骨，鱼骨能打中BOSS，让它受到伤害！",
        "领悟【加速】魔法以后，在屏幕上快速双击就能施放加速！",
        "关卡里会漂来魔法道具，第一次吃到会领悟它的魔法，之后每吃到一个就多一张该魔法的卡片！",
        "领悟【清除】魔法以后，被BOSS的魔法球击中时，马上点击屏幕下方魔法栏里它的图标，就能清除身上的不良状态！"};

    explicit HelpPanel(const rt::MovieClipPtr& clip);
    ~HelpPanel() override;

    void setVisible(bool v) override;
    void removeSelf() override;

    int index() const { return _index; }
    const std::shared_ptr<MyLoader>& loader() const { return _loader; }

    rt::TextFieldPtr text_txt, page_txt;
    rt::MovieClipPtr pre_btn, next_btn, close_btn, explainPic_mc;
    rt::DisplayObjectPtr mask_mc;

private:
    void showPage();
    void onPre(rt::MouseEvent&);
    void onNext(rt::MouseEvent&);
    void onClose(rt::MouseEvent&);
    void onPicLoaded(rt::Event&);
    void onPicFailed(rt::Event&);
    void unhook();

    int _index = 0;
    std::shared_ptr<MyLoader> _loader;
};
