#pragma once
// The player's lasting progress: one SQLite database, loaded into the player record that the whole
// game reads and changes in place. Every operation returns at once; outcomes come later as
// DataCenterProxyEvent on the main thread.
//
// The game plays on its own copy, kelpavor2.db in the documents folder, made from the shipped
// template when it is missing; the template itself is never written. A copy that SQLite calls damaged
// is moved aside (never over another file) and replaced by a fresh one; a database that is only locked
// or busy is kept as it is. An older version's copy is brought to the template's form (DatabaseUpgrade).
// A copy or folder that cannot be written is said once at start-up ("progress will not be saved: ") and
// the game plays on, saving nothing.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/proxy/BaseProxy.h"
#include "model/proxy/DataCenterProxyEvent.h"
#include "model/vo/MonsterVO.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserPassVO.h"
#include "model/vo/UserPetVO.h"
#include "model/vo/UserVO.h"
#include "tool/sql/SqlValue.h"

namespace sql {
class Connection;
class Statement;
struct Result;
}  // namespace sql
class FrameManagerEvent;

class DataCenterProxy : public BaseProxy {
public:
    static constexpr int SQL_UPDATE = 0;
    static constexpr int SQL_INSTERT = 1;
    static inline const std::string TEMPLATE_PATH = "data/kelpavor2.db";  // in the application folder
    static inline const std::string WORKING_NAME = "kelpavor2.db";        // in the documents folder
    static inline const std::string SEED_NAME = "vesmor";
    // Said once at start-up when the copy cannot be written; the game plays on, saving nothing.
    static inline const std::string NOT_SAVED = "progress will not be saved: ";

    DataCenterProxy();
    ~DataCenterProxy() override;

    const std::shared_ptr<UserVO>& userVO() const { return _userVO; }
    void userVO(std::shared_ptr<UserVO> vo) { _userVO = std::move(vo); }

    void getInitData();
    void saveData();
    void openNewSkill(int skillID);
    void upSkill(const std::shared_ptr<SkillVO>& skill);
    void setSkillNum(const std::shared_ptr<SkillVO>& skill);
    void addAllSkillNum(int num);
    void insertNewPetData(const std::shared_ptr<MonsterVO>& boss);
    void updateOnePetData(const std::shared_ptr<UserPetVO>& pet);
    void setUserPassData(const std::shared_ptr<UserPassVO>& pass, int kind);

    // The gift bag's payout, now and as one transaction: `cards` more of every magic and the player row
    // as the record holds it. On success the cards are added in memory too; on failure (logged) neither
    // the file nor the magics in memory change, and the caller puts its own changes back. On a copy that
    // cannot be written the run plays on: the cards are added in memory and nothing is stored.
    bool storeGiftBag(int cards);

    // True once "getInitData" has been sent: only then does the record hold the player.
    bool hasInitData() const { return _initDone; }
    // Saves the player row now, without waiting for any event (quitting, the window closing, leaving the
    // application: the last two are hooked here once the data has loaded). Does nothing before the player
    // data has loaded. Returns whether the row was stored.
    bool saveNow();
    // Purchases of the pets-and-magic screen (and the HUD's cards). Each is one transaction of its record
    // with the player row and its price: both reach the file or neither does. The record in memory
    // changes as the transaction commits, and only then; the answer event, carrying the id it answers,
    // comes a frame later. A price the record no longer holds is refused (logged). Each returns whether
    // the purchase was made.
    static constexpr int CURRENCY_SHELLS = 0, CURRENCY_GOLD = 1;
    // Raises the pet a level (10 stays 10), restarts its interval, draws the next currency and pays with
    // the new level: gold L, or shells L x makeCoinNum. Answer: "updateOnePetSuccess" with petID.
    virtual bool harvestPet(const std::shared_ptr<UserPetVO>& pet);
    // `shells` for `cards` cards of the magic. No answer.
    virtual bool buySkillCards(const std::shared_ptr<SkillVO>& skill, int shells, int cards);
    // The magic a level up (from 1 or 2) for `price` of the currency. Answer: "upSkillSuccess" with
    // skillDisplayID.
    virtual bool buyUpSkill(const std::shared_ptr<SkillVO>& skill, int currency, int price);
    // A shell attempt that failed: the player row less its price.
    virtual bool payFailedUpSkill(int shells);
    // Learns the magic (level 1) at once. Answer: "openNewSkillSuccess" or, when it could not be
    // stored, "openNewSkillError", each with skillDisplayID.
    virtual bool learnSkill(int skillID);

    // A won level's result with the player row, in one transaction (DataCenterProxyWin.cpp). `gold` is
    // this win's first-time reward, added to the purse as the transaction commits and only then. A new
    // row (SQL_INSTERT) answers "insertUserPassDataSuccess" or, when it could not be stored,
    // "insertUserPassDataError", a frame later; a replay (SQL_UPDATE) first keeps the better of the stored
    // and new values in `pass`, and answers "updateUserPassDataSuccess" or, failing, nothing (logged).
    // Returns whether it was stored.
    virtual bool storePassWin(const std::shared_ptr<UserPassVO>& pass, int kind, int32_t gold);
    // The net's outcome with its price in one transaction: caught, the boss's pet row and the player row
    // less `price` (the pet appended in memory as it commits, "insertPetSuccess" a frame later); missed,
    // or a pet row that cannot be stored, the player row less the price alone. False when nothing could
    // be stored, the purse then as before.
    virtual bool storeNetResult(const std::shared_ptr<MonsterVO>& boss, bool caught, int32_t price);

    // Why nothing is saved in this run (the copy or its folder cannot be written); empty when saving works.
    const std::string& notSavedReason() const { return _notSavedReason; }

private:
    static inline const std::string INSERT_PASS_SQL =
        "INSERT INTO userPass (passID,lifeLevel, speedLevel, bestTime) VALUES (@passID, @lifeLevel, @speedLevel, @bestTime)";
    static inline const std::string UPDATE_PASS_SQL =
        "update userPass set lifeLevel=@lifeLevel,speedLevel=@speedLevel,bestTime=@bestTime where passID=@passID";
    static inline const std::string INSERT_PET_SQL =
        "INSERT INTO userPet (petID,createTime, makeCoinTime,level) VALUES (@petID, @createTime, @makeCoinTime,1)";
    static sql::Params passParams(const UserPassVO& pass);
    // The stored result's better stars and time kept in `pass`; false when the level has no stored result.
    bool keepStoredBest(UserPassVO& pass) const;
    void addNewPet(int32_t petID, const std::string& now);
    void openDatabase();
    bool prepareWorkingCopy(std::string& path);
    bool checkDamage(std::string& reason);
    void moveAsideAndRetry(const std::string& reason);
    void noteNotSaved(const std::string& reason);
    void loadUser(const sql::Result& r);
    void loadPets(const sql::Result& r);
    void loadSkills(const sql::Result& r);
    void loadPasses(const sql::Result& r);
    void onFrame(FrameManagerEvent& e);
    void onLeaving(rt::Event& e);
    void runSave();
    sql::Params saveParams() const;
    void onSaved(const sql::Result& r);
    std::shared_ptr<sql::Statement> ownStatement(const std::string& text);
    void send(const std::string& type);
    void sendLater(const std::string& type, int petID, int skillDisplayID);
    // Runs the statements as one transaction with the player row as the record holds it now.
    bool commitWithPlayer(const std::vector<std::pair<std::string, sql::Params>>& statements, const std::string& what);

    std::shared_ptr<UserVO> _userVO = std::make_shared<UserVO>();
    std::shared_ptr<sql::Connection> _sqlCon;
    std::shared_ptr<sql::Statement> _sqlState;  // the load chain and the periodic save share it
    std::string _workingPath;
    bool _initDone = false;
    bool _saveQueued = false;
    bool _retried = false;
    bool _openReadOnly = false;  // playing on the template: the documents folder cannot be written
    std::string _notSavedReason;
};
