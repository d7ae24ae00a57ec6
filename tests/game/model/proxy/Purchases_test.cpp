// The purchases of the pets-and-magic screen on the real database: each is its record and the player's
// purse in one transaction, in memory only once committed, answered a frame later with its id; a price
// the record no longer holds is refused; a write that fails changes nothing; and a writer killed at any
// moment leaves each purchase in the file with its price, or neither.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "DbFixture.h"
#include "core/manager/ModelManager.h"
#include "model/proxy/ConfigProxy.h"
#include "runtime/core/Later.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "tool/sql/SqlConnection.h"

namespace {

namespace fs = std::filesystem;

struct Answer {
    std::string type;
    int petID, skillDisplayID;
};

class Purchases : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        ASSERT_TRUE(load());
        for (const std::string* type : {&DataCenterProxyEvent::UPDATE_ONE_PET_SUCCESS, &DataCenterProxyEvent::UP_SKILL_SUCCESS,
                                        &DataCenterProxyEvent::OPEN_NEW_SKILL_SUCCESS, &DataCenterProxyEvent::OPEN_NEW_SKILL_ERROR})
            proxy->addEventListener(*type, proxy.get(), &answers, [this](rt::Event& e) {
                auto& d = static_cast<DataCenterProxyEvent&>(e);
                answers.push_back({d.type(), d.petID, d.skillDisplayID});
            });
    }
    std::shared_ptr<UserPetVO> catchPet() {
        auto boss = std::make_shared<MonsterVO>();
        boss->displayID = anyBossID();
        proxy->insertNewPetData(boss);
        pump();
        return proxy->userVO()->petList.proxyArray.at(0);
    }
    std::shared_ptr<SkillVO> skill(int id) { return proxy->userVO()->skillList.searchItemOf("displayID", id); }
    int64_t stored(const std::string& sql, const std::string& column) { return working(sql).rows.at(0).integer(column); }
    int64_t fileCoin() { return stored("select coin from userData", "coin"); }
    int64_t fileMoney() { return stored("select money from userData", "money"); }

    std::vector<Answer> answers;
};

TEST_F(Purchases, AHarvestStoresThePetWithItsPayAndAnswersForItsPetAFrameLater) {
    auto& u = *proxy->userVO();
    u.coin = 5, u.money = 7;
    auto pet = catchPet();
    pet->makeType = 0;  // shells: L x makeCoinNum
    ASSERT_TRUE(proxy->harvestPet(pet));
    EXPECT_EQ(pet->level, 2);
    EXPECT_EQ(u.coin, 5 + 2 * 15);
    EXPECT_EQ(fileCoin(), 35);
    EXPECT_EQ(stored("select level from userPet", "level"), 2);
    EXPECT_EQ(working("select makeCoinTime from userPet").rows.at(0).text("makeCoinTime"), pet->makeCoinTime);
    EXPECT_TRUE(answers.empty());  // never inside the call
    pump();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].type, "updateOnePetSuccess");
    EXPECT_EQ(answers[0].petID, anyBossID());

    pet->makeType = 1, pet->level = 10;
    working("update userPet set level=10");
    ASSERT_TRUE(proxy->harvestPet(pet));
    EXPECT_EQ(pet->level, 10);  // the top stays
    EXPECT_EQ(u.money, 17);
    EXPECT_EQ(fileMoney(), 17);
}

TEST_F(Purchases, CardsUpgradesAndAFailedAttemptEachTakeTheirPriceWithTheirRecord) {
    auto& u = *proxy->userVO();
    u.coin = 100, u.money = 50;
    auto s = skill(101);
    const int held = s->num;
    ASSERT_TRUE(proxy->buySkillCards(s, 30, 5));
    EXPECT_EQ(u.coin, 70);
    EXPECT_EQ(s->num, held + 5);
    EXPECT_EQ(fileCoin(), 70);
    EXPECT_EQ(stored("select num from userSkill where skillDisplayID=101", "num"), held + 5);

    ASSERT_TRUE(proxy->learnSkill(101));
    EXPECT_EQ(s->level, 1);
    EXPECT_EQ(s->curAttack, 10);  // its row's power at level 1
    ASSERT_TRUE(proxy->buyUpSkill(s, DataCenterProxy::CURRENCY_GOLD, 40));
    EXPECT_EQ(s->level, 2);
    EXPECT_EQ(s->curAttack, 20);
    EXPECT_EQ(s->buffCD, 2000);
    EXPECT_EQ(u.money, 10);
    EXPECT_EQ(fileMoney(), 10);
    EXPECT_EQ(stored("select skillLevel from userSkill where skillDisplayID=101", "skillLevel"), 2);
    ASSERT_TRUE(proxy->payFailedUpSkill(20));
    EXPECT_EQ(fileCoin(), 50);
    pump();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].type, "openNewSkillSuccess");
    EXPECT_EQ(answers[1].type, "upSkillSuccess");
    EXPECT_EQ(answers[1].skillDisplayID, 101);
}

TEST_F(Purchases, APriceTheRecordNoLongerHoldsIsRefusedAndNoCountGoesNegative) {
    auto& u = *proxy->userVO();
    u.coin = 29, u.money = 10;
    auto s = skill(102);
    rt::LogCapture log;
    EXPECT_FALSE(proxy->buySkillCards(s, 30, 5));
    EXPECT_FALSE(proxy->buyUpSkill(s, DataCenterProxy::CURRENCY_SHELLS, 10));  // not learnt
    s->level = 3;
    EXPECT_FALSE(proxy->buyUpSkill(s, DataCenterProxy::CURRENCY_SHELLS, 10));  // at the top
    s->level = 1;
    EXPECT_FALSE(proxy->buyUpSkill(s, DataCenterProxy::CURRENCY_GOLD, 11));
    EXPECT_FALSE(proxy->payFailedUpSkill(30));
    EXPECT_EQ(u.coin, 29);
    EXPECT_EQ(u.money, 10);
    EXPECT_EQ(s->level, 1);
    EXPECT_FALSE(log.lines().empty());
    pump();
    EXPECT_TRUE(answers.empty());
}

TEST_F(Purchases, AWriteThatFailsChangesNeitherTheFileNorTheRecord) {
    auto& u = *proxy->userVO();
    u.coin = 100, u.money = 100;
    ASSERT_TRUE(proxy->saveNow());
    auto pet = catchPet();
    working("drop table userSkill");
    working("drop table userPet");
    rt::LogCapture log;
    auto s = skill(101);
    const int held = s->num;
    EXPECT_FALSE(proxy->buySkillCards(s, 30, 5));
    EXPECT_FALSE(proxy->harvestPet(pet));
    EXPECT_FALSE(proxy->learnSkill(101));
    EXPECT_EQ(u.coin, 100);
    EXPECT_EQ(u.money, 100);
    EXPECT_EQ(s->num, held);
    EXPECT_EQ(s->level, 0);
    EXPECT_EQ(pet->level, 1);
    EXPECT_EQ(fileCoin(), 100);
    EXPECT_EQ(fileMoney(), 100);
    pump();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].type, "openNewSkillError");
    EXPECT_EQ(answers[0].skillDisplayID, 101);
}

// A child makes purchases in a loop (harvests, cards, shell and gold upgrades, failed attempts) and is
// killed at random moments. After each kill the file must balance: every stored pet level, card and
// magic level is there with its price, and no price without its purchase.
TEST_F(Purchases, KilledAtAnyMomentEachPurchaseIsInTheFileWithItsPriceOrNeitherIs) {
    constexpr int64_t START = 1'000'000, CARD_PRICE = 30, CARDS = 5, FAIL_PRICE = 7;
    constexpr int64_t SHELL_UP = 11, GOLD_UP = 13;
    auto& u = *proxy->userVO();
    u.coin = int32_t(START), u.money = int32_t(START);
    ASSERT_TRUE(proxy->saveNow());
    catchPet();
    working("update userPet set makeType=0");
    working("update userSkill set num=0");
    // A failed attempt leaves only its price: a trigger of the test's own counts the player rows that
    // lose exactly that much (no other purchase does), inside the same statement, so they balance too.
    working("create table fails (n integer)");
    working("insert into fails values (0)");
    working("create trigger countFails after update of coin on userData when new.coin = old.coin - " +
            std::to_string(FAIL_PRICE) + " begin update fails set n = n + 1; end");
    std::mt19937 rng(777);
    auto balance = [&](const std::string& when) {
        std::string error;
        auto db = sql::Connection::open(workingPath().string(), error);
        ASSERT_TRUE(db) << error;
        auto one = [&](const std::string& q) { return db->run(q).rows.at(0).integer("v"); };
        const int64_t coin = one("select coin as v from userData"), money = one("select money as v from userData");
        const int64_t level = one("select level as v from userPet");
        const int64_t cards = one("select num as v from userSkill where skillDisplayID=101");
        const int64_t shellLevel = one("select skillLevel as v from userSkill where skillDisplayID=102");
        const int64_t goldLevel = one("select skillLevel as v from userSkill where skillDisplayID=103");
        const int64_t fails = one("select n as v from fails");
        // Each harvest from level l paid (l + 1) x 15 shells (the child keeps shell harvests).
        int64_t pay = 0;
        for (int64_t l = 2; l <= level; ++l) pay += l * 15;
        const int64_t shellUps = std::max<int64_t>(shellLevel - 1, 0), goldUps = std::max<int64_t>(goldLevel - 1, 0);
        EXPECT_EQ(coin, START + pay - CARD_PRICE * (cards / CARDS) - SHELL_UP * shellUps - FAIL_PRICE * fails) << when;
        EXPECT_EQ(money, START - GOLD_UP * goldUps) << when;
        EXPECT_EQ(cards % CARDS, 0) << when;
    };
    for (int round = 0; round < 100; ++round) {
        pid_t pid = fork();
        if (pid == 0) {
            rt::setLogEcho(false);
            restart();
            if (!load()) _exit(3);
            rt::Random::seed(uint64_t(round));
            auto db = proxy.get();
            for (int i = 0;; ++i) {
                auto& user = *db->userVO();
                auto pet = user.petList.proxyArray.at(0);
                pet->makeType = 0;  // shell harvests only, so the pay is known from the level
                if (pet->level < UserPetVO::MAX_LEVEL && !db->harvestPet(pet)) _exit(4);
                auto cards = user.skillList.searchItemOf("displayID", 101);
                if (!db->buySkillCards(cards, int(CARD_PRICE), int(CARDS))) _exit(5);
                auto shell = user.skillList.searchItemOf("displayID", 102);
                auto gold = user.skillList.searchItemOf("displayID", 103);
                if (shell->level == 0 && !db->learnSkill(102)) _exit(6);
                if (gold->level == 0 && !db->learnSkill(103)) _exit(6);
                if (shell->level < 3 && !db->buyUpSkill(shell, DataCenterProxy::CURRENCY_SHELLS, int(SHELL_UP))) _exit(7);
                if (gold->level < 3 && !db->buyUpSkill(gold, DataCenterProxy::CURRENCY_GOLD, int(GOLD_UP))) _exit(8);
                if (!db->payFailedUpSkill(int(FAIL_PRICE))) _exit(9);
                rt::Later::drain();
            }
        }
        usleep(std::uniform_int_distribution<int>(2000, 40000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        balance("after round " + std::to_string(round));
        if (HasFailure()) break;
        if (round % 25 == 24) {  // start the pet and magics again, so every kind of write keeps being killed
            working("update userPet set level=1, makeType=0");
            working("update userSkill set skillLevel=0");
            working("update userData set coin=" + std::to_string(START) + ", money=" + std::to_string(START));
            working("update userSkill set num=0");
            working("update fails set n=0");
        }
    }
}

}  // namespace
