#pragma once
// The configuration tables, one per workbook sheet, and the builders of the run-time records made from
// them. Filled once at start-up; read-only afterwards. Sends no events.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "model/proxy/BaseProxy.h"
#include "tool/teskal/core/ExcelSheet.h"
#include "model/vo/config/ConfigBossVO.h"
#include "model/vo/config/ConfigGlobalVO.h"
#include "model/vo/config/ConfigMonsterVO.h"
#include "model/vo/config/ConfigPassBossAIVO.h"
#include "model/vo/config/ConfigPassDropAIVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "model/vo/config/ConfigStoreItemVO.h"

class BuffVO;
class MonsterVO;
class PassVO;

// A table: the integer value of its key column to the row.
template <typename VO>
using ConfigDic = std::map<int32_t, std::shared_ptr<VO>>;

class ConfigProxy : public BaseProxy {
public:
    // Prices the workbook does not hold, in gold.
    static constexpr int32_t RELIVE_MONEY = 50;     // all hearts back after the last one is lost
    static constexpr int32_t GET_TIME_MONEY = 100;  // 50 more seconds at the time-out

    // Steering modes.
    static constexpr int32_t CONTROL_MODE0 = 0;  // the fish follows the finger
    static constexpr int32_t CONTROL_MODE1 = 1;  // tilt
    static constexpr int32_t CONTROL_MODE2 = 2;  // tilt, and the finger while it is down
    static constexpr int32_t CONTROL_MODE3 = 3;  // on-screen joystick
    // Shared by all; 0 at every start and never stored. The settings panel sets it.
    static inline int32_t controlMode = CONTROL_MODE0;

    // Fish and boss role files name libraries in this folder of the application folder.
    static constexpr std::string_view MONSTER_FOLDER = "monster/";

    int32_t stageWidth = 0;
    int32_t stageHeight = 0;

    std::shared_ptr<ConfigGlobalVO> globalConfigVO;
    ConfigDic<ConfigSkillVO> skillConfigDic;
    ConfigDic<ConfigMonsterVO> monsterConfigDic;
    ConfigDic<ConfigBossVO> bossConfigDic;
    ConfigDic<ConfigPassVO> passConfigDic;
    ConfigDic<ConfigPassDropAIVO> passDropAIConfigDic;
    ConfigDic<ConfigPassBossAIVO> passBossAIConfigDic;
    ConfigDic<ConfigStoreItemVO> storeConfigDic;

    // Fills the tables from the workbook's sheets, in workbook order, each by its name; a sheet of any
    // other name is read and not used, and a name that comes twice fills its table twice, the later
    // sheet winning. False (logged) when a sheet does not fit its record: start-up stops there.
    bool fillTables(const ExcelSheets& sheets);

    // The row under an id, or null when the table has none (logged): a level, fish, boss or magic the
    // workbook no longer has, as after an update under an old save. Every read of a row goes through
    // these; callers handle null.
    std::shared_ptr<ConfigSkillVO> skillConfig(int32_t id) const;
    std::shared_ptr<ConfigMonsterVO> monsterConfig(int32_t id) const;
    std::shared_ptr<ConfigBossVO> bossConfig(int32_t id) const;
    std::shared_ptr<ConfigPassVO> passConfig(int32_t id) const;
    std::shared_ptr<ConfigPassDropAIVO> passDropAIConfig(int32_t id) const;
    std::shared_ptr<ConfigPassBossAIVO> passBossAIConfig(int32_t id) const;

    // Prefixes MONSTER_FOLDER to the role file of every row of a freshly mapped monster or boss sheet.
    static void prefixRoleFiles(ConfigDic<ConfigMonsterVO>& rows);
    static void prefixRoleFiles(ConfigDic<ConfigBossVO>& rows);

    // A new level record with its fish rows in ascending displayID and one fish record per fish to
    // release; null without a pass row.
    std::shared_ptr<PassVO> buildPassVO(int32_t passID) const;
    // A new fish record (next instance number) from a monster row; null without one.
    std::shared_ptr<MonsterVO> buildMonsterVO(int32_t displayID) const;
    // A new boss record (type TYPE_BOSS, level 4, passID its own id) from a boss row; null without one.
    std::shared_ptr<MonsterVO> buildBossVO(int32_t displayID) const;
    // The buff of a magic at a level 1-3, lasting that level's duration and started now; null when the
    // magic puts no buff, has no row, or the level is out of range.
    std::shared_ptr<BuffVO> buildBuffOfLevel(int32_t skillID, int32_t level) const;
    // The buff of a magic lasting the given ms, not yet started (whoever adds it starts it).
    std::shared_ptr<BuffVO> buildBuffOfTime(int32_t skillID, int32_t durationMs) const;

private:
    std::shared_ptr<BuffVO> buffOf(const ConfigSkillVO& row) const;
};
