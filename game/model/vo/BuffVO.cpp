/*
 * Builds the field table of a buff once, on the first call, and shares it afterwards; the weak
 * owner link is left out of it.
 */
#include "model/vo/BuffVO.h"

const FieldTable<BuffVO>& BuffVO::fields() {
    static const FieldTable<BuffVO> table("BuffVO", {
        KP_FIELD(BuffVO, displayID),
        KP_FIELD(BuffVO, buffName),
        KP_FIELD(BuffVO, initTime),
        KP_FIELD(BuffVO, buffCdTime),
        KP_FIELD(BuffVO, buffLeftTime),
        KP_FIELD(BuffVO, hasIcon),
        KP_FIELD(BuffVO, buffType),
        KP_FIELD(BuffVO, buffOnly),
        KP_FIELD(BuffVO, buffExpain),
        KP_FIELD(BuffVO, buffLevel),
    });
    return table;
}
