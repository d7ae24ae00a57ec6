/*
 * Plays out one sting in order: sound, bite, a timed stun given to the player and the icon row,
 * then the push.
 */
#include "core/ai/JellyfishSting.h"

#include <memory>
#include <string>

#include "core/manager/FrameManager.h"
#include "core/manager/ViewManager.h"
#include "model/vo/BuffVO.h"
#include "model/vo/UserVO.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SoundManager.h"
#include "view/scene/role/MonsterView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"

void JellyfishSting::sting(MonsterView& jellyfish, UserView& player) {
    SoundManager::playBeElectric();
    jellyfish.eatUser();
    auto buff = std::make_shared<BuffVO>();
    buff->displayID = BuffVO::BE_ELECTRIC;
    // Game time, which stands still while the game is stopped.
    buff->initTime = uint32_t(FrameManager::curTime());
    buff->buffCdTime = STING_MS;
    buff->buffLeftTime = STING_MS;
    buff->hasIcon = true;
    buff->buffName = std::string("电晕");
    player.addBuffOfVO(buff);
    if (auto& row = ViewManager::buffTipPanel) row->addBuff(buff);
    // The midpoint: from x 100 with endX 300 the push ends at x 200. The player's vo must be set.
    const double x = (player.x() + player.vo->endX) / 2, y = (player.y() + player.vo->endY) / 2;
    rt::Tween::to(&player, PUSH_SECONDS, {{"x", x}, {"y", y}});
}
