/*
 * Gives the four values of a cleared level's result as one table, built once and shared.
 */
#include "model/vo/UserPassVO.h"

const FieldTable<UserPassVO>& UserPassVO::fields() {
    static const FieldTable<UserPassVO> table("UserPassVO", {
        KP_FIELD(UserPassVO, passID),
        KP_FIELD(UserPassVO, lifeLevel),
        KP_FIELD(UserPassVO, speedLevel),
        KP_FIELD(UserPassVO, bestTime),
    });
    return table;
}
