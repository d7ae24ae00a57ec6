/*
 * Fills the briefing of one level and starts that level on request. showExplain looks up the
 * level, builds the text with magicLine, lays out the panel with or without a picture and then
 * lets it grow from the tapped point. It keeps the level's row in _config, which is what the start
 * button uses later. The picture arrives through the loader's events and gets its mask then.
 */
#include "view/ui/panel/passExplain/PassExplainPanel.h"

#include <sstream>

#include "core/manager/ModelManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/UserVO.h"
#include "runtime/core/Log.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/tween/Tween.h"
#include "view/ui/panel/GrowOut.h"
#include "view/ui/panel/passEnter/PassStart.h"

namespace {
const std::string LINE_START = "<br><br><font color='#ffff00'>本关可使用魔法：";
const std::string LINE_END = "</font>";

bool learnt(const UserVO* user, int32_t id) {
    if (!user) return false;
    // The first entry with this displayID decides; level 0 counts as not learnt, and so does a
    // missing user or entry.
    for (const auto& skill : user->skillList)
        if (skill && skill->displayID == id) return skill->level != 0;
    return false;
}
}  // namespace

PassExplainPanel::PassExplainPanel(const rt::MovieClipPtr& clip) {
    init(clip);
    if (!_mc) return;
    text_txt = _mc->getChildByNameAs<rt::TextField>("text_txt");
    start_btn = _mc->getChildByNameAs<rt::MovieClip>("start_btn");
    close_btn = _mc->getChildByNameAs<rt::MovieClip>("close_btn");
    explainPic_mc = _mc->getChildByNameAs<rt::MovieClip>("explainPic_mc");
    if (explainPic_mc) {
        mask_mc = explainPic_mc->getChildByName("mask_mc");
        _loader = std::make_shared<MyLoader>();
        // Index 0 puts the picture beneath the holder's other children.
        explainPic_mc->addChildAt(_loader, 0);
        _loader->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE, this, &PassExplainPanel::onPicLoaded);
        _loader->contentLoaderInfo()->addEventListener(rt::LoadEvent::IO_ERROR, this, &PassExplainPanel::onPicFailed);
    }
    if (start_btn) start_btn->addEventListener(rt::MouseEvent::CLICK, this, &PassExplainPanel::onStart);
    if (close_btn) close_btn->addEventListener(rt::MouseEvent::CLICK, this, &PassExplainPanel::onClose);
}

std::string PassExplainPanel::magicLine(const std::string& allSkillID, const UserVO* user) {
    // A level without magic says so even to a player who has learnt both of the skills below.
    if (allSkillID == NONE) return LINE_START + "无" + LINE_END;
    const bool speed = learnt(user, SPEED_SKILL), clear = learnt(user, CLEAR_SKILL);
    std::string line = LINE_START;
    // These two are listed whenever the player has learnt them, whether or not the level's list
    // names them.
    if (speed) line += "  加速";
    if (clear) line += "  清除";
    std::stringstream ids(allSkillID);
    std::string cell;
    while (std::getline(ids, cell, '/')) {
        char* end = nullptr;
        const long id = std::strtol(cell.c_str(), &end, 10);
        // strtol stops at the first character it can't read, so "12a" leaves end on the "a" and is
        // refused. An empty cell, as in "101//201", leaves end on the terminator and needs its own
        // test.
        if (cell.empty() || *end != '\0') {
            rt::trace("关卡魔法编号无效：" + cell);
            continue;
        }
        // Already written above. With 101 learnt, "101/305" gives the speed magic once and then
        // the name of 305; if 101 is not learnt, it is named from its configuration like the
        // others.
        if ((id == SPEED_SKILL && speed) || (id == CLEAR_SKILL && clear)) continue;
        auto skill = ModelManager::configProxy()->skillConfig(int32_t(id));
        if (!skill) {
            // A damaged row would otherwise stop the briefing: the unknown magic is left out.
            rt::trace("关卡魔法没有魔法配置，跳过：" + cell);
            continue;
        }
        line += "  " + skill->skillName.value_or("");
    }
    return line + LINE_END;
}

void PassExplainPanel::showExplain(int32_t passID, int32_t x, int32_t y) {
    if (!_mc) return;
    const auto& config = ModelManager::configProxy();
    auto pass = config->passConfig(passID);
    // An unknown level leaves the panel and the earlier _config untouched.
    if (!pass) return;  // logged by the lookup
    _config = pass;
    auto drop = config->passDropAIConfig(passID);
    // A missing drop row or a missing list counts as "-1", a level without magic.
    const std::string all = drop && drop->allSkillID ? *drop->allSkillID : NONE;
    const auto& user = ModelManager::dataCenterProxy()->userVO();
    if (text_txt) text_txt->setHtmlText(pass->explain.value_or("") + magicLine(all, user.get()));

    const std::string pic = pass->explainPic.value_or(NONE);
    if (pic != NONE) {
        // Under a picture the text starts at 263; without one it moves up to 78 into the free
        // space.
        if (text_txt) text_txt->setY(TEXT_Y_WITH_PIC);
        if (explainPic_mc) explainPic_mc->setVisible(true);
        if (_loader) _loader->goLoad(PIC_FOLDER + pic);
    } else {
        if (text_txt) text_txt->setY(TEXT_Y_WITHOUT);
        if (explainPic_mc) explainPic_mc->setVisible(false);
    }

    // Comes last, so the text and layout are in place before the panel starts to grow.
    GrowOut::run(*this, x, y, PLACE_X, PLACE_Y);
}

void PassExplainPanel::onPicLoaded(rt::Event&) {
    if (_loader && mask_mc) _loader->setMask(mask_mc);
}

void PassExplainPanel::onPicFailed(rt::Event&) { rt::trace("关卡说明图片加载失败：" + _loader->contentLoaderInfo()->url()); }

void PassExplainPanel::onStart(rt::MouseEvent&) {
    // Uses the row of the last briefing shown, so nothing starts before there has been one.
    if (_config) PassStart::startPass(_config->itemID);
}

void PassExplainPanel::onClose(rt::MouseEvent&) { setVisible(false); }

void PassExplainPanel::removeSelf() {
    // A tween still running on the clip would go on changing it after the panel has been removed.
    if (_mc) rt::Tween::killTweensOf(_mc);
    if (_loader) _loader->unloadAndStop();
    if (start_btn) start_btn->removeEventListener(rt::MouseEvent::CLICK, this, &PassExplainPanel::onStart);
    if (close_btn) close_btn->removeEventListener(rt::MouseEvent::CLICK, this, &PassExplainPanel::onClose);
    BasePanel::removeSelf();
}
