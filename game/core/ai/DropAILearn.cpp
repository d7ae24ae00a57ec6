// The card of an unlearnt magic caught in a bubble: the game stands paused on it; its button opens the
// magic page in learning mode, which resumes the game when the learning is done.
#include "core/ai/DropAI.h"
#include "core/manager/ViewManager.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserVO.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/learnSkill/LearnSkillPanel.h"
#include "view/ui/panel/learnSkill/LearnSkillPanelEvent.h"
#include "view/ui/panel/petList/PetListPanel.h"

void DropAI::showLearnCard(const std::shared_ptr<SkillVO>& entry, rt::Point stagePoint) {
    ++_learnCardsShown;
    auto& card = ViewManager::learnSkillPanel;
    if (!card) return;
    card->showPanel(entry, int(stagePoint.x), int(stagePoint.y));
    // Once for the run: adding it again changes nothing.
    card->addEventListener(LearnSkillPanelEvent::GO_LEARN_SKILL, this, &DropAI::goLearnSkill);
}

void DropAI::goLearnSkill(rt::Event& e) {
    auto& page = ViewManager::petListPanel;
    if (!page) return;
    page->setVisible(true);
    auto* learn = dynamic_cast<LearnSkillPanelEvent*>(&e);
    auto player = _userView.lock();
    if (!learn || !learn->skillVO || !player || !player->vo) return;
    const auto& list = player->vo->skillList.proxyArray;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->displayID == learn->skillVO->displayID && list[i]->level == 0) {
            page->showLearnSkill(int(i));
            return;
        }
}
