/*
 * Lists a level's plain numbers in one shared table; its configuration, monster rows, waiting fish
 * and the static field size are not in it.
 */
#include "model/vo/PassVO.h"

const FieldTable<PassVO>& PassVO::fields() {
    static const FieldTable<PassVO> table("PassVO", {
        KP_FIELD(PassVO, itemID),
        KP_FIELD(PassVO, bossCallTimeBetween),
        KP_FIELD(PassVO, bossCallNextTime),
        KP_FIELD(PassVO, startTime),
        KP_FIELD(PassVO, endTime),
        KP_FIELD(PassVO, curPassTime),
        KP_FIELD(PassVO, groupMonsterID),
        KP_FIELD(PassVO, groupMonsterNum),
    });
    return table;
}
