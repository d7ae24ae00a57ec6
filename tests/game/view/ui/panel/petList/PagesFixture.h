/*
 * Builds the pets-and-magic screen for a test and offers the moves to drive it. SetUp registers
 * the skin libraries, fills the configuration from the source tables and makes the panels out of
 * the skin's clips. load() then puts a player into the store and dispatches the initial-data
 * event, and show() makes the panel visible. A press goes through the panel into FakeStore, which
 * keeps its event apart from the change to the shared player record, so a test can look at the
 * page between the two. load() needs the configuration from SetUp and comes before a page reads
 * the player.
 */
#pragma once
// The pets-and-magic screen on the generated skin, over a store of the test's own that answers a frame
// later, holds its answers back, or fails; the workbook's magic rows and bosses; a wall clock set by the
// test.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>

#include "support/PackLibrary.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "game/view/ui/component/StandInSkin.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigBossVO.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "runtime/assets/Library.h"
#include "runtime/assets/Symbols.h"
#include "runtime/core/Random.h"
#include "runtime/device/Folders.h"
#include "tool/util/DateTextUtil.h"
#include "runtime/display/MouseEvent.h"
#include "view/ui/MainUI.h"
#include "view/ui/component/dragBox/DragBox2.h"
#include "view/ui/component/HandlerTipView.h"
#include "view/ui/panel/main/MainPanel.h"
#include "view/ui/panel/npc/NpcPanel.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"
#include "view/ui/panel/petList/PetContentItem.h"
#include "view/ui/panel/petList/PetListPanel.h"
#include "view/ui/panel/petList/SkillPage.h"

namespace pages {

// Rows of a source table by column name.
inline std::vector<std::map<std::string, std::string>> table(const std::string& name) {
    std::ifstream in(std::string(KP_SOURCE_DIR) + "/data/" + name + ".tsv");
    std::string line;
    auto split = [](const std::string& s) {
        // An empty cell between two tabs is kept, but getline yields nothing after a final tab:
        // "7\t\tx" gives three cells, "7\tx\t" gives two.
        std::vector<std::string> cells;
        std::stringstream ss(s);
        std::string c;
        while (std::getline(ss, c, '\t')) cells.push_back(c);
        return cells;
    };
    std::getline(in, line);
    auto head = split(line);
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        auto cells = split(line);
        std::map<std::string, std::string> row;
        // Stopping at the shorter of the two leaves a missing trailing cell out of the row, so
        // fillConfig() does not touch that field and it keeps its default.
        for (size_t i = 0; i < head.size() && i < cells.size(); ++i) row[head[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

// Answers as the real store does (the record changed at once, the answer a frame later), or holds
// the answers until release(), or refuses.
class FakeStore : public DataCenterProxy {
public:
    enum class Mode { Answer, Defer, Fail };
    Mode mode = Mode::Answer;
    std::deque<std::function<void()>> held;
    int harvests = 0, upgrades = 0, failedPays = 0, cardBuys = 0, learns = 0;

    void release() {
        // The queue is emptied before an answer runs: a listener that makes another request while
        // deferring then appends to held, not to the list being walked, and its answer waits for
        // the next release().
        auto all = std::move(held);
        held.clear();
        for (auto& f : all) f();
    }
    void answer(const std::string& type, int pet, int skill) {
        // The ids are copied and the event is built when the closure runs, while the mode is read
        // now: changing the mode later neither frees a held answer nor holds back a posted one.
        auto send = [this, type, pet, skill] {
            DataCenterProxyEvent e(type, pet, skill);
            dispatchEvent(e);
        };
        if (mode == Mode::Defer) held.push_back(send);
        else rt::Later::post(send, this);
    }
    bool harvestPet(const std::shared_ptr<UserPetVO>& pet) override {
        ++harvests;
        if (mode == Mode::Fail) return false;
        // The level rises first and the pay follows from the new one: level 3 with makeCoinNum 20
        // becomes 4 and pays 80 coin, and a pet at the top stays there and is still paid.
        const int level = std::min(pet->level + 1, UserPetVO::MAX_LEVEL);
        (pet->makeType == 1 ? userVO()->money : userVO()->coin) += pet->makeType == 1 ? level : level * pet->makeCoinNum;
        pet->level = level;
        pet->makeCoinTime = DateTextUtil::now();
        // Cleared after the payment, which reads makeType to choose between money and coin.
        pet->makeType = 0;
        answer(DataCenterProxyEvent::UPDATE_ONE_PET_SUCCESS, pet->petID, -1);
        return true;
    }
    bool buySkillCards(const std::shared_ptr<SkillVO>& s, int shells, int cards) override {
        ++cardBuys;
        if (mode == Mode::Fail || userVO()->coin < shells) return false;
        userVO()->coin -= shells;
        s->num += cards;
        return true;
    }
    bool buyUpSkill(const std::shared_ptr<SkillVO>& s, int currency, int price) override {
        ++upgrades;
        if (mode == Mode::Fail) return false;
        (currency == CURRENCY_GOLD ? userVO()->money : userVO()->coin) -= price;
        s->level += 1;
        const auto& t = ConfigSkillVO::fields();
        // The attack comes from the column of the new level, so the level must be raised first:
        // going from 1 to 2 reads attack2.
        s->curAttack = t.get(*s->config, "attack" + std::to_string(s->level)).toNumber();
        answer(DataCenterProxyEvent::UP_SKILL_SUCCESS, -1, s->displayID);
        return true;
    }
    bool payFailedUpSkill(int shells) override {
        ++failedPays;
        if (mode == Mode::Fail) return false;
        userVO()->coin -= shells;
        return true;
    }
    bool learnSkill(int id) override {
        ++learns;
        auto s = userVO()->skillList.searchItemOf("displayID", id);
        if (mode == Mode::Fail) {
            // Unlike the other refusals, this one also sends an event; since the mode is Fail and
            // not Defer, it is posted and not held.
            answer(DataCenterProxyEvent::OPEN_NEW_SKILL_ERROR, -1, id);
            return false;
        }
        s->level = 1;
        s->curAttack = ConfigSkillVO::fields().get(*s->config, "attack1").toNumber();
        answer(DataCenterProxyEvent::OPEN_NEW_SKILL_SUCCESS, -1, id);
        return true;
    }
    void loaded() {
        DataCenterProxyEvent e(DataCenterProxyEvent::GET_INIT_DATA);
        dispatchEvent(e);
    }
};

// A cell as the workbook reader gives it: a number when it reads as one, else text.
inline FieldValue cell(const std::string& v) {
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    // strtod must have used the whole text: "12" becomes a number and "12a" stays text. The empty
    // check is needed because strtod stops at the terminator there too, which would turn an empty
    // cell into 0.
    if (!v.empty() && end && *end == '\0') return FieldValue(d);
    return FieldValue(v);
}

struct PagesTest : standin::ToolkitTest {
    static constexpr int64_t MINUTE = 60'000;
    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    std::shared_ptr<PetListPanel> panel;
    rt::MovieClipPtr root;
    std::vector<int> bossIDs;

    void SetUp() override {
        ToolkitTest::SetUp();
        store = std::make_shared<FakeStore>();
        sound->played.clear();
        SymbolSource::resetForTests();
        rt::Symbols::resetForTests();
        for (const char* name : {"uiSkin", "globalAsset"}) {
            auto lib = registerPackLibrary(name);
            ASSERT_TRUE(lib);
            if (std::string(name) == "uiSkin") root = lib->makeRoot();
        }
        rt::Random::seed(1);
        fillConfig();
        stage().addChild(root);
        MainUI::skin_mc = root;
        TextTipManager::init(rt::Stage::instance());
        // The panels find their clips by name under root, so they are made before the root is
        // emptied below.
        ViewManager::handlerTipView = std::make_shared<HandlerTipView>();
        ViewManager::mainPanel = std::make_shared<MainPanel>(root->getChildByNameAs<rt::MovieClip>("mainPanel_mc"));
        ViewManager::passEnterPanel = std::make_shared<PassEnterPanel>(root->getChildByNameAs<rt::MovieClip>("passEnterPanel_mc"));
        ViewManager::mainPanel->mc()->removeFromParent();
        ViewManager::passEnterPanel->mc()->removeFromParent();
        panel = std::make_shared<PetListPanel>(root->getChildByNameAs<rt::MovieClip>("petListPanel_mc"), store);
        ViewManager::npcPanel = std::make_shared<NpcPanel>(root->getChildByNameAs<rt::MovieClip>("npcPanel_mc"));
        // As the shell leaves it: every panel made, every panel clip off the root.
        while (root->numChildren() > 0) root->removeChildAt(0);
        FrameManager::start();
    }
    void TearDown() override {
        panel->removeSelf();
        panel.reset();
        ViewManager::releaseAll();
        SkillPage::levelHooks = {};
        MainUI::skin_mc.reset();
        rt::Random::reset();
        ToolkitTest::TearDown();
        rt::Symbols::resetForTests();
    }
    void fillConfig() {
        auto config = ModelManager::configProxy();
        const auto& skillFields = ConfigSkillVO::fields();
        for (auto& row : table("skill")) {
            auto s = std::make_shared<ConfigSkillVO>();
            // Columns without a matching field are skipped. The loop also sets displayID, which
            // the next step uses as the key, so a repeated id would replace the earlier row.
            for (auto& [k, v] : row)
                if (skillFields.has(k)) skillFields.set(*s, k, cell(v));
            config->skillConfigDic[s->displayID] = s;
        }
        const auto& bossFields = ConfigBossVO::fields();
        bossIDs.clear();
        for (auto& row : table("boss")) {
            auto b = std::make_shared<ConfigBossVO>();
            for (auto& [k, v] : row)
                if (bossFields.has(k)) bossFields.set(*b, k, cell(v));
            config->bossConfigDic[b->displayID] = b;
            bossIDs.push_back(b->displayID);
        }
    }
    int64_t now() const { return rt::clock().epochMillis(); }
    // The time ms before now as the text the records store, with the offset in force now, not at
    // that earlier moment.
    std::string ago(int64_t ms) const { return DateTextUtil::format(now() - ms, rt::clock().utcOffsetMinutes(now())); }
    // A player with `pets` pets (level 1, made `age` ms ago) and the nine magics at the given levels.
    void load(int pets, std::vector<int> levels = {1, 0, 0, 0, 0, 0, 0, 0, 0}, int64_t age = 30'000) {
        auto u = std::make_shared<UserVO>();
        u->coin = 500, u->money = 300;
        auto config = ModelManager::configProxy();
        for (int i = 0; i < pets; ++i) {
            auto p = std::make_shared<UserPetVO>();
            p->petID = bossIDs.at(size_t(i) % bossIDs.size());
            p->level = 1;
            p->makeType = 1;
            // At the default age of 30 s a level 1 pet, whose interval is one minute, stands at
            // half.
            p->makeCoinTime = ago(age);
            p->makeCoinNum = config->bossConfig(p->petID)->makeCoinNum;
            u->petList.proxyArray.push_back(p);
        }
        int i = 0;
        for (auto& row : table("skill")) {
            if (i >= 9) break;
            auto s = std::make_shared<SkillVO>();
            s->displayID = std::stoi(row["displayID"]);
            s->config = config->skillConfig(s->displayID);
            s->num = 3;
            s->level = levels[size_t(i++)];
            // Level 0 is a magic not yet learned, and has no attack to look up.
            if (s->level > 0)
                s->curAttack = ConfigSkillVO::fields().get(*s->config, "attack" + std::to_string(s->level)).toNumber();
            u->skillList.proxyArray.push_back(s);
        }
        store->userVO(u);
        store->loaded();
    }
    void show() {
        panel->setVisible(true);
        frames(2);
    }
    // The reference holds until the next load() puts another player into the store.
    UserVO& user() { return *store->userVO(); }
    // Taps the middle of a display object; a hidden one takes none.
    void press(const rt::DisplayObjectPtr& o) { tapOn(*o); }
    SkillPage& magic() { return panel->skillPage(); }
    // Runs display frames until the carousel settles (at most n).
    void settle(int n = 90) {
        // Running out of n is not a failure: the 12 further frames run either way, so a call takes
        // at most 102 frames by default.
        for (int i = 0; i < n && magic().carousel().scrolling(); ++i) frames(1);
        frames(12);
    }
};

}  // namespace pages
