// The HUD's hearts, gold, magic counts and clock flights, recorded until its screen draws them; the
// death animation's end is its "userRelive", as the drawn one sends it.
#include <algorithm>
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/SkillVO.h"
#include "tool/util/DelayedCallBackUtil.h"
#include "model/vo/UserVO.h"
#include "runtime/display/DisplayObject.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

// The loss is recorded at once, while USER_RELIVE follows from the delayed callback after
// RELIVE_AFTER_MS.
void PassScenePanel::loseHP() {
    record("loseHP");
    DelayedCallBackUtil::add(
        [this] {
            // Looked up when the delay ends, not when the heart is lost: by then the player may be
            // gone or off its parent, and no event is sent.
            auto& player = ViewManager::userView;
            if (player && player->parent()) dispatchEvent(USER_RELIVE);
        },
        RELIVE_AFTER_MS, this);
}

void PassScenePanel::addHP(double, double) { record("addHP"); }

void PassScenePanel::createInitHpIcon() { record("createInitHpIcon"); }

void PassScenePanel::updateMoney() { record("updateMoney"); }

void PassScenePanel::doSkill(const std::shared_ptr<SkillVO>& skill) {
    record("doSkill " + std::to_string(skill ? skill->displayID : -1) + " " + std::to_string(skill ? skill->num : 0));
}

void PassScenePanel::addTime(double, double) { record("addTime"); }

// Matches the card's skillID property against displayID in the player's list. A card without the
// property searches for -1, and a magic not in the list is not counted.
void PassScenePanel::countCard(const std::shared_ptr<rt::DisplayObject>& card) {
    const auto& data = ModelManager::dataCenterProxy();
    if (!card || !data || !data->userVO()) return;
    auto skill = data->userVO()->skillList.searchItemOf("displayID", card->propertyOr<int32_t>("skillID", -1));
    if (!skill) return;
    // A negative count is lifted to 0 before adding: -1 becomes 1, and 2 becomes 3.
    skill->num = std::max(0, skill->num) + 1;
    data->setSkillNum(skill);
}
