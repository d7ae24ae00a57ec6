/*
 * Gives FieldTable the members of ConfigPassDropAIVO that make up one level's drop settings. The
 * list follows the order of the declarations, which makes a forgotten member easy to spot.
 */
#include "model/vo/config/ConfigPassDropAIVO.h"

// Bomb, HP and jellyfish have the same four columns. The clock adds clockAddTime and the skill
// adds allSkillID, the one Text member among integers.
const FieldTable<ConfigPassDropAIVO>& ConfigPassDropAIVO::fields() {
    // A function-local static is built on the first call and lives until the program ends, so
    // callers may keep the reference.
    static const FieldTable<ConfigPassDropAIVO> table("ConfigPassDropAIVO", {
        KP_FIELD(ConfigPassDropAIVO, passID),
        KP_FIELD(ConfigPassDropAIVO, hasBomb),
        KP_FIELD(ConfigPassDropAIVO, bombBaseSpeed),
        KP_FIELD(ConfigPassDropAIVO, bombFloatSpeed),
        KP_FIELD(ConfigPassDropAIVO, bombMakeBaseTime),
        KP_FIELD(ConfigPassDropAIVO, hasHP),
        KP_FIELD(ConfigPassDropAIVO, hpBaseSpeed),
        KP_FIELD(ConfigPassDropAIVO, hpFloatSpeed),
        KP_FIELD(ConfigPassDropAIVO, hpMakeBaseTime),
        KP_FIELD(ConfigPassDropAIVO, hasJellyfish),
        KP_FIELD(ConfigPassDropAIVO, jellyfishBaseSpeed),
        KP_FIELD(ConfigPassDropAIVO, jellyfishFloatSpeed),
        KP_FIELD(ConfigPassDropAIVO, jellyfishMakeBaseTime),
        KP_FIELD(ConfigPassDropAIVO, hasClock),
        KP_FIELD(ConfigPassDropAIVO, clockAddTime),
        KP_FIELD(ConfigPassDropAIVO, clockBaseSpeed),
        KP_FIELD(ConfigPassDropAIVO, clockFloatSpeed),
        KP_FIELD(ConfigPassDropAIVO, clockMakeBaseTime),
        KP_FIELD(ConfigPassDropAIVO, hasSkill),
        KP_FIELD(ConfigPassDropAIVO, allSkillID),
        KP_FIELD(ConfigPassDropAIVO, skillBaseSpeed),
        KP_FIELD(ConfigPassDropAIVO, skillFloatSpeed),
        KP_FIELD(ConfigPassDropAIVO, skillMakeBaseTime),
    });
    return table;
}
