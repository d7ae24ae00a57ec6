/*
 * Describes the boss-call columns of a level to FieldTable, one entry per member of
 * ConfigPassBossAIVO. The table knows only what is listed here, so a new member needs its own line
 * as well as its declaration.
 */
#include "model/vo/config/ConfigPassBossAIVO.h"

// The calls do not share one shape: bomb, jellyfish and dorado have a base and a float speed, bone
// has a single speed, and the king fish has a speed but no count.
const FieldTable<ConfigPassBossAIVO>& ConfigPassBossAIVO::fields() {
    static const FieldTable<ConfigPassBossAIVO> table("ConfigPassBossAIVO", {
        KP_FIELD(ConfigPassBossAIVO, passID),
        KP_FIELD(ConfigPassBossAIVO, callTime),
        KP_FIELD(ConfigPassBossAIVO, callBomb),
        KP_FIELD(ConfigPassBossAIVO, bombNum),
        KP_FIELD(ConfigPassBossAIVO, bombBaseSpeed),
        KP_FIELD(ConfigPassBossAIVO, bombFloatSpeed),
        KP_FIELD(ConfigPassBossAIVO, callBone),
        KP_FIELD(ConfigPassBossAIVO, boneNum),
        KP_FIELD(ConfigPassBossAIVO, boneSpeed),
        KP_FIELD(ConfigPassBossAIVO, callJellyfish),
        KP_FIELD(ConfigPassBossAIVO, jellyfishNum),
        KP_FIELD(ConfigPassBossAIVO, jellyfishBaseSpeed),
        KP_FIELD(ConfigPassBossAIVO, jellyfishFloatSpeed),
        KP_FIELD(ConfigPassBossAIVO, callDorado),
        KP_FIELD(ConfigPassBossAIVO, doradoNum),
        KP_FIELD(ConfigPassBossAIVO, doradoBaseSpeed),
        KP_FIELD(ConfigPassBossAIVO, doradoFloatSpeed),
        KP_FIELD(ConfigPassBossAIVO, callKingFish),
        KP_FIELD(ConfigPassBossAIVO, kingFishSpeed),
        KP_FIELD(ConfigPassBossAIVO, callMonster),
        KP_FIELD(ConfigPassBossAIVO, monsterNum),
        KP_FIELD(ConfigPassBossAIVO, monsterID),
        KP_FIELD(ConfigPassBossAIVO, callMask),
        KP_FIELD(ConfigPassBossAIVO, maskTime),
    });
    return table;
}
