// The seven boss calls half-way through their attacks, drawn headless into screens/, on the rows of
// level 2 with the calls' own numbers of a later level where level 2 has none.
#include <gtest/gtest.h>

#include "BossCallFixture.h"
#include "core/ai/CallBombAI.h"
#include "core/ai/CallBoneAI.h"
#include "core/ai/CallDoradoAI.h"
#include "core/ai/CallJellyfishAI.h"
#include "core/ai/CallKingFishAI.h"
#include "core/ai/CallMaskAI.h"
#include "core/ai/CallMonsterAI.h"

namespace {

class CallScreens : public BossCallFixture {};

TEST_F(CallScreens, TheSevenAttacksMidWay) {
    bossField();
    player->setX(260), player->setY(560);
    // Held safe, so that what the attack does stays in the picture.
    for (int id : {BuffVO::NOT_BE_EATED, BuffVO::NOT_BE_BOMB}) player->addBuffOfType(id);
    struct Case {
        const char* name;
        std::shared_ptr<BaseCallAI> call;
        int frames;
    };
    const std::vector<Case> cases = {
        {"call_bomb", AIManager::callBombAI, 110},     {"call_bone", AIManager::callBoneAI, 30},
        {"call_king_fish", AIManager::callKingFishAI, 100}, {"call_monster", AIManager::callMonsterAI, 45},
        {"call_jellyfish", AIManager::callJellyfishAI, 150}, {"call_dorado", AIManager::callDoradoAI, 50},
        {"call_mask", AIManager::callMaskAI, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(c.call, [](ConfigPassBossAIVO& r) {
            r.bombNum = 8, r.boneNum = 12, r.jellyfishNum = 6, r.doradoNum = 4, r.kingFishSpeed = 6, r.monsterNum = 5;
            r.monsterID = 1021, r.maskTime = 3000;
        });
        // A fresh field of small and middle fish across it for the herding calls, none for the others.
        const bool herds = c.call == AIManager::callKingFishAI || c.call == AIManager::callMonsterAI;
        auto field = fieldOf(herds ? std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3} : std::vector<int32_t>{});
        for (size_t i = 0; i < field.size(); ++i) field[i]->setX(80 + 75 * double(i)), field[i]->setY(i % 2 ? 250 : 480);
        c.call->startAI();
        frames(5);
        warningEnds();
        frames(c.frames);
        screenshot(c.name);
        c.call->removeAI();
        frames(2);
    }
}

}  // namespace
