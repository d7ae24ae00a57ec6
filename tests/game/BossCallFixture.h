#pragma once
// A level entered from --level and made into a boss field for the boss calls: the field 1024 x 768 at
// the stage's origin, a boss set on the scene, the drop spawner and the player's invincibility gone,
// the player held still; each call is set up on a copy of level 2's row.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "core/ai/AIEvent.h"
#include "core/ai/BaseCallAI.h"
#include "core/manager/ModelManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/config/ConfigMonsterVO.h"
#include "model/vo/BuffVO.h"
#include "model/vo/config/ConfigPassBossAIVO.h"
#include "view/scene/role/BossView.h"
#include "view/scene/role/MonsterViewEvent.h"

class BossCallFixture : public LevelFixture {
protected:
    static constexpr double W = 1024, H = 768;

    void bossField(int32_t level = 9) {
        enter(level);
        settle();
        AIManager::dropAI->removeAI();
        PassVO::passWidth = int32_t(W), PassVO::passHeight = int32_t(H);
        scene->bgLayer->setWidth(W), scene->bgLayer->setHeight(H);
        scene->setX(0), scene->setY(0);
        player->stopMove();
        player->removeBuffOfType(BuffVO::INVINCIBLE);
        player->setX(150), player->setY(600);
        boss = std::make_shared<BossView>();
        boss->setMonsterVO(ModelManager::configProxy()->buildBossVO(2));
        boss->init(*boss->vo->file, 1);
        boss->setX(700), boss->setY(300);
        scene->itemLayer->addChild(boss);
        scene->bossView = boss;
        ASSERT_TRUE(runUntil([this] { return boss->asset() != nullptr; }, 300));
        row = std::make_shared<ConfigPassBossAIVO>(*ModelManager::configProxy()->passBossAIConfigDic.at(2));
    }
    void TearDown() override {
        boss.reset(), row.reset();
        LevelFixture::TearDown();
    }
    // The call set up on the row (changed as given first) and counted; not started.
    template <typename C>
    C& setUp(const std::shared_ptr<C>& call, const std::function<void(ConfigPassBossAIVO&)>& change = nullptr) {
        if (change) change(*row);
        call->setData(scene, row);
        static const int key = 0;
        call->addEventListener(AIEvent::AI_END, nullptr, &key, [this](rt::Event&) { ++ends; });
        return *call;
    }
    // The scene's side of the hand-over: the warning has ended.
    void warningEnds() {
        MonsterViewEvent e(MonsterViewEvent::BOSS_CALL_END);
        boss->dispatchEvent(e);
    }
    // Fish of the given levels, made by the scene at (x, y) and held there; the others leave.
    std::vector<std::shared_ptr<MonsterView>> fieldOf(const std::vector<int32_t>& levels, double x = 300, double y = 400) {
        for (auto& f : std::vector(fish())) f->removeSelf();
        scene->monsterArray->proxyArray.clear();
        std::vector<std::shared_ptr<MonsterView>> out;
        for (int32_t level : levels) {
            auto vo = ModelManager::configProxy()->buildMonsterVO(fishRow());
            vo->curX = int32_t(x), vo->curY = int32_t(y);
            vo->level = level;
            vo->isGroup = 0;
            auto f = scene->createMonsterView(vo);
            f->stopMove();
            out.push_back(f);
        }
        return out;
    }
    // A fish row of the level entered.
    int32_t fishRow() const { return scene->passVO->monsterConfigVoArray.front()->displayID; }

    std::shared_ptr<BossView> boss;
    std::shared_ptr<ConfigPassBossAIVO> row;
    int ends = 0;
};
