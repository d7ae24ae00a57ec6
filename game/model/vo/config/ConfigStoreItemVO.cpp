/*
 * Lists the seven members of ConfigStoreItemVO for FieldTable in a table that is built on the
 * first call and shared by later ones.
 */
#include "model/vo/config/ConfigStoreItemVO.h"

const FieldTable<ConfigStoreItemVO>& ConfigStoreItemVO::fields() {
    static const FieldTable<ConfigStoreItemVO> table("ConfigStoreItemVO", {
        KP_FIELD(ConfigStoreItemVO, itemID),
        KP_FIELD(ConfigStoreItemVO, price),
        KP_FIELD(ConfigStoreItemVO, num),
        KP_FIELD(ConfigStoreItemVO, giftNum),
        KP_FIELD(ConfigStoreItemVO, type),
        KP_FIELD(ConfigStoreItemVO, explain),
        KP_FIELD(ConfigStoreItemVO, logLabel),
    });
    return table;
}
