/*
 * Gives each database test its own scratch folders, a manual clock, a small config and a new
 * proxy, and takes them all down again. Queued work waits in rt::Later until load, pump or restart
 * drains it, so a test decides when a write happens. The helpers that run SQL open their own
 * connection and therefore see the file, not what the proxy still holds in memory.
 */
#include "DbFixture.h"

#include <fstream>
#include <sstream>

#include "core/manager/FrameManager.h"
#include "core/manager/ModelManager.h"
#include "model/proxy/ConfigProxy.h"
#include "runtime/core/FrameHooks.h"
#include "runtime/core/Later.h"
#include "runtime/core/Log.h"
#include "runtime/device/Folders.h"
#include "runtime/display/Stage.h"
#include "sdk/UMAnalyticsManager.h"
#include "support/FileBytes.h"
#include "tool/sql/SqlConnection.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

// The rows the load reads: the global row, every player magic, one boss.
void fillConfig() {
    auto config = ModelManager::configProxy();
    auto global = std::make_shared<ConfigGlobalVO>();
    global->userSpeed = 6;
    global->girlFileURL = "role/girl.kpa";
    global->boyFileURL = "role/boy.kpa";
    config->globalConfigVO = global;
    // The ids must match the magics in the template's userSkill table: a stored magic without a
    // row here is skipped by the load, and the tests count on ten.
    for (int id : {101, 102, 103, 104, 105, 106, 201, 202, 203, 301}) {
        auto s = std::make_shared<ConfigSkillVO>();
        s->displayID = id;
        s->attack1 = 10, s->attack2 = 20, s->attack3 = 30;
        s->buff1 = 1000, s->buff2 = 2000, s->buff3 = 3000;
        config->skillConfigDic[id] = s;
    }
    auto boss = std::make_shared<ConfigBossVO>();
    boss->displayID = 2;
    boss->makeCoinNum = 15;
    config->bossConfigDic[2] = boss;
}

}  // namespace

void DbFixture::SetUp() {
    root = scratchDir("kp-db");
    app = root / "app";
    docs = root / "docs";
    fs::create_directories(app / "data");
    const fs::path built = fs::path(KP_BINARY_DIR) / "app/data/kelpavor2.db";
    ASSERT_TRUE(fs::exists(built)) << "the template is built with the game: " << built;
    fs::copy_file(built, app / "data/kelpavor2.db");
    templateBytes = fileBytes(app / "data/kelpavor2.db");
    rt::Folders::setAppDir(app);
    rt::Folders::setDataDir(docs);
    clock = std::make_shared<rt::ManualClock>();
    // A fixed offset of eight hours keeps stored times independent of the time zone of the machine
    // running the tests.
    clock->setUtcOffsetMinutes(8 * 60);
    rt::setClock(clock);
    rt::setLogEcho(false);
    fillConfig();
    UMAnalyticsManager::instance().resetForTests();
    // Comes last, because the proxy it creates needs the folders, clock and config set above.
    restart();
}

void DbFixture::TearDown() {
    // The proxy goes first, while the queue, clock and folders it works with are still in place.
    proxy.reset();
    rt::Later::resetForTests();
    FrameManager::resetForTests();
    rt::setClock(nullptr);
    rt::Folders::resetForTests();
    rt::Stage::reset();
    rt::setLogEcho(true);
    fs::remove_all(root);
}

void DbFixture::restart() {
    // Lets work that is already due finish, as a last write would, then drops whatever is left so
    // that it can't run into the new proxy.
    rt::Later::drain();
    rt::Later::resetForTests();
    FrameManager::resetForTests();
    sent.clear();
    proxy = std::make_shared<DataCenterProxy>();
    // The address of each event name doubles as the listener's key, which keeps the eight
    // listeners apart.
    for (const std::string* type :
         {&DataCenterProxyEvent::GET_INIT_DATA, &DataCenterProxyEvent::INSERT_USER_PASS_DATA_SUCCESS,
          &DataCenterProxyEvent::UPDATE_USER_PASS_DATA_SUCCESS, &DataCenterProxyEvent::INSERT_USER_PASS_DATA_ERROR,
          &DataCenterProxyEvent::INSERT_PET_SUCCESS, &DataCenterProxyEvent::UPDATE_ONE_PET_SUCCESS,
          &DataCenterProxyEvent::OPEN_NEW_SKILL_SUCCESS, &DataCenterProxyEvent::UP_SKILL_SUCCESS})
        proxy->addEventListener(*type, proxy.get(), type, [this](rt::Event& e) {
            // The load's event is left out, so sent holds only the results of writes.
            if (e.type() != DataCenterProxyEvent::GET_INIT_DATA) sent.push_back(e.type());
        });
}

void DbFixture::resetFolders() {
    // Unlike restart alone, this drops the queue without draining it: a write run now would go to
    // a folder about to be deleted.
    proxy.reset();
    rt::Later::resetForTests();
    fs::remove_all(docs);
    restart();
}

bool DbFixture::load() {
    proxy->getInitData();
    // Ends early when a round ran nothing and nothing is waiting, since a failed load would
    // otherwise use up all 50 rounds. The limit stops a load that keeps queueing work.
    for (int i = 0; i < 50 && !proxy->hasInitData(); ++i)
        if (rt::Later::drain() == 0 && rt::Later::pending() == 0) break;
    return proxy->hasInitData();
}

void DbFixture::pump(int frames) {
    for (int i = 0; i < frames; ++i) rt::Later::drain();
}

void DbFixture::frame() {
    // Time moves first, so the frame's hooks see the new time. Later isn't drained here; a save
    // started by a frame needs a pump.
    clock->stepFrame();
    rt::FrameHooks::runFrame();
}

sql::Result DbFixture::working(const std::string& text) {
    std::string error;
    auto db = sql::Connection::open(workingPath().string(), error);
    if (!db) {
        sql::Result r;
        r.ok = false;
        r.message = error;
        return r;
    }
    return db->run(text);
}

// A failed ASSERT leaves only this function; the test that called it goes on with the file
// unchanged.
void DbFixture::rawRun(const fs::path& file, const std::string& text) {
    std::string error;
    auto db = sql::Connection::open(file.string(), error);
    ASSERT_TRUE(db) << error;
    auto r = db->run(text);
    ASSERT_TRUE(r.ok) << r.message;
}

bool DbFixture::templateUntouched() const { return fileBytes(app / "data/kelpavor2.db") == templateBytes; }

std::shared_ptr<UserPassVO> DbFixture::pass(int id, int life, int speed, int best) {
    auto p = std::make_shared<UserPassVO>();
    p->passID = id;
    p->lifeLevel = life;
    p->speedLevel = speed;
    p->bestTime = best;
    return p;
}

// Must stay the id of the boss that fillConfig adds.
int DbFixture::anyBossID() const { return 2; }
