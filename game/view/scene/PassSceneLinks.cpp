// What the magic page calls on the level scene: the level's side of its learning close (the magic bar
// again, the learn card's mask away, the guide's box with the magic's icon, whose continue resumes the
// level with the invincibility buff).
#include "core/manager/ViewManager.h"
#include "model/vo/BuffVO.h"
#include "model/vo/SkillVO.h"
#include "tool/manager/PopManager.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"
#include "view/ui/panel/learnSkill/LearnSkillPanel.h"
#include "view/ui/panel/npc/NpcPanel.h"
#include "view/ui/panel/npc/NpcPanelEvent.h"
#include "view/ui/panel/passScene/PassScenePanel.h"
#include "view/ui/panel/petList/SkillPage.h"

void PassSceneView::linkPanels() {
    auto life = lifeToken();
    // Each call does nothing once the scene is gone.
    auto alive = [life] {
        auto l = life.lock();
        return l && *l;
    };
    auto& hooks = SkillPage::levelHooks;
    hooks.updateSkillBar = [this, alive] {
        if (alive()) updateSkillBar();
    };
    hooks.removeLearnMask = [] {
        if (auto& card = ViewManager::learnSkillPanel; card && card->mc()) PopManager::remove(card->mc().get());
    };
    hooks.showGuide = [this, alive](const std::shared_ptr<SkillVO>& skill, const std::string& html,
                                    std::function<void()> onGoon) {
        auto& npc = ViewManager::npcPanel;
        if (!alive() || !npc) {
            if (onGoon) onGoon();
            return;
        }
        if (skill) _outcome.learned.push_back(skill->displayID);
        _learnGoon = std::move(onGoon);
        if (skill) npc->showSkillIcon(skill->displayID);
        npc->showPanel(html, true, true, false, false);
        npc->addEventListener(NpcPanelEvent::NPC_GOON, this, &PassSceneView::learnGoonHandler);
    };
    // The box closed itself on continue; closing again changes nothing.
    hooks.hideGuide = [] {
        if (auto& npc = ViewManager::npcPanel) npc->closePanel();
    };
    hooks.startMovie = [this, alive] {
        if (alive()) startMovie();
    };
    hooks.addBuff = [this, alive](const std::shared_ptr<BuffVO>& buff) {
        if (!alive()) return;
        if (userView) userView->addBuffOfVO(buff);
        if (auto& row = ViewManager::buffTipPanel) row->addBuff(buff);
    };
    hooks.updateCounters = [] {
        if (auto& hud = ViewManager::passScenePanel) {
            hud->updateMoney();
            hud->updateCoin();
        }
    };
}

void PassSceneView::learnGoonHandler(rt::Event&) {
    if (auto& npc = ViewManager::npcPanel) npc->removeEventListener(NpcPanelEvent::NPC_GOON, this, &PassSceneView::learnGoonHandler);
    auto goon = std::move(_learnGoon);
    _learnGoon = nullptr;
    if (goon) goon();
}
