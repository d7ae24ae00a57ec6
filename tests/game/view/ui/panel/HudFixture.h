/*
 * Sets up the stage, skin and player that tests of the HUD panels start from. SetUp registers the
 * asset packs, lays a plain sea on the stage, fills the player record through learn and only then
 * hands it to the store and starts the game clock. The store works on that same record, so a
 * purchase made through it shows at once in the fixture's user.
 */
#pragma once
// The HUD's panels on the generated pack's skin, over a plain sea, with a player record of three learnt
// magics, the frame clock running on the manual clock.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/PackLibrary.h"
#include "core/manager/FrameManager.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "game/view/ui/component/StandInSkin.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/PassVO.h"
#include "model/vo/SkillVO.h"
#include "model/vo/UserVO.h"
#include "model/vo/config/ConfigPassVO.h"
#include "model/vo/config/ConfigSkillVO.h"
#include "runtime/assets/Library.h"
#include "runtime/assets/Symbols.h"
#include "runtime/core/Random.h"
#include "tool/util/DelayedCallBackUtil.h"
#include "view/ui/component/alert/Alert.h"

// The player data without a database: purchases change the record as a committed one would.
struct RecordStore : DataCenterProxy {
    // Counts attempts, refused ones included, so a test can tell a refused purchase from one that
    // was never tried.
    int cardBuys = 0;
    bool buySkillCards(const std::shared_ptr<SkillVO>& s, int shells, int cards) override {
        ++cardBuys;
        // A refusal comes before any change, so shells and cards stay as they were. With the
        // fixture's 120 shells and a price of 30 for 2 cards, four purchases succeed and leave 0
        // shells and 8 cards; the fifth returns false.
        if (userVO()->coin < shells) return false;
        userVO()->coin -= shells;
        s->num += cards;
        return true;
    }
};

struct HudFixture : standin::ToolkitTest {
    std::shared_ptr<UserVO> user = std::make_shared<UserVO>();
    std::shared_ptr<RecordStore> store = std::make_shared<RecordStore>();

    void SetUp() override {
        ToolkitTest::SetUp();
        SymbolSource::resetForTests();
        rt::Symbols::resetForTests();
        for (const char* name : {"uiSkin", "globalAsset"}) registerPackLibrary(name);
        auto sea = std::make_shared<rt::Sprite>();
        sea->graphics().beginFill(0x1C6EA4);
        sea->graphics().drawRect(0, 0, 1024, 768);
        stage().addChild(sea);
        TextTipManager::init(rt::Stage::instance());
        user->coin = 120, user->money = 3456, user->currentHP = 3;
        // All six start at level 0 without cards; a test raises one by calling learn again with
        // the same id.
        for (int id : {101, 201, 301, 103, 104, 105}) learn(id, 0, 0);
        store->userVO(user);
        FrameManager::start();
    }
    void TearDown() override {
        // Pending delayed calls are dropped before the toolkit and its stage are taken down, so
        // none can run into the next test.
        DelayedCallBackUtil::resetForTests();
        rt::Random::reset();
        ToolkitTest::TearDown();
        rt::Symbols::resetForTests();
    }
    // A magic record of the player: learnt at `level`, `cards` held, 30 shells for 2 cards.
    std::shared_ptr<SkillVO> learn(int id, int level, int cards) {
        // A known id is updated in place. The list therefore gets no second record for it, and
        // pointers a test already holds see the new level and cards.
        auto s = user->skillList.searchItemOf("displayID", id);
        if (!s) {
            s = std::make_shared<SkillVO>();
            s->displayID = id;
            s->config = std::make_shared<ConfigSkillVO>();
            s->config->displayID = id;
            s->config->price = "30/2";
            s->config->skillName = "魔法" + std::to_string(id);
            user->skillList.proxyArray.push_back(s);
        }
        s->level = level, s->num = cards;
        return s;
    }
    // Builds a level apart from the player record. The default scores rise in order, 100, 200 and
    // 300, and the id is given to both the record and its config.
    static std::shared_ptr<PassVO> level(int type, int total = 300, int score1 = 100, int score2 = 200) {
        auto p = std::make_shared<PassVO>();
        p->itemID = 1;
        p->config = std::make_shared<ConfigPassVO>();
        p->config->itemID = 1;
        p->config->type = type;
        p->config->totalScore = total, p->config->score1 = score1, p->config->score2 = score2;
        return p;
    }
};
