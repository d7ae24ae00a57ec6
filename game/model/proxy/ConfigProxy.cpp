/*
 * Maps the workbook's sheets to tables of shared rows and builds run-time records from them.
 * fillTables replaces one table for each sheet name it knows; the row getters go through one
 * lookup that logs a miss and gives null, and the builders start from such a getter and hand its
 * null on. A level is built from its own row and the monster rows that name it, with
 * buildMonsterVO called once per fish. The tables must be filled before any builder runs, since a
 * lookup in an empty table is a miss.
 */
#include "model/proxy/ConfigProxy.h"

#include <algorithm>
#include <string>

#include "core/manager/FrameManager.h"
#include "model/vo/BuffVO.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/PassVO.h"
#include "runtime/core/Log.h"
#include "tool/teskal/core/ExcelMapper.h"

namespace {

template <typename VO>
std::shared_ptr<VO> rowOf(const ConfigDic<VO>& dic, int32_t id, const char* sheet) {
    // A key that holds a null row counts as missing too, so a non-null answer is always a usable
    // row.
    auto it = dic.find(id);
    if (it != dic.end() && it->second) return it->second;
    rt::traceAll("配置表", sheet, "中没有这一行：", id);
    return nullptr;
}

template <typename VO>
void prefixFiles(ConfigDic<VO>& rows) {
    // Changes the rows in place, so it must run once per mapped table: a second pass would turn
    // monster/a into monster/monster/a. A row without a file keeps none.
    for (auto& [id, row] : rows)
        if (row && row->file) row->file = std::string(ConfigProxy::MONSTER_FOLDER) + *row->file;
}

}  // namespace

bool ConfigProxy::fillTables(const ExcelSheets& sheets) {
    // A FieldError stops the loop at the sheet that raised it. Tables filled from earlier sheets
    // stay filled, while that sheet's table and those of later sheets keep what they held before.
    try {
        for (const auto& sheet : sheets) {
            if (sheet.name == "globalConfig") {
                globalConfigVO = ExcelMapper::mapOne<ConfigGlobalVO>(sheet);
            } else if (sheet.name == "skill") {
                skillConfigDic = ExcelMapper::mapAll<ConfigSkillVO>(sheet, "displayID");
            } else if (sheet.name == "monster") {
                monsterConfigDic = ExcelMapper::mapAll<ConfigMonsterVO>(sheet, "displayID");
                prefixRoleFiles(monsterConfigDic);
            } else if (sheet.name == "boss") {
                bossConfigDic = ExcelMapper::mapAll<ConfigBossVO>(sheet, "displayID");
                prefixRoleFiles(bossConfigDic);
            } else if (sheet.name == "pass") {
                passConfigDic = ExcelMapper::mapAll<ConfigPassVO>(sheet, "itemID");
            } else if (sheet.name == "passDropAI") {
                passDropAIConfigDic = ExcelMapper::mapAll<ConfigPassDropAIVO>(sheet, "passID");
            } else if (sheet.name == "passBossAI") {
                passBossAIConfigDic = ExcelMapper::mapAll<ConfigPassBossAIVO>(sheet, "passID");
            } else if (sheet.name == "store") {
                storeConfigDic = ExcelMapper::mapAll<ConfigStoreItemVO>(sheet, "itemID");
            }
        }
    } catch (const FieldError& e) {
        rt::traceOutside("配置表解析失败： ", e.what());
        return false;
    }
    return true;
}

std::shared_ptr<ConfigSkillVO> ConfigProxy::skillConfig(int32_t id) const { return rowOf(skillConfigDic, id, "skill"); }
std::shared_ptr<ConfigMonsterVO> ConfigProxy::monsterConfig(int32_t id) const { return rowOf(monsterConfigDic, id, "monster"); }
std::shared_ptr<ConfigBossVO> ConfigProxy::bossConfig(int32_t id) const { return rowOf(bossConfigDic, id, "boss"); }
std::shared_ptr<ConfigPassVO> ConfigProxy::passConfig(int32_t id) const { return rowOf(passConfigDic, id, "pass"); }
std::shared_ptr<ConfigPassDropAIVO> ConfigProxy::passDropAIConfig(int32_t id) const {
    return rowOf(passDropAIConfigDic, id, "passDropAI");
}
std::shared_ptr<ConfigPassBossAIVO> ConfigProxy::passBossAIConfig(int32_t id) const {
    return rowOf(passBossAIConfigDic, id, "passBossAI");
}

void ConfigProxy::prefixRoleFiles(ConfigDic<ConfigMonsterVO>& rows) { prefixFiles(rows); }
void ConfigProxy::prefixRoleFiles(ConfigDic<ConfigBossVO>& rows) { prefixFiles(rows); }

std::shared_ptr<PassVO> ConfigProxy::buildPassVO(int32_t passID) const {
    auto row = passConfig(passID);
    if (!row) return nullptr;
    auto pass = std::make_shared<PassVO>();
    pass->itemID = row->itemID;
    pass->config = row;
    // Rows in key order, so a kind's fish stand together and the order is the same on every run.
    for (const auto& [id, kind] : monsterConfigDic) {
        // The whole monster table is walked, since it is keyed by displayID and not by level; the
        // kinds of other levels are passed over here.
        if (!kind || kind->passID != passID) continue;
        pass->monsterConfigVoArray.push_back(kind);
        // Each group kind overwrites the one before, so with several in a level the one with the
        // highest key is kept.
        if (kind->isGroup == 1) {
            pass->groupMonsterID = kind->displayID;
            pass->groupMonsterNum = kind->monsterNum;
        }
        // One separate record per fish: kinds of 3 and 2 give five records, the first kind's three
        // in front. A monsterNum of 0 adds none, though the kind itself is still listed in
        // monsterConfigVoArray.
        for (int32_t i = 0; i < kind->monsterNum; ++i)
            if (auto fish = buildMonsterVO(kind->displayID)) pass->allMonsterVoArray.push_back(fish);
    }
    // Makes the order rest on the displayID field itself and not on the map's key; kinds that
    // compare equal keep their places.
    std::stable_sort(pass->monsterConfigVoArray.begin(), pass->monsterConfigVoArray.end(),
                     [](const auto& a, const auto& b) { return a->displayID < b->displayID; });
    // Waves come on frames that are multiples of this interval; an interval of 0 names no frame.
    if (row->makeGroupMonsterTime == 0) {
        // Only the two group fields are reset to -1. The group kind's fish were added above and
        // stay in allMonsterVoArray.
        pass->groupMonsterID = -1;
        pass->groupMonsterNum = -1;
    }
    return pass;
}

std::shared_ptr<MonsterVO> ConfigProxy::buildMonsterVO(int32_t displayID) const {
    auto row = monsterConfig(displayID);
    if (!row) return nullptr;
    auto vo = std::make_shared<MonsterVO>();
    vo->displayID = row->displayID;
    vo->file = row->file;
    vo->passID = row->passID;
    vo->level = row->level;
    vo->monsterView = row->monsterView;
    vo->speed = row->speed;
    vo->randomX = row->randomX;
    vo->randomY = row->randomY;
    vo->score = row->score;
    vo->isGroup = row->isGroup;
    return vo;
}

// Fills the same record type as a fish, but from the boss table. The fields a boss row does not
// supply here, such as score, randomX, randomY and isGroup, keep what a new MonsterVO gives them.
std::shared_ptr<MonsterVO> ConfigProxy::buildBossVO(int32_t displayID) const {
    auto row = bossConfig(displayID);
    if (!row) return nullptr;
    auto vo = std::make_shared<MonsterVO>();
    vo->displayID = row->displayID;
    vo->name = row->name;
    vo->file = row->file;
    vo->startTalk = row->startTalk;
    vo->endTalk = row->endTalk;
    vo->nextTalk = row->nextTalk;
    vo->passID = row->displayID;
    vo->type = MonsterVO::TYPE_BOSS;
    vo->skillID = row->skillID;
    vo->skillCD = row->skillCD;
    vo->buffCD = row->buffCD;
    vo->skillBolTime = row->skillBolTime;
    vo->level = 4;
    vo->monsterView = row->monsterView;
    vo->attackView = row->attackView;
    vo->speed = row->speed;
    vo->coinCatchNum = row->coinCatchNum;
    vo->coinCatchRate = row->coinCatchRate;
    vo->moneyCatchNum = row->moneyCatchNum;
    vo->moneyCatchRate = row->moneyCatchRate;
    return vo;
}

// The part both buff builders share: name, id and type. It sets no duration, so the caller has to
// fill buffCdTime and buffLeftTime; a hasBuff other than 1 gives null.
std::shared_ptr<BuffVO> ConfigProxy::buffOf(const ConfigSkillVO& row) const {
    if (row.hasBuff != 1) return nullptr;
    auto buff = std::make_shared<BuffVO>();
    buff->buffName = row.skillName;
    buff->displayID = row.displayID;
    buff->buffType = row.skillType;
    return buff;
}

std::shared_ptr<BuffVO> ConfigProxy::buildBuffOfLevel(int32_t skillID, int32_t level) const {
    auto row = skillConfig(skillID);
    if (!row) return nullptr;
    // Checked before the duration is chosen, because that choice gives buff3 to whatever is not 1
    // or 2: a level of 0 or 4 would last as long as level 3.
    if (level < 1 || level > 3) {
        rt::traceAll("魔法等级只能是1到3：", skillID, level);
        return nullptr;
    }
    auto buff = buffOf(*row);
    if (!buff) return nullptr;
    int32_t duration = level == 1 ? row->buff1 : level == 2 ? row->buff2 : row->buff3;
    buff->buffLevel = level;
    buff->initTime = toUint32(FrameManager::curTime());
    // The full duration and the time left start out equal: at level 2 both are the row's buff2.
    buff->buffCdTime = duration;
    buff->buffLeftTime = duration;
    return buff;
}

// Differs from buildBuffOfLevel in that buffLevel and initTime are left as a new BuffVO has them,
// and the duration is taken as given, with no range check.
std::shared_ptr<BuffVO> ConfigProxy::buildBuffOfTime(int32_t skillID, int32_t durationMs) const {
    auto row = skillConfig(skillID);
    if (!row) return nullptr;
    auto buff = buffOf(*row);
    if (!buff) return nullptr;
    buff->buffCdTime = durationMs;
    buff->buffLeftTime = durationMs;
    return buff;
}
