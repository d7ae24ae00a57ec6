// A level's win and the boss net's outcome on the real database: each row with the player's purse in one
// transaction, the purse in memory changed only as it commits, the answer a frame later.
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "model/vo/UserPassVO.h"

namespace {

class WinStore : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        ASSERT_TRUE(load());
        for (const std::string* type : {&DataCenterProxyEvent::INSERT_USER_PASS_DATA_SUCCESS, &DataCenterProxyEvent::INSERT_USER_PASS_DATA_ERROR,
                                        &DataCenterProxyEvent::UPDATE_USER_PASS_DATA_SUCCESS, &DataCenterProxyEvent::INSERT_PET_SUCCESS})
            proxy->addEventListener(*type, proxy.get(), &answers, [this](rt::Event& e) { answers.push_back(e.type()); });
        proxy->userVO()->money = 100;
        ASSERT_TRUE(proxy->saveNow());
    }
    int64_t stored(const std::string& sql) { return working(sql).rows.at(0).integer("v"); }
    int64_t fileMoney() { return stored("select money as v from userData"); }
    std::shared_ptr<MonsterVO> boss() {
        auto b = std::make_shared<MonsterVO>();
        b->displayID = anyBossID();
        return b;
    }
    std::vector<std::string> answers;
};

TEST_F(WinStore, AFirstClearGoesInWithItsGoldAndAReplayKeepsTheBetterValues) {
    auto& u = *proxy->userVO();
    auto first = pass(3, 5, 2, 40000);
    EXPECT_TRUE(proxy->storePassWin(first, DataCenterProxy::SQL_INSTERT, 57));
    EXPECT_EQ(u.money, 157);
    EXPECT_EQ(fileMoney(), 157);
    EXPECT_TRUE(answers.empty());  // a frame later
    pump();
    EXPECT_EQ(answers, (std::vector<std::string>{"insertUserPassDataSuccess"}));
    u.passList.proxyArray.push_back(first);
    auto again = pass(3, 3, 3, 50000);
    EXPECT_TRUE(proxy->storePassWin(again, DataCenterProxy::SQL_UPDATE, 20));
    EXPECT_EQ(again->lifeLevel, 5);
    EXPECT_EQ(again->speedLevel, 3);
    EXPECT_EQ(again->bestTime, 40000);
    EXPECT_EQ(stored("select lifeLevel * 10 + speedLevel as v from userPass where passID = 3"), 53);
    EXPECT_EQ(stored("select bestTime as v from userPass where passID = 3"), 40000);
    EXPECT_EQ(fileMoney(), 177);
    pump();
    EXPECT_EQ(answers.back(), "updateUserPassDataSuccess");
}

TEST_F(WinStore, AWinThatCannotBeStoredChangesNeitherTheFileNorThePurse) {
    auto& u = *proxy->userVO();
    working("create trigger refuse before insert on userPass begin select raise(abort, 'refused'); end");
    EXPECT_FALSE(proxy->storePassWin(pass(0, 5, 3, 1000), DataCenterProxy::SQL_INSTERT, 60));
    EXPECT_EQ(u.money, 100);
    EXPECT_EQ(fileMoney(), 100);
    EXPECT_EQ(stored("select count(*) as v from userPass"), 0);
    pump();
    EXPECT_EQ(answers, (std::vector<std::string>{"insertUserPassDataError"}));
    // A player row that cannot be written takes the row back with it.
    working("drop trigger refuse");
    working("create trigger refuseGold before update of money on userData begin select raise(abort, 'refused'); end");
    EXPECT_FALSE(proxy->storePassWin(pass(0, 5, 3, 1000), DataCenterProxy::SQL_INSTERT, 60));
    EXPECT_EQ(stored("select count(*) as v from userPass"), 0);
    EXPECT_EQ(u.money, 100);
    pump();
    EXPECT_EQ(answers.back(), "insertUserPassDataError");
    // A replay of a level with no stored result is refused before anything is written; its failure is silent.
    answers.clear();
    EXPECT_FALSE(proxy->storePassWin(pass(7, 5, 3, 1000), DataCenterProxy::SQL_UPDATE, 60));
    pump();
    EXPECT_TRUE(answers.empty());
}

TEST_F(WinStore, TheNetsOutcomeIsThePetWithItsPriceOrThePriceAlone) {
    auto& u = *proxy->userVO();
    // Missed: the price alone.
    EXPECT_TRUE(proxy->storeNetResult(boss(), false, 30));
    EXPECT_EQ(u.money, 70);
    EXPECT_EQ(fileMoney(), 70);
    EXPECT_EQ(stored("select count(*) as v from userPet"), 0);
    // Caught: the pet and its price together, the pet in memory as it commits.
    EXPECT_TRUE(proxy->storeNetResult(boss(), true, 30));
    EXPECT_EQ(u.money, 40);
    EXPECT_EQ(fileMoney(), 40);
    EXPECT_EQ(stored("select count(*) as v from userPet"), 1);
    ASSERT_EQ(u.petList.length(), 1u);
    EXPECT_EQ(u.petList.proxyArray[0]->petID, anyBossID());
    pump();
    EXPECT_EQ(answers, (std::vector<std::string>{"insertPetSuccess"}));
    // A pet row that cannot be stored: the price is paid, no pet.
    working("create trigger refuse before insert on userPet begin select raise(abort, 'refused'); end");
    EXPECT_TRUE(proxy->storeNetResult(boss(), true, 30));
    EXPECT_EQ(u.money, 10);
    EXPECT_EQ(fileMoney(), 10);
    EXPECT_EQ(u.petList.length(), 1u);
    // Nothing can be written: the purse stays as it was.
    working("create trigger refuseGold before update of money on userData begin select raise(abort, 'refused'); end");
    EXPECT_FALSE(proxy->storeNetResult(boss(), false, 5));
    EXPECT_EQ(u.money, 10);
}

}  // namespace
