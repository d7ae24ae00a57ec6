/*
 * Loads the player from an SQLite working copy into the shared _userVO and writes changes back.
 * Loading is a chain of callbacks: open, damage check, then userData, userPet, userSkill and
 * userPass, each query started by the result before it; a step that fails logs and ends the chain,
 * so GET_INIT_DATA goes out only after the last. From then on a frame handler saves the player row
 * through _sqlState, the statement the chain used. Pet, magic and level changes run on statements
 * of their own, while saveNow, commitWithPlayer and storeGiftBag run directly on the connection.
 */
#include "model/proxy/DataCenterProxy.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "core/manager/ModelManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DatabaseUpgrade.h"
#include "runtime/core/Later.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/device/Files.h"
#include "runtime/display/Stage.h"
#include "runtime/device/Folders.h"
#include "runtime/device/Device.h"
#include "sdk/UMAnalyticsManager.h"
#include "tool/sql/SqlConnection.h"
#include "tool/sql/SqlStatement.h"
#include "tool/util/DataMappingUtil.h"
#include "tool/util/DateTextUtil.h"

namespace {

// Every @name here needs a parameter: SAVED_FIELDS supplies all but @offlineTime, which saveParams
// adds. A column added here must be added there too, under the record's field name, since that
// name becomes the parameter's.
const char* const SAVE_SQL =
    "update userData set sex=@sex,playTimes=@playTimes,coin=@coin,money=@money,openSea=@openSea,"
    "hasComment=@hasComment,getGift=@getGift,getGiftBagNum=@getGiftBagNum,topLevelCardNum=@topLevelCardNum,"
    "getSkillCardGift=@getSkillCardGift,offlineTime=@offlineTime where itemID=@itemID";
const char* const SAVED_FIELDS[] = {"sex",           "playTimes",       "coin",    "money",
                                    "openSea",       "hasComment",      "getGift", "getGiftBagNum",
                                    "topLevelCardNum", "getSkillCardGift", "itemID"};
// The tables the load chain reads. A file that lacks one of them counts as damaged.
const char* const TABLES[] = {"userData", "userPet", "userSkill", "userPass"};

// SQLite has no boolean type, so true is stored as 1 and false as 0. A value of none of the four
// kinds becomes SQL null.
sql::Value toSql(const FieldValue& v) {
    const auto& s = v.storage();
    if (auto b = std::get_if<bool>(&s)) return int64_t(*b ? 1 : 0);
    if (auto i = std::get_if<int64_t>(&s)) return *i;
    if (auto d = std::get_if<double>(&s)) return *d;
    if (auto t = std::get_if<std::string>(&s)) return *t;
    return std::monostate{};
}

sql::Value toSql(const Text& t) { return t ? sql::Value(*t) : sql::Value(std::monostate{}); }

std::string brokenSuffix() {
    // A file name, so no colons: 20260501-123456.
    std::string d = DateTextUtil::now();
    // Cuts the digits out by position. In a text like 2026-05-01 12:34:56 the year starts at 0,
    // month at 5, day at 8, hour at 11, minute at 14 and second at 17; the separators between them
    // are skipped.
    return d.substr(0, 4) + d.substr(5, 2) + d.substr(8, 2) + "-" + d.substr(11, 2) + d.substr(14, 2) + d.substr(17, 2);
}

// Renames `from` to `base`, or to base-2, base-3, ... : never over a file that is there (two damaged
// copies within one second must both be kept). Gives the name used.
bool moveAside(const std::string& from, const std::string& base, std::string& used, std::string& error) {
    for (int n = 1; n < 10000; ++n) {
        used = n == 1 ? base : base + "-" + std::to_string(n);
        // The kernel checks and renames in one step, so no file can appear in between. EEXIST
        // moves on to the next number, EINVAL and ENOSYS mean the flag is not supported here and
        // lead to the plain rename below, and any other error ends the attempt.
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, used.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) {
            error = std::strerror(errno);
            return false;
        }
        // A file system without no-replace renames: look first (the data folder is this game's alone).
        std::error_code ec;
        // symlink_status does not follow links, so a link whose target is gone still counts as a
        // taken name.
        if (std::filesystem::exists(std::filesystem::symlink_status(used, ec))) continue;
        std::filesystem::rename(from, used, ec);
        if (!ec) return true;
        error = ec.message();
        return false;
    }
    error = "too many damaged copies beside it";
    return false;
}

}  // namespace

DataCenterProxy::DataCenterProxy() = default;
DataCenterProxy::~DataCenterProxy() = default;

void DataCenterProxy::send(const std::string& type) {
    DataCenterProxyEvent e(type);
    dispatchEvent(e);
}

// A write with its own statement leaves the text and parameters of _sqlState alone, which the load
// chain and the periodic save share.
std::shared_ptr<sql::Statement> DataCenterProxy::ownStatement(const std::string& text) {
    auto s = std::make_shared<sql::Statement>(_sqlCon);
    s->text = text;
    return s;
}

// --- load chain ----------------------------------------------------------------------------------

void DataCenterProxy::getInitData() { openDatabase(); }

// Gives the path to open, with three ways to succeed: the working copy is there, it has just been
// copied from the template, or the template itself is opened read-only. False means there is no
// database to open at all, and the load chain does not start.
bool DataCenterProxy::prepareWorkingCopy(std::string& path) {
    path = rt::Folders::resolve(rt::Folder::Documents, WORKING_NAME).string();
    if (rt::Files::exists(rt::Folder::Documents, WORKING_NAME)) return true;
    // The first run, or a copy moved aside: start from the shipped template (copied atomically).
    rt::FileStatus st = rt::Files::copy(rt::Folder::App, TEMPLATE_PATH, rt::Folder::Documents, WORKING_NAME);
    if (!st) {
        // A folder that cannot be written: the game plays on the template, read-only, saving nothing.
        const std::string shipped = rt::Folders::resolve(rt::Folder::App, TEMPLATE_PATH).string();
        if (std::filesystem::is_regular_file(shipped)) {
            noteNotSaved(st.error);
            path = shipped;
            // With this set, the upgrade, the test for a writable file and the moving aside of a
            // damaged file are all skipped, so the shipped template is left as it is.
            _openReadOnly = true;
            return true;
        }
        rt::traceAll("打开数据库失败", st.error);
        return false;
    }
    return true;
}

void DataCenterProxy::noteNotSaved(const std::string& reason) {
    // The first reason is the one kept. A non-empty _notSavedReason is also the flag by which the
    // player saves know to stand down.
    if (!_notSavedReason.empty()) return;
    _notSavedReason = reason;
    const std::string line = NOT_SAVED + reason;
    rt::trace(line);
    // Said on the terminal too, once, whether or not the debug log goes there.
    if (!rt::logEchoes()) std::fprintf(stderr, "%s\n", line.c_str());
}

void DataCenterProxy::openDatabase() {
    if (!prepareWorkingCopy(_workingPath)) return;
    std::string error;
    int code = 0;
    _sqlCon = sql::Connection::open(_workingPath, error, &code, _openReadOnly);
    if (!_sqlCon) {
        const bool damaged = sql::isDamage(code);
        // The message and the damage flag are copied into the callback, since the locals are gone
        // when it runs. Only damage leads to a fresh copy; any other failure to open leaves the
        // file where it is and ends the load.
        rt::Later::post([this, error, damaged] {
            if (damaged) moveAsideAndRetry(error);
            else rt::traceAll("打开数据库失败", error);
        }, this);
        return;
    }
    _sqlState = std::make_shared<sql::Statement>(_sqlCon);
    // The open completes on a later frame, as every statement does.
    rt::Later::post(
        [this] {
            rt::trace("数据库打开成功");
            std::string reason;
            // Must come before the first query. When damage is found, moveAsideAndRetry drops the
            // connection and the statement, so nothing after it may touch them and the callback
            // returns.
            if (checkDamage(reason)) {
                moveAsideAndRetry(reason);
                return;
            }
            if (!reason.empty()) {  // locked, busy: keep the file, stop here
                rt::traceAll("获得玩家初始化数据失败", reason);
                return;
            }
            std::string notWritable;
            // A copy that opens but cannot be written is still loaded and played; noting the
            // reason is what makes the later saves do nothing.
            if (!_openReadOnly && !_sqlCon->writable(notWritable)) noteNotSaved(notWritable);
            _sqlState->text = "select * from userData";
            _sqlState->parameters.clear();
            _sqlState->execute([this](const sql::Result& r) { loadUser(r); }, this);
        },
        this);
}

// True when the file is damaged (SQLite says so, a table is missing, or there is no player). A fault
// that is not damage leaves `reason` set and returns false.
bool DataCenterProxy::checkDamage(std::string& reason) {
    // SQLite answers with a single row "ok" for a sound file and with rows that describe the
    // problems otherwise, so looking at the first row is enough.
    sql::Result check = _sqlCon->run("PRAGMA quick_check");
    if (!check.ok) {
        reason = check.message;
        return sql::isDamage(check.code);
    }
    if (check.rows.empty() || check.rows[0].text("quick_check") != std::optional<std::string>("ok")) {
        reason = "integrity check failed";
        return true;
    }
    // An older version's copy: missing columns and tables come from the template (never the player's).
    if (!_openReadOnly) {
        const std::string shipped = rt::Folders::resolve(rt::Folder::App, TEMPLATE_PATH).string();
        // Comes before the table check below, so that a table an older copy lacks can be added
        // first and is not taken for damage. A missing player table is damage at once; any other
        // upgrade error is logged and the checks go on with the file as it stands.
        DatabaseUpgrade::Outcome up = DatabaseUpgrade::toTemplate(*_sqlCon, shipped);
        if (up.playerTableMissing) {
            reason = "table " + DatabaseUpgrade::PLAYER_TABLE + " is missing";
            return true;
        }
        if (!up.error.empty()) rt::traceOutside("The player database could not be upgraded: ", up.error);
    }
    sql::Result tables = _sqlCon->run("SELECT name FROM sqlite_master WHERE type='table'");
    if (!tables.ok) {
        reason = tables.message;
        return sql::isDamage(tables.code);
    }
    for (const char* t : TABLES) {
        bool found = std::any_of(tables.rows.begin(), tables.rows.end(),
                                 [&](const sql::Row& row) { return row.text("name") == std::optional<std::string>(t); });
        if (!found) {
            reason = std::string("table ") + t + " is missing";
            return true;
        }
    }
    // The table may exist and still be empty. Without a player row the load has nothing to fill
    // _userVO from, so a count of 0 is treated as damage.
    sql::Result players = _sqlCon->run("SELECT count(*) AS n FROM userData");
    if (!players.ok) {
        reason = players.message;
        return sql::isDamage(players.code);
    }
    if (players.rows.empty() || players.rows[0].integer("n") < 1) {
        reason = "no player row";
        return true;
    }
    return false;
}

void DataCenterProxy::moveAsideAndRetry(const std::string& reason) {
    // Both are let go before the rename, so that this object no longer has the file open under its
    // old name.
    _sqlState.reset();
    _sqlCon.reset();
    if (_openReadOnly) {  // the shipped template itself: never moved
        rt::traceAll("获得玩家初始化数据失败", reason);
        return;
    }
    std::string aside, error;
    if (!moveAside(_workingPath, _workingPath + ".broken-" + brokenSuffix(), aside, error)) {
        rt::traceAll("获得玩家初始化数据失败", reason, "; the damaged file could not be moved aside:", error);
        return;
    }
    std::error_code ec;
    // Left behind, the journal would sit beside the fresh copy under the matching name, and SQLite
    // could take it for that copy's own and roll it back into it. Usually there is no journal, so
    // a failure here is ignored.
    std::filesystem::rename(_workingPath + "-journal", aside + "-journal", ec);  // it belongs to the damaged file
    rt::traceAll("The player database was damaged (" + reason + "); it was moved aside as", aside,
                 "and the game starts again from a fresh copy.");
    // Tested after the move, so a second damaged copy is moved aside as well and its name is free
    // for the next start, but no third open follows in this run.
    if (_retried) return;  // a fresh copy that is damaged too: the template itself is bad
    _retried = true;
    openDatabase();
}

void DataCenterProxy::loadUser(const sql::Result& r) {
    if (!r.ok || r.rows.empty()) {
        rt::traceAll("获得玩家初始化数据失败", r.message, r.details);
        return;
    }
    rt::trace("获得玩家初始化数据成功");
    UserVO& u = *_userVO;
    try {
        // A column that does not fit the record throws, and the chain ends there. _initDone is
        // then still false, so the half-filled record is never saved over the stored row.
        DataMappingUtil::objToObj(u, r.rows[0].columns);
    } catch (const FieldError& e) {
        rt::traceOutside("获得玩家初始化数据失败 ", e.what());
        return;
    }
    u.playTimes += 1;
    auto config = ModelManager::configProxy();
    if (auto global = config->globalConfigVO) {
        u.speed = global->userSpeed;
        // A sex other than 0 or 1 leaves userFileURL as it was.
        if (u.sex == 0) u.userFileURL = global->girlFileURL;
        else if (u.sex == 1) u.userFileURL = global->boyFileURL;
    }
    u.loginTime = DateTextUtil::now();
    if (!u.createTime) u.createTime = u.loginTime;
    // Only a row that still has the template's name gets a unique id. The update below stores it,
    // so later runs find a different name and keep it.
    if (u.name == std::optional<std::string>(SEED_NAME)) u.name = rt::makeUniqueId();

    // These three columns are not in SAVED_FIELDS, so this is where they are written; the raised
    // playTimes waits for the next save. No callback is given: the load goes on whether or not
    // this write succeeds.
    auto nameUpdate = ownStatement("update userData set name=@name,createTime=@createTime,loginTime=@loginTime where itemID=@itemID");
    nameUpdate->parameters = {{"@name", toSql(u.name)}, {"@createTime", toSql(u.createTime)},
                              {"@loginTime", toSql(u.loginTime)}, {"@itemID", int64_t(u.itemID)}};
    nameUpdate->execute(nullptr);

    _sqlState->text = "select * from userPet order by petID";
    _sqlState->parameters.clear();
    _sqlState->execute([this](const sql::Result& res) { loadPets(res); }, this);
}

void DataCenterProxy::loadPets(const sql::Result& r) {
    if (!r.ok) {
        rt::traceAll("获得玩家宝宝数据失败", r.message, r.details);
        return;
    }
    rt::trace("获得玩家宝宝数据成功");
    auto config = ModelManager::configProxy();
    for (const sql::Row& row : r.rows) {
        auto pet = std::make_shared<UserPetVO>();
        pet->petID = toInt32(row.integer("petID"));
        pet->createTime = row.text("createTime");
        pet->makeCoinTime = row.text("makeCoinTime");
        pet->makeType = toInt32(row.integer("makeType"));
        pet->level = toInt32(row.integer("level"));
        auto boss = config->bossConfig(pet->petID);
        // Left out of the list in memory only. The stored row is not deleted, so the pet is back
        // once the workbook has its boss again.
        if (!boss) {  // a save older than the workbook it now meets
            rt::traceAll("A stored pet has no boss row and is left out:", pet->petID);
            continue;
        }
        pet->makeCoinNum = boss->makeCoinNum;
        _userVO->petList.proxyArray.push_back(pet);
    }
    _sqlState->text = "select * from userSkill order by showID";
    _sqlState->execute([this](const sql::Result& res) { loadSkills(res); }, this);
}

void DataCenterProxy::loadSkills(const sql::Result& r) {
    if (!r.ok) {
        rt::traceAll("获取玩家技能数据错误：" + r.message);
        return;
    }
    rt::trace("获得玩家技能数据成功");
    auto config = ModelManager::configProxy();
    for (const sql::Row& row : r.rows) {
        auto skill = std::make_shared<SkillVO>();
        skill->ownerID = _userVO->itemID;
        skill->num = toInt32(row.integer("num"));
        skill->level = toInt32(row.integer("skillLevel"));
        skill->displayID = toInt32(row.integer("skillDisplayID"));
        skill->config = config->skillConfig(skill->displayID);
        if (!skill->config) {
            rt::traceAll("A stored magic has no skill row and is left out:", skill->displayID);
            continue;
        }
        // The column names are built from the level: level 2 reads attack2 and buff2. A level
        // without such a field is skipped by has(), and a magic not yet learned, at level 0, keeps
        // the values of a new SkillVO.
        if (skill->level > 0) {
            const auto& table = ConfigSkillVO::fields();
            const std::string lv = std::to_string(skill->level);
            if (table.has("attack" + lv)) skill->curAttack = table.get(*skill->config, "attack" + lv).toNumber();
            if (table.has("buff" + lv)) skill->buffCD = table.get(*skill->config, "buff" + lv).toInt32();
        }
        _userVO->skillList.proxyArray.push_back(skill);
    }
    _sqlState->text = "select * from userPass order by passID";
    _sqlState->execute([this](const sql::Result& res) { loadPasses(res); }, this);
}

void DataCenterProxy::loadPasses(const sql::Result& r) {
    if (!r.ok) {
        rt::traceAll("获得玩家关卡数据失败", r.message, r.details);
        return;
    }
    rt::trace("获得玩家关卡数据成功");
    for (const sql::Row& row : r.rows) {
        auto pass = std::make_shared<UserPassVO>();
        pass->passID = toInt32(row.integer("passID"));
        pass->lifeLevel = toInt32(row.integer("lifeLevel"));
        pass->speedLevel = toInt32(row.integer("speedLevel"));
        pass->bestTime = toInt32(row.integer("bestTime"));
        _userVO->passList.proxyArray.push_back(pass);
    }
    // Periodic saving starts only here, after the last table, when the record holds the player's
    // real values.
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &DataCenterProxy::onFrame);
    // Nothing is lost on exit: leaving the application or closing its window stores the player at once.
    rt::stage().addEventListener(rt::Event::DEACTIVATE, this, &DataCenterProxy::onLeaving);
    rt::stage().addEventListener(rt::Event::EXITING, this, &DataCenterProxy::onLeaving);
    // Set before the event is sent, so that a listener can already save or commit from its
    // handler.
    _initDone = true;
    send(DataCenterProxyEvent::GET_INIT_DATA);
}

// --- the player row ------------------------------------------------------------------------------

void DataCenterProxy::onLeaving(rt::Event&) { saveNow(); }

void DataCenterProxy::onFrame(FrameManagerEvent&) {
    // Saves on game frames 300, 600, 900 and so on.
    if (FrameManager::enterFrameTimes() % 300 == 0) saveData();
}

void DataCenterProxy::saveData() {
    // Before the load the record is all zeros: saving it would wipe the player. A copy that cannot be
    // written was reported once at start-up.
    if (!_initDone || !_notSavedReason.empty()) return;
    // The statement is shared, so its text and parameters must not be replaced while it runs.
    // Several requests in that time set the same flag and end in one save.
    if (_sqlState->executing()) {
        _saveQueued = true;  // taken up when the statement is free, with the record's values then
        return;
    }
    runSave();
}

// The save statement's parameters, from the record as it is now; offlineTime is stored, not kept in it.
sql::Params DataCenterProxy::saveParams() const {
    sql::Params params;
    const auto& table = UserVO::fields();
    // The field name doubles as the parameter name: coin is read from the record and bound as
    // @coin.
    for (const char* f : SAVED_FIELDS) params.emplace_back(std::string("@") + f, toSql(table.get(*_userVO, f)));
    params.emplace_back("@offlineTime", DateTextUtil::now());
    return params;
}

void DataCenterProxy::runSave() {
    _sqlState->text = SAVE_SQL;
    _sqlState->parameters = saveParams();
    _sqlState->execute([this](const sql::Result& r) { onSaved(r); }, this);
}

void DataCenterProxy::onSaved(const sql::Result& r) {
    if (!r.ok) rt::traceAll("保存数据失败", r.message);
    // A waiting save runs after a failed one too. The flag is cleared first, so a request that
    // comes while the new save runs can be queued again.
    if (_saveQueued) {
        _saveQueued = false;
        runSave();
    }
}

// Runs directly on the connection and is finished when it returns, because on leaving there may be
// no later frame to complete a statement. True means the row was written.
bool DataCenterProxy::saveNow() {
    if (!_initDone || !_sqlCon || !_notSavedReason.empty()) return false;
    // This save takes the record's present values, so one still waiting would add nothing.
    _saveQueued = false;
    sql::Result r = _sqlCon->run(SAVE_SQL, saveParams());
    if (!r.ok) rt::traceAll("保存数据失败", r.message);
    return r.ok;
}

// Stores the given statements and the player row in one transaction, all or nothing: if the second
// of two statements fails, the first is undone and the row is not written. The row is read from
// _userVO, so the record must hold its new values before the call. A rollback undoes the database
// only; the record in memory stays as the caller left it.
bool DataCenterProxy::commitWithPlayer(const std::vector<std::pair<std::string, sql::Params>>& statements,
                                       const std::string& what) {
    if (!_initDone || !_sqlCon) {
        rt::trace(what + ": the player data is not loaded");
        return false;
    }
    // A copy that cannot be written was said once at start-up: the run plays on without saving.
    if (!_notSavedReason.empty()) return true;
    // IMMEDIATE takes the write lock at the start, so a database locked by someone else fails here
    // and not halfway through.
    sql::Result r = _sqlCon->run("BEGIN IMMEDIATE");
    if (r.ok) {
        for (const auto& [text, params] : statements) {
            r = _sqlCon->run(text, params);
            if (!r.ok) break;
        }
    }
    // Each step runs only if the one before it succeeded, so r still holds the first failure when
    // it is logged.
    if (r.ok) r = _sqlCon->run(SAVE_SQL, saveParams());
    if (r.ok) r = _sqlCon->run("COMMIT");
    if (r.ok) return true;
    rt::traceAll(what + " failed:", r.message);
    _sqlCon->run("ROLLBACK");
    return false;
}

void DataCenterProxy::sendLater(const std::string& type, int petID, int skillDisplayID) {
    // The type and ids are copied into the callback, and the caller finishes its own work before
    // any listener runs.
    rt::Later::post([this, type, petID, skillDisplayID] {
        DataCenterProxyEvent e(type, petID, skillDisplayID);
        dispatchEvent(e);
    }, this);
}

// --- magics --------------------------------------------------------------------------------------

void DataCenterProxy::openNewSkill(int skillID) {
    // Writes the database only. The SkillVO in memory keeps its old level, and listeners learn of
    // the change from the success event.
    auto s = ownStatement("update userSkill set skillLevel=@skillLevel where skillDisplayID=@skillDisplayID");
    s->parameters = {{"@skillLevel", int64_t(1)}, {"@skillDisplayID", int64_t(skillID)}};
    s->execute([this](const sql::Result& r) {
        if (r.ok) send(DataCenterProxyEvent::OPEN_NEW_SKILL_SUCCESS);
        else rt::traceAll("玩家领悟魔法失败！", r.message);
    }, this);
}

void DataCenterProxy::upSkill(const std::shared_ptr<SkillVO>& skill) {
    auto s = ownStatement("update userSkill set skillLevel=@skillLevel  where skillDisplayID=@skillDisplayID");
    // The next level, held at 3: level 1 is stored as 2, and level 3 stays 3. The record passed in
    // is not changed.
    s->parameters = {{"@skillLevel", int64_t(std::min(skill->level + 1, 3))}, {"@skillDisplayID", int64_t(skill->displayID)}};
    s->execute([this](const sql::Result& r) {
        if (r.ok) send(DataCenterProxyEvent::UP_SKILL_SUCCESS);
        else rt::traceAll("升级魔法数据失败！", r.message);
    }, this);
}

void DataCenterProxy::setSkillNum(const std::shared_ptr<SkillVO>& skill) {
    if (!_sqlCon) return;  // before the load: nothing to write to
    // Stores the count the record has now, not a difference, so the caller changes num first.
    // There is no callback, and no event tells of the result.
    auto s = ownStatement("update userSkill set num=@num  where skillDisplayID=@skillDisplayID");
    s->parameters = {{"@num", int64_t(skill->num)}, {"@skillDisplayID", int64_t(skill->displayID)}};
    s->execute(nullptr);
}

void DataCenterProxy::addAllSkillNum(int num) {
    // The addition is done in SQL on each row's stored count, which also reaches magics left out
    // of the list in memory. The records in memory follow only once the write has succeeded.
    auto s = ownStatement("update userSkill set num=num+@num");
    s->parameters = {{"@num", int64_t(num)}};
    s->execute([this, num](const sql::Result& r) {
        if (!r.ok) {
            rt::traceAll("批量添加魔法卡失败！", r.message);
            return;
        }
        for (auto& skill : _userVO->skillList) skill->num += num;
    }, this);
}

bool DataCenterProxy::storeGiftBag(int cards) {
    if (!_initDone || !_sqlCon) {
        rt::trace("领取大礼包失败：玩家数据未加载");
        return false;
    }
    // A copy that cannot be written was said once at start-up: the run plays on without saving.
    if (!_notSavedReason.empty()) {
        // Nothing can be stored, so the cards are added for this run only, and true lets the
        // caller carry on as after a stored gift.
        for (auto& skill : _userVO->skillList) skill->num += cards;
        return true;
    }
    sql::Result r = _sqlCon->run("BEGIN IMMEDIATE");
    if (r.ok) r = _sqlCon->run("update userSkill set num=num+@num", {{"@num", int64_t(cards)}});
    // The cards and the player row are committed together, so what the record says about the gift
    // and the cards themselves cannot come apart in the file.
    if (r.ok) r = _sqlCon->run(SAVE_SQL, saveParams());
    if (r.ok) r = _sqlCon->run("COMMIT");
    if (!r.ok) {
        rt::traceAll("领取大礼包失败", r.message);
        _sqlCon->run("ROLLBACK");
        return false;
    }
    // Raised only after the commit, so a failed gift leaves the counts in memory equal to the
    // stored ones.
    for (auto& skill : _userVO->skillList) skill->num += cards;
    return true;
}

// --- pets ----------------------------------------------------------------------------------------

void DataCenterProxy::insertNewPetData(const std::shared_ptr<MonsterVO>& boss) {
    auto s = ownStatement(INSERT_PET_SQL);
    const int32_t petID = boss->displayID;
    // One time text serves both columns and the record in memory, so a pet looks the same now and
    // after the next load.
    const std::string now = DateTextUtil::now();
    s->parameters = {{"@petID", int64_t(petID)}, {"@createTime", now}, {"@makeCoinTime", now}};
    s->execute([this, petID, now](const sql::Result& r) {
        if (!r.ok) {
            rt::traceAll("插入宝宝数据的时候，数据发生了改变：" + r.message);
            return;
        }
        // The pet joins the list before the event goes out, so listeners already find it there.
        addNewPet(petID, now);
        send(DataCenterProxyEvent::INSERT_PET_SUCCESS);
    }, this);
}

void DataCenterProxy::updateOnePetData(const std::shared_ptr<UserPetVO>& pet) {
    auto s = ownStatement("update userPet set level=@level,makeCoinTime=@makeCoinTime,makeType=@makeType where petID=@petID");
    // The new values are worked out beforehand and captured, while the pet itself stays unchanged
    // until the write succeeds. A pet at MAX_LEVEL keeps its level, but its time and type are
    // still renewed.
    const int32_t level = pet->level < UserPetVO::MAX_LEVEL ? pet->level + 1 : pet->level;
    const std::string now = DateTextUtil::now();
    const int32_t makeType = rt::random() > 0.1 ? 0 : 1;  // about one harvest in ten is gold
    const int32_t petID = pet->petID;
    s->parameters = {{"@level", int64_t(level)}, {"@makeCoinTime", now}, {"@makeType", int64_t(makeType)},
                     {"@petID", int64_t(petID)}};
    s->execute([this, level, now, makeType, petID](const sql::Result& r) {
        if (!r.ok) {
            rt::traceAll("更新宠物数据失败：" + r.message);
            return;
        }
        // The record is looked up again by petID when the write is done, so it is the list's own
        // entry that changes. If there is none, the event is still sent.
        if (auto stored = _userVO->petList.searchItemOf("petID", petID)) {
            stored->makeCoinTime = now;
            stored->level = level;
            stored->makeType = makeType;
        }
        send(DataCenterProxyEvent::UPDATE_ONE_PET_SUCCESS);
    }, this);
}

// --- level results -------------------------------------------------------------------------------

sql::Params DataCenterProxy::passParams(const UserPassVO& pass) {
    return {{"@passID", int64_t(pass.passID)}, {"@lifeLevel", int64_t(pass.lifeLevel)},
            {"@speedLevel", int64_t(pass.speedLevel)}, {"@bestTime", int64_t(pass.bestTime)}};
}

// Merges the stored result into the caller's record, field by field, so the outcome can mix two
// plays. With lifeLevel, speedLevel and bestTime stored as 3, 1, 90 and a new result of 2, 2, 120,
// the record becomes 3, 2, 90. A stored time of -1 leaves the new one alone. False, with nothing
// changed, when the level has no stored result.
bool DataCenterProxy::keepStoredBest(UserPassVO& pass) const {
    auto stored = _userVO->passList.searchItemOf("passID", pass.passID);
    if (!stored) return false;
    pass.lifeLevel = std::max(pass.lifeLevel, stored->lifeLevel);
    pass.speedLevel = std::max(pass.speedLevel, stored->speedLevel);
    // -1 is "no time": it never beats a real one.
    if (stored->bestTime >= 0 && (pass.bestTime < 0 || stored->bestTime < pass.bestTime)) pass.bestTime = stored->bestTime;
    return true;
}

void DataCenterProxy::setUserPassData(const std::shared_ptr<UserPassVO>& pass, int kind) {
    // Holds its variables by reference, which is sound because it is called only before this
    // method returns and never from a statement's callback.
    auto fail = [&](const std::string& message) {
        rt::trace("操作玩家某关所有数据失败：" + std::to_string(pass->passID) + "," + std::to_string(kind) + "," + message);
    };
    std::shared_ptr<sql::Statement> s;
    if (kind == SQL_UPDATE) {
        // Must come before passParams, which copies the values out. The comparison is with the
        // list in memory, and that list is not changed here.
        if (!keepStoredBest(*pass)) return fail("no stored result for this level");
        s = ownStatement(UPDATE_PASS_SQL);
        s->parameters = passParams(*pass);
        s->execute([this](const sql::Result& r) {
            if (r.ok) send(DataCenterProxyEvent::UPDATE_USER_PASS_DATA_SUCCESS);
            else rt::traceAll("update userPass:", r.message);
        }, this);
    } else if (kind == SQL_INSTERT) {
        s = ownStatement(INSERT_PASS_SQL);
        s->parameters = passParams(*pass);
        s->execute([this](const sql::Result& r) {
            // A failed insert is announced by an event of its own, while a failed update above is
            // only logged.
            send(r.ok ? DataCenterProxyEvent::INSERT_USER_PASS_DATA_SUCCESS : DataCenterProxyEvent::INSERT_USER_PASS_DATA_ERROR);
        }, this);
    } else {
        return fail("unknown kind");
    }
    // Counted once a statement has been started, whatever its result; the early returns skip it.
    // Levels are labelled from 1, so passID 0 counts as "pass 1".
    UMAnalyticsManager::instance().eventWithLabelAndAccumulation("playPass", "pass " + std::to_string(pass->passID + 1), 1);
}

// A pet just stored: its record in memory, as a new row reads back.
void DataCenterProxy::addNewPet(int32_t petID, const std::string& now) {
    auto pet = std::make_shared<UserPetVO>();
    pet->petID = petID;
    pet->createTime = now;
    pet->makeCoinTime = now;
    pet->level = 1;
    pet->makeType = 1;
    // makeCoinNum is not a stored column; as in loadPets, it comes from the boss row.
    if (auto row = ModelManager::configProxy()->bossConfig(petID)) pet->makeCoinNum = row->makeCoinNum;
    _userVO->petList.proxyArray.push_back(pet);
}
