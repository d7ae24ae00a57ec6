/*
 * Lists the members of ConfigPassVO for FieldTable, so that one level's rules, rewards and
 * briefing are reachable through a single shared table object.
 */
#include "model/vo/config/ConfigPassVO.h"

const FieldTable<ConfigPassVO>& ConfigPassVO::fields() {
    // Built once, on first use. Two members, explain and explainPic, are Text and the others are
    // 32-bit integers, so the table has to handle both.
    static const FieldTable<ConfigPassVO> table("ConfigPassVO", {
        KP_FIELD(ConfigPassVO, itemID),
        KP_FIELD(ConfigPassVO, type),
        KP_FIELD(ConfigPassVO, sea),
        KP_FIELD(ConfigPassVO, makeGroupMonsterTime),
        KP_FIELD(ConfigPassVO, makeBigMonsterLevel),
        KP_FIELD(ConfigPassVO, totalScore),
        KP_FIELD(ConfigPassVO, score1),
        KP_FIELD(ConfigPassVO, score2),
        KP_FIELD(ConfigPassVO, bossHP),
        KP_FIELD(ConfigPassVO, lifeRewardMoney),
        KP_FIELD(ConfigPassVO, timeRewardMoney),
        KP_FIELD(ConfigPassVO, bossDropCoinHP),
        KP_FIELD(ConfigPassVO, bossDropCoinNum),
        KP_FIELD(ConfigPassVO, explain),
        KP_FIELD(ConfigPassVO, explainPic),
        KP_FIELD(ConfigPassVO, maxTime),
        KP_FIELD(ConfigPassVO, passTime2),
        KP_FIELD(ConfigPassVO, passTime3),
    });
    return table;
}
