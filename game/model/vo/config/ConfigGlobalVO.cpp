/*
 * Lists the global row's two role files and three numbers in a table built once and returned by
 * reference.
 */
#include "model/vo/config/ConfigGlobalVO.h"

const FieldTable<ConfigGlobalVO>& ConfigGlobalVO::fields() {
    static const FieldTable<ConfigGlobalVO> table("ConfigGlobalVO", {
        KP_FIELD(ConfigGlobalVO, girlFileURL),
        KP_FIELD(ConfigGlobalVO, boyFileURL),
        KP_FIELD(ConfigGlobalVO, userSpeed),
        KP_FIELD(ConfigGlobalVO, passSceneSpeed),
        KP_FIELD(ConfigGlobalVO, clientID),
    });
    return table;
}
