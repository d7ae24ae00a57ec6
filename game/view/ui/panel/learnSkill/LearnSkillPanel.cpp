/*
 * Presents a newly learned magic on a card that flies to the stage centre and then drops its
 * button in. showPanel resets the card and starts the flight, the flight's completion calls
 * dropButton, and that tween's completion unlocks the button. A press hides the card and sends the
 * magic on in a LearnSkillPanelEvent. _skillVO is shared by all these steps and is replaced at
 * each showing.
 */
#include "view/ui/panel/learnSkill/LearnSkillPanel.h"

#include "model/vo/SkillVO.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/SymbolSource.h"
#include "tool/util/TextFormatUtil.h"
#include "view/ui/panel/PanelButtons.h"
#include "view/ui/panel/learnSkill/LearnSkillPanelEvent.h"

LearnSkillPanel::LearnSkillPanel(const rt::MovieClipPtr& clip) {
    init(clip);
    if (!_mc) return;
    skillName_txt = _mc->getChildByNameAs<rt::TextField>("skillName_txt");
    skillExplain_txt = _mc->getChildByNameAs<rt::TextField>("skillExplain_txt");
    openSkill_btn = PanelButtons::bind(*_mc, "openSkill_btn", this, &LearnSkillPanel::onOpenSkill);
    skillIcon_mc = _mc->getChildByNameAs<rt::MovieClip>("skillIcon_mc");
    bg_mc = _mc->getChildByNameAs<rt::MovieClip>("bg_mc");
    if (bg_mc) bg_mc->gotoAndStop(1);
    // Read before any tween has moved the button, so this is its resting place, to which every
    // later drop returns.
    if (openSkill_btn) _buttonY = openSkill_btn->y();
}

LearnSkillPanel::~LearnSkillPanel() {
    // Both tweens' completion callbacks capture this, so they must not fire once the panel is
    // gone.
    if (_mc) rt::Tween::killTweensOf(_mc);
    if (openSkill_btn) rt::Tween::killTweensOf(openSkill_btn);
    PanelButtons::unbind(openSkill_btn, this, &LearnSkillPanel::onOpenSkill);
}

void LearnSkillPanel::showPanel(std::shared_ptr<SkillVO> skill, int x, int y) {
    if (!_mc || !skill) return;
    setVisible(true);
    _mc->setX(x);
    _mc->setY(y);
    // The card starts at zero size and grows to full scale during the flight.
    _mc->setScaleX(0);
    _mc->setScaleY(0);
    _skillVO = std::move(skill);
    lockButton(true);
    if (openSkill_btn) {
        // A drop left over from an earlier showing would go on moving the button, and its
        // completion would unlock it while the new card is still flying.
        rt::Tween::killTweensOf(openSkill_btn);
        openSkill_btn->setVisible(false);
        openSkill_btn->setY(_buttonY);
    }
    PopManager::show(_mc, _mc->parent());
    if (skillIcon_mc) {
        // addChild puts an icon on top, so the topmost child is the one left by the previous
        // showing. It goes before the new icon is added, or icons would pile up.
        if (skillIcon_mc->numChildren() > 0) skillIcon_mc->removeChildAt(skillIcon_mc->numChildren() - 1);
        if (auto icon = SymbolSource::make(ICON_SYMBOL + std::to_string(_skillVO->displayID)))
            skillIcon_mc->addChild(icon);
    }
    showTexts();
    // The magic's type doubles as the background's frame number, so type 2 shows frame 2. Without
    // a config the frame stays as it was.
    if (bg_mc && _skillVO->config) bg_mc->gotoAndStop(_skillVO->config->skillType);
    const rt::Stage& stage = rt::stage();
    // On an 800 by 480 stage the card ends at (400, 240). backOut carries it slightly past the
    // target before it settles.
    rt::Tween::to(_mc.get(), FLIGHT_SECONDS,
                  {{"x", stage.stageWidth() / 2}, {"y", stage.stageHeight() / 2}, {"scaleX", 1}, {"scaleY", 1}},
                  {.ease = rt::Ease::backOut, .onComplete = [this] { dropButton(); }, .owner = this});
}

// Without a config or a name the texts are still written, just with the name left out.
void LearnSkillPanel::showTexts() {
    const std::string name = _skillVO->config ? _skillVO->config->skillName.value_or("") : "";
    if (skillName_txt) {
        skillName_txt->setText(name + "魔法");
        TextFormatUtil::setBold(*skillName_txt, true);
    }
    if (skillExplain_txt)
        skillExplain_txt->setText("恭喜领悟" + name + "魔法，并获赠 " + std::to_string(_skillVO->num) + "张 魔法卡！");
}

// Both flags are needed: one covers the button clip itself, the other the parts inside it.
void LearnSkillPanel::lockButton(bool locked) {
    if (!openSkill_btn) return;
    openSkill_btn->setMouseEnabled(!locked);
    openSkill_btn->setMouseChildren(!locked);
}

void LearnSkillPanel::dropButton() {
    if (!openSkill_btn) return;
    openSkill_btn->setVisible(true);
    // With a resting y of 300 the button appears at 200 and falls to 300, still locked until it
    // lands.
    openSkill_btn->setY(_buttonY - DROP_HEIGHT);
    rt::Tween::to(openSkill_btn.get(), DROP_SECONDS, {{"y", _buttonY}},
                  {.ease = rt::Ease::backOut, .onComplete = [this] { lockButton(false); }, .owner = this});
}

void LearnSkillPanel::onOpenSkill(rt::MouseEvent&) {
    setVisible(false);  // its mask stays for the magic page to take away
    LearnSkillPanelEvent e(LearnSkillPanelEvent::GO_LEARN_SKILL, _skillVO);
    dispatchEvent(e);
}
