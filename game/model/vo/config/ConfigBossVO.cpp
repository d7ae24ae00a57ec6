/*
 * Describes the columns of a boss row in one table that is built on the first call and then
 * shared.
 */
#include "model/vo/config/ConfigBossVO.h"

// Covers every data member the class declares. A member added to the class does not enter the
// table by itself: it needs its own KP_FIELD entry here.
const FieldTable<ConfigBossVO>& ConfigBossVO::fields() {
    static const FieldTable<ConfigBossVO> table("ConfigBossVO", {
        KP_FIELD(ConfigBossVO, displayID),
        KP_FIELD(ConfigBossVO, file),
        KP_FIELD(ConfigBossVO, name),
        KP_FIELD(ConfigBossVO, startTalk),
        KP_FIELD(ConfigBossVO, endTalk),
        KP_FIELD(ConfigBossVO, nextTalk),
        KP_FIELD(ConfigBossVO, skillID),
        KP_FIELD(ConfigBossVO, skillCD),
        KP_FIELD(ConfigBossVO, buffID),
        KP_FIELD(ConfigBossVO, buffCD),
        KP_FIELD(ConfigBossVO, skillBolTime),
        KP_FIELD(ConfigBossVO, speed),
        KP_FIELD(ConfigBossVO, monsterView),
        KP_FIELD(ConfigBossVO, attackView),
        KP_FIELD(ConfigBossVO, makeCoinNum),
        KP_FIELD(ConfigBossVO, coinCatchNum),
        KP_FIELD(ConfigBossVO, coinCatchRate),
        KP_FIELD(ConfigBossVO, moneyCatchNum),
        KP_FIELD(ConfigBossVO, moneyCatchRate),
    });
    return table;
}
