/*
 * Lists the numbers of a magic or cast in one table built on first use; the configuration row, the
 * weak views and the fish array stay out.
 */
#include "model/vo/SkillVO.h"

const FieldTable<SkillVO>& SkillVO::fields() {
    static const FieldTable<SkillVO> table("SkillVO", {
        KP_FIELD(SkillVO, displayID),
        KP_FIELD(SkillVO, level),
        KP_FIELD(SkillVO, casterID),
        KP_FIELD(SkillVO, casterX),
        KP_FIELD(SkillVO, casterY),
        KP_FIELD(SkillVO, mouseX),
        KP_FIELD(SkillVO, mouseY),
        KP_FIELD(SkillVO, buffCD),
        KP_FIELD(SkillVO, doTime),
        KP_FIELD(SkillVO, ownerID),
        KP_FIELD(SkillVO, curAttack),
        KP_FIELD(SkillVO, num),
    });
    return table;
}
