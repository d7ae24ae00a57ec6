/*
 * Fills one card clip from a magic record. The constructor looks up the named parts once, and
 * setItemData pushes each new record into them, falling back to showBlank when there is no usable
 * one. A missing part is logged but tolerated, so code touching a part checks it for null first.
 */
#include "view/ui/component/dragBox/dragBoxItem/SkillDragBoxItem.h"

#include "model/vo/SkillVO.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "runtime/core/Log.h"
#include "tool/manager/SymbolSource.h"
#include "tool/util/TextFormatUtil.h"

SkillDragBoxItem::SkillDragBoxItem(rt::MovieClipPtr clip) : DragBoxBaseItem(std::move(clip)) {
    if (!mc) mc = std::make_shared<rt::MovieClip>();
    bg_mc = mc->getChildByNameAs<rt::MovieClip>("bg_mc");
    skillIcon_mc = mc->getChildByNameAs<rt::DisplayObjectContainer>("skillIcon_mc");
    lock_mc = mc->getChildByName("lock_mc");
    skillName_txt = mc->getChildByNameAs<rt::TextField>("skillName_txt");
    skillExplain_txt = mc->getChildByNameAs<rt::TextField>("skillExplain_txt");
    if (!bg_mc || !skillIcon_mc || !lock_mc || !skillName_txt || !skillExplain_txt)
        rt::trace("魔法卡片缺少部件：skillDragBoxItem_mc");
    if (bg_mc) bg_mc->stop();
    // A drag moves and scales the cards without drawing their texts again.
    for (const rt::TextFieldPtr& t : {skillName_txt, skillExplain_txt})
        if (t) t->cacheAsBitmap = true;
}

void SkillDragBoxItem::setIcon(rt::DisplayObjectPtr icon) {
    if (!skillIcon_mc) return;
    // Only the topmost child goes, so each call replaces the icon the previous one added; a null
    // icon just clears it.
    if (skillIcon_mc->numChildren() > 0) skillIcon_mc->removeChildAt(skillIcon_mc->numChildren() - 1);
    if (icon) skillIcon_mc->addChild(std::move(icon));
}

void SkillDragBoxItem::showBlank() {
    setIcon(nullptr);
    if (skillName_txt) skillName_txt->setText("");
    if (skillExplain_txt) skillExplain_txt->setText("");
    if (bg_mc) bg_mc->gotoAndStop(1);
    if (lock_mc) lock_mc->setVisible(false);
}

void SkillDragBoxItem::setItemData(const std::any& data) {
    DragBoxBaseItem::setItemData(data);
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. An empty
    // value is blanked silently, a wrong type is logged first.
    const auto* vo = std::any_cast<std::shared_ptr<SkillVO>>(&data);
    if (data.has_value() && !vo) rt::trace("魔法卡片的数据不是魔法记录");
    _skillVO = vo ? *vo : nullptr;
    if (!_skillVO || !_skillVO->config) {
        if (_skillVO) rt::trace("魔法卡片没有配置：" + std::to_string(_skillVO->displayID));
        showBlank();
        return;
    }
    const ConfigSkillVO& config = *_skillVO->config;
    // The symbol is named by id: displayID 7 asks for "skillIcon7".
    setIcon(SymbolSource::make("skillIcon" + std::to_string(_skillVO->displayID)));
    if (skillName_txt) {
        skillName_txt->setText(config.skillName.value_or("") + MAGIC);
        TextFormatUtil::setBold(*skillName_txt, true);
    }
    if (skillExplain_txt) skillExplain_txt->setText(config.skillExplain.value_or(""));
    // The category doubles as the frame number of the background; a blank card uses frame 1.
    if (bg_mc) bg_mc->gotoAndStop(config.skillType);
    // Level 0 means not learnt yet.
    if (lock_mc) lock_mc->setVisible(_skillVO->level == 0);
}
