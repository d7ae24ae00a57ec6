/*
 * Lists the members of ConfigSkillVO for FieldTable, mixing integers, texts and doubles in one
 * table.
 */
#include "model/vo/config/ConfigSkillVO.h"

// The attack, upRate and upCrystal members start as NaN, so one that was not filled differs from a
// real 0. NaN is unequal even to itself, so test it with std::isnan. The upCoin members start at 0
// and give no such sign.
const FieldTable<ConfigSkillVO>& ConfigSkillVO::fields() {
    static const FieldTable<ConfigSkillVO> table("ConfigSkillVO", {
        KP_FIELD(ConfigSkillVO, displayID),
        KP_FIELD(ConfigSkillVO, skillName),
        KP_FIELD(ConfigSkillVO, skillType),
        KP_FIELD(ConfigSkillVO, needPass),
        KP_FIELD(ConfigSkillVO, buffOnly),
        KP_FIELD(ConfigSkillVO, skillExplain),
        KP_FIELD(ConfigSkillVO, price),
        KP_FIELD(ConfigSkillVO, hasBuff),
        KP_FIELD(ConfigSkillVO, buff1),
        KP_FIELD(ConfigSkillVO, buff2),
        KP_FIELD(ConfigSkillVO, buff3),
        KP_FIELD(ConfigSkillVO, attack1),
        KP_FIELD(ConfigSkillVO, attack2),
        KP_FIELD(ConfigSkillVO, attack3),
        KP_FIELD(ConfigSkillVO, relationSkillID),
        KP_FIELD(ConfigSkillVO, upCoin1),
        KP_FIELD(ConfigSkillVO, upRate1),
        KP_FIELD(ConfigSkillVO, upCrystal1),
        KP_FIELD(ConfigSkillVO, upCoin2),
        KP_FIELD(ConfigSkillVO, upRate2),
        KP_FIELD(ConfigSkillVO, upCrystal2),
    });
    return table;
}
