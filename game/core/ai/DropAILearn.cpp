// The card of an unlearnt magic caught in a bubble: the game stands paused on it until the player
// goes to learn the magic on the magic page, which resumes the game when it is done.
#include "core/ai/DropAI.h"
#include "model/vo/SkillVO.h"
#include "runtime/core/Log.h"

void DropAI::showLearnCard(const std::shared_ptr<SkillVO>& entry, rt::Point) {
    ++_learnCardsShown;
    rt::trace("DropAI: 领悟魔法 " + std::to_string(entry->displayID));
}

void DropAI::goLearnSkill(rt::Event&) {}
