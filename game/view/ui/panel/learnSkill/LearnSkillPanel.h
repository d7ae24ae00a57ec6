#pragma once
// The magic-learned card: it flies from where the magic bubble was eaten to the stage centre, then its
// button drops into place; only then does the button take taps (one second in all). The button hides
// the card and sends "goLearnSkill" with the magic. The card's mask stays up for the magic page, which
// takes it away when it closes.
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/text/TextField.h"
#include "view/ui/panel/BasePanel.h"

class SkillVO;

class LearnSkillPanel : public BasePanel {
public:
    static inline const std::string ICON_SYMBOL = "skillIcon";  // followed by the magic id
    static constexpr double FLIGHT_SECONDS = 0.5;
    static constexpr double DROP_SECONDS = 0.5;
    static constexpr double DROP_HEIGHT = 100;

    explicit LearnSkillPanel(const rt::MovieClipPtr& clip);
    ~LearnSkillPanel() override;

    // The card for that magic, starting at the stage point (x, y).
    void showPanel(std::shared_ptr<SkillVO> skill, int x, int y);

    const std::shared_ptr<SkillVO>& skillVO() const { return _skillVO; }

    rt::TextFieldPtr skillName_txt, skillExplain_txt;
    rt::MovieClipPtr openSkill_btn, skillIcon_mc, bg_mc;

private:
    void onOpenSkill(rt::MouseEvent&);
    void lockButton(bool locked);
    void dropButton();
    void showTexts();

    std::shared_ptr<SkillVO> _skillVO;
    double _buttonY = 0;  // the button's place in the skin
};
