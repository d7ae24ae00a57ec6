#pragma once
// The magic-learned card's answer, sent after the card has hidden, with the magic it showed.
#include <memory>
#include <string>

#include "runtime/core/Event.h"

class SkillVO;

class LearnSkillPanelEvent : public rt::Event {
public:
    static inline const std::string GO_LEARN_SKILL = "goLearnSkill";

    LearnSkillPanelEvent(const std::string& type, std::shared_ptr<SkillVO> skill)
        : rt::Event(type), skillVO(std::move(skill)) {}

    std::shared_ptr<SkillVO> skillVO;
};
