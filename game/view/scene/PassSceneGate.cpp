// The magic gate every cast of the player passes, the table of what makes each magic's cast, and the
// double tap that casts the speed-up.
#include <functional>
#include <map>

#include "core/manager/FrameManager.h"
#include "core/skill/BaseSkill.h"
#include "core/skill/BuffSkills.h"
#include "core/skill/Skill102.h"
#include "core/skill/Skill104.h"
#include "core/skill/Skill105.h"
#include "core/skill/Skill106.h"
#include "core/skill/Skill201.h"
#include "core/skill/Skill301.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "runtime/core/Log.h"
#include "tool/manager/TextTipManager.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

namespace {

// SPEED_UP is also looked up as a buff, so one number names both the magic and the running buff it
// is checked against.
constexpr int32_t SPEED_UP = 101, DARTS = 106, FORM_UP = 103;
// Looked up among the player's buffs only; the table below has no maker for it.
constexpr int32_t SEAL_CURSE = 303;

using Maker = std::function<std::shared_ptr<BaseSkill>()>;

// Wraps the construction of S, so the table holds recipes and each call yields a new effect with
// no state left from an earlier cast.
template <typename S>
Maker maker() {
    return [] { return std::make_shared<S>(); };
}

// The table is built on the first call and shared afterwards. A magic without an entry here is
// refused by userDoSkill, so a new effect class needs its line.
const std::map<int32_t, Maker>& makers() {
    static const std::map<int32_t, Maker> table = {
        {101, maker<Skill101>()}, {102, maker<Skill102>()}, {103, maker<Skill103>()}, {104, maker<Skill104>()},
        {105, maker<Skill105>()}, {106, maker<Skill106>()}, {201, maker<Skill201>()}, {202, maker<Skill202>()},
        {203, maker<Skill203>()}, {301, maker<Skill301>()},
    };
    return table;
}

// A missing config or name gives an empty string, so a refusal tip can still be put together.
std::string nameOf(const SkillVO& skill) { return skill.config ? skill.config->skillName.value_or("") : ""; }

}  // namespace

// Returns null for an ID without a maker; callers must test for it.
std::shared_ptr<BaseSkill> PassSceneView::makeSkill(int32_t skillID) {
    auto it = makers().find(skillID);
    return it == makers().end() ? nullptr : it->second();
}

// The IDs come out in ascending order, because std::map iterates by key.
std::vector<int32_t> PassSceneView::skillMakerIDs() {
    std::vector<int32_t> ids;
    for (auto& [id, make] : makers()) ids.push_back(id);
    return ids;
}

// Returns the record of a cast that went through, or null. The checks run in a fixed order and the
// first that fails picks the tip, so an unlearned magic without cards reports the missing
// learning. A missing player or record returns before refuse and is not counted as refused.
std::shared_ptr<SkillVO> PassSceneView::userDoSkill(int32_t skillID) {
    if (!userView || !userView->vo) return nullptr;
    UserVO& player = *userView->vo;
    auto skill = player.skillList.searchItemOf("displayID", skillID);
    if (!skill) {
        rt::trace("userDoSkill: 玩家没有魔法 " + std::to_string(skillID));
        return nullptr;
    }
    const double now = FrameManager::curTime();
    const auto refuse = [this](const std::string& tip) -> std::shared_ptr<SkillVO> {
        ++_outcome.refused;
        if (!tip.empty()) TextTipManager::showTip(tip);
        return nullptr;
    };
    const bool bossLevel = passVO && passVO->config && passVO->config->type == TYPE_BOSS_LEVEL;
    // 1-8.
    if (skill->level == 0) return refuse("您还你没有领悟【" + nameOf(*skill) + "】魔法！");
    if (skill->num <= 0) return refuse("您没有【" + nameOf(*skill) + "】魔法卡了！");
    // Refused without a tip, yet still counted.
    if (now - skill->doTime < SKILL_LOCK_MS) return refuse("");
    if (userView->searchBuffOf(SEAL_CURSE)) return refuse("您被【封印】，不能施放任何魔法！！！");
    if (!userView->canDoSkill()) return refuse("您现在不能施放魔法！！！");
    if (skillID == DARTS && !bossLevel) return refuse("刺杀 魔法只能在BOSS关卡施放！");
    if (skillID == FORM_UP && player.eatLevel == 3) return refuse("您已经达到最高形态！");
    // With bossDropCoinHP at 100, a boss at 100 or below blocks magic 102 but still lets 101
    // through.
    if (bossLevel && bossView && bossView->vo && bossView->vo->curHP <= passVO->config->bossDropCoinHP && skillID != SPEED_UP)
        return refuse("您现在不能施放此魔法！");
    // Made before the record is touched, so a magic without an effect costs neither a card nor the
    // lock time.
    auto effect = makeSkill(skillID);
    if (!effect) {
        rt::trace("userDoSkill: 魔法 " + std::to_string(skillID) + " 没有效果");
        return refuse("");
    }
    // Filling the record.
    skill->doTime = now;
    skill->casterX = int32_t(userView->x()), skill->casterY = int32_t(userView->y());
    skill->mouseX = int32_t(mouseX()), skill->mouseY = int32_t(mouseY());
    skill->userView = userView;
    skill->allMonsterArray = monsterArray;
    skill->casterBossrView = bossView;
    // The cast.
    _skillArray.push_back(effect);
    // The effect is already in _skillArray, so an endSkills reached during the cast ends it too.
    // The card is taken afterwards, and the panel and the stored data then get the lowered count.
    effect->userDoSkill(skill);
    --skill->num;
    if (auto& hud = ViewManager::passScenePanel) hud->doSkill(skill);
    if (const auto& data = ModelManager::dataCenterProxy()) data->setSkillNum(skill);
    ++_outcome.casts[skillID];
    return skill;
}

void PassSceneView::doubleClickHandler(rt::Event&) {
    // A tap on a talk while the clock stands is no cast.
    if (!FrameManager::running() || !userView || !userView->vo) return;
    const double now = FrameManager::curTime();
    // The first tap opens the window and a second inside it casts. The window is not reset by the
    // cast, so a third tap comes here again and is stopped by the running buff or by the lock on
    // doTime.
    if (now - _skillKeyTime < SKILL_LOCK_MS) {
        auto speed = userView->vo->skillList.searchItemOf("displayID", SPEED_UP);
        if (speed && speed->level != 0 && !userView->searchBuffOf(SPEED_UP)) userDoSkill(SPEED_UP);
    } else {
        _skillKeyTime = now;
    }
}

void PassSceneView::endSkills() {
    // The list is moved out first, so an endSkill that changes _skillArray cannot upset the loop.
    auto casts = std::move(_skillArray);
    _skillArray.clear();
    for (auto& c : casts) c->endSkill();
}
