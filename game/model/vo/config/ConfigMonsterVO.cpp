/*
 * Describes a monster row's fields in one table, built on first use.
 */
#include "model/vo/config/ConfigMonsterVO.h"

// The table is a function-local static, so the returned reference stays valid until the program
// ends and callers need not copy it.
const FieldTable<ConfigMonsterVO>& ConfigMonsterVO::fields() {
    static const FieldTable<ConfigMonsterVO> table("ConfigMonsterVO", {
        KP_FIELD(ConfigMonsterVO, displayID),
        KP_FIELD(ConfigMonsterVO, file),
        KP_FIELD(ConfigMonsterVO, passID),
        KP_FIELD(ConfigMonsterVO, monsterNum),
        KP_FIELD(ConfigMonsterVO, speed),
        KP_FIELD(ConfigMonsterVO, randomX),
        KP_FIELD(ConfigMonsterVO, randomY),
        KP_FIELD(ConfigMonsterVO, level),
        KP_FIELD(ConfigMonsterVO, score),
        KP_FIELD(ConfigMonsterVO, monsterView),
        KP_FIELD(ConfigMonsterVO, isGroup),
    });
    return table;
}
