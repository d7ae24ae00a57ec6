// The purchases made through the pages on the real store, with the child killed right around its
// writes about a hundred times: each harvest, card purchase and upgrade (shells, gold, failed) is in
// the file with its price, or neither is.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "PagesFixture.h"
#include "runtime/core/Later.h"
#include "runtime/core/Log.h"
#include "tool/sql/SqlConnection.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using pages::PagesTest;

constexpr int64_t C0 = 1'000'000, M0 = 1'000'000;
constexpr int64_t SHELLS_PER_LEVEL = 2;  // boss 2's makeCoinNum in the workbook

// The real store, telling the parent through a pipe just before each write.
class SignallingStore : public DataCenterProxy {
public:
    int fd = -1;
    void tell() {
        char c = 1;
        if (::write(fd, &c, 1) != 1) _exit(9);
    }
    bool harvestPet(const std::shared_ptr<UserPetVO>& p) override { return tell(), DataCenterProxy::harvestPet(p); }
    bool buySkillCards(const std::shared_ptr<SkillVO>& s, int a, int b) override {
        return tell(), DataCenterProxy::buySkillCards(s, a, b);
    }
    bool buyUpSkill(const std::shared_ptr<SkillVO>& s, int c, int p) override { return tell(), DataCenterProxy::buyUpSkill(s, c, p); }
    bool payFailedUpSkill(int p) override { return tell(), DataCenterProxy::payFailedUpSkill(p); }
};

struct PagesKill : PagesTest {
    fs::path docs;
    void SetUp() override {
        PagesTest::SetUp();
        docs = scratchDir("kp-pages-kill");
        fs::remove_all(docs);
        fs::create_directories(docs);
        rt::Folders::setDataDir(docs);
        fs::copy_file(rt::Folders::appDir() / "data/kelpavor2.db", docs / "kelpavor2.db");
        run("update userData set coin=" + std::to_string(C0) + ", money=" + std::to_string(M0));
        run("insert into userPet (petID, createTime, makeCoinTime, level, makeType) values (2, '" + ago(0) + "', '" +
            ago(0) + "', 1, 0)");
        reset();
        // A failed attempt leaves only its price (300 shells, which no other purchase here costs): a
        // trigger counts them in the same statement.
        run("create table fails (n integer)");
        run("insert into fails values (0)");
        run("create trigger countFails after update of coin on userData when new.coin = old.coin - 300 "
            "begin update fails set n = n + 1; end");
    }
    void TearDown() override {
        PagesTest::TearDown();
        rt::Folders::resetForTests();
        fs::remove_all(docs);
    }
    sql::Result run(const std::string& q) {
        std::string error;
        auto db = sql::Connection::open((docs / "kelpavor2.db").string(), error);
        if (!db) return {};
        return db->run(q);
    }
    void reset() {
        run("update userPet set level=1, makeType=0");
        run("update userSkill set skillLevel=0, num=0");
        run("update userSkill set skillLevel=1 where skillDisplayID in (101, 102, 103)");
        run("update userData set coin=" + std::to_string(C0) + ", money=" + std::to_string(M0));
        run("update fails set n=0");
    }
    int64_t one(const std::string& q) {
        auto r = run(q);
        return r.ok && !r.rows.empty() ? r.rows[0].integer("v") : -1;
    }
    void balance(const std::string& when) {
        const int64_t level = one("select level as v from userPet");
        const int64_t cards = one("select num as v from userSkill where skillDisplayID=101");
        const int64_t first = one("select skillLevel as v from userSkill where skillDisplayID=101");
        const int64_t gold = one("select skillLevel as v from userSkill where skillDisplayID=102");
        const int64_t fails = one("select n as v from fails");
        int64_t pay = 0;
        for (int64_t l = 2; l <= level; ++l) pay += l * SHELLS_PER_LEVEL;
        EXPECT_EQ(cards % 5, 0) << when;
        EXPECT_EQ(one("select coin as v from userData"), C0 + pay - 30 * (cards / 5) - 100 * (first >= 2) - 300 * fails) << when;
        EXPECT_EQ(one("select money as v from userData"), M0 - 300 * (gold >= 2) - 800 * (gold >= 3)) << when;
    }

    // The child: the pages on the real store, round after round of every purchase, until killed.
    [[noreturn]] void child(int fd) {
        rt::setLogEcho(false);
        auto real = std::make_shared<SignallingStore>();
        real->fd = fd;
        auto clip = panel->mc();
        panel->removeSelf();
        root->addChild(clip);
        panel = std::make_shared<PetListPanel>(clip, real);
        clip->removeFromParent();
        real->getInitData();
        for (int i = 0; i < 200 && !real->hasInitData(); ++i) rt::Later::drain();
        if (!real->hasInitData()) _exit(3);
        rt::Random::script({0.99});  // shell harvests only, and every shell draw fails
        show();
        auto& m = magic();
        for (;;) {
            clock->setEpoch(clock->epochMillis() - clock->millis() + 11 * MINUTE);
            panel->showPetPanel();
            frames(10);
            auto slot = panel->slots()[0];
            if (slot->pet()->level < UserPetVO::MAX_LEVEL && slot->getCoin_btn->visible()) press(slot->getCoin_btn);
            frames(2);
            panel->showSkillPanel();
            m.goTo(0);
            settle();
            press(m.buySkillCard_btn);
            if (!Alert::items().empty()) press(Alert::items().back()->leftBtn_mc);
            for (int i : {0, 1, 2}) {  // 101 with shells, 102 with gold, 103 with shells (fails)
                m.goTo(i);
                settle();
                if (!m.upSkill_btn->visible()) continue;
                press(m.upSkill_btn);
                press(i == 1 ? m.moneyUpSkill_btn : m.coinUpSkill_btn);
                frames(90);
            }
        }
    }
};

TEST_F(PagesKill, KilledNearItsWritesEachPurchaseThroughThePagesIsInTheFileWithItsPrice) {
    std::mt19937 rng(2026);
    int killedAfterWrites = 0;
    for (int round = 0; round < 100; ++round) {
        if (round % 20 == 19) reset();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            child(fds[1]);
        }
        close(fds[1]);
        // Killed right after the k-th write began, or a moment later.
        const int k = std::uniform_int_distribution<int>(1, 6)(rng);
        char c;
        int seen = 0;
        while (seen < k && read(fds[0], &c, 1) == 1) ++seen;
        usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
        kill(pid, SIGKILL);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        if (seen == k) ++killedAfterWrites;
        balance("after round " + std::to_string(round));
        if (HasFailure()) break;
    }
    EXPECT_GT(killedAfterWrites, 90);
}

}  // namespace
