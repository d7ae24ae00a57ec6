/*
 * Gives a pet's stored values as one shared table, built on first use; the constant MAX_LEVEL is
 * not among them.
 */
#include "model/vo/UserPetVO.h"

const FieldTable<UserPetVO>& UserPetVO::fields() {
    static const FieldTable<UserPetVO> table("UserPetVO", {
        KP_FIELD(UserPetVO, petID),
        KP_FIELD(UserPetVO, createTime),
        KP_FIELD(UserPetVO, makeCoinTime),
        KP_FIELD(UserPetVO, level),
        KP_FIELD(UserPetVO, makeCoinNum),
        KP_FIELD(UserPetVO, makeType),
    });
    return table;
}
