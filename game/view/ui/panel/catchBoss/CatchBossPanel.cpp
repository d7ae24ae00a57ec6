/*
 * Offers two ways to catch a boss and turns each accepted button press into an event. The
 * constructor looks up the skin's parts by name, setData stores the shared player and boss records
 * and writes both chances through percentOf, and the click handlers then answer with a
 * CatchBossPanelEvent. Only the paid handler needs the records, so setData must come before a paid
 * catch can go through.
 */
#include "view/ui/panel/catchBoss/CatchBossPanel.h"

#include <algorithm>
#include <cmath>

#include "model/vo/MonsterVO.h"
#include "model/vo/UserVO.h"
#include "runtime/display/Stage.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/PanelButtons.h"
#include "view/ui/panel/catchBoss/CatchBossPanelEvent.h"

namespace {
// Rates are reals read from the workbook: 0.29 x 100 is 28.999999999999996.
constexpr double PERCENT_SLACK = 1e-9;
}  // namespace

CatchBossPanel::CatchBossPanel(const rt::MovieClipPtr& clip) {
    init(clip);
    if (!_mc) return;
    moneyCatch_btn = PanelButtons::bind(*_mc, "moneyCatch_btn", this, &CatchBossPanel::onMoneyCatch);
    coinCatch_btn = PanelButtons::bind(*_mc, "coinCatch_btn", this, &CatchBossPanel::onCoinCatch);
    moneyCatch_txt = _mc->getChildByNameAs<rt::TextField>("moneyCatch_txt");
    coinCatch_txt = _mc->getChildByNameAs<rt::TextField>("coinCatch_txt");
}

CatchBossPanel::~CatchBossPanel() {
    PanelButtons::unbind(moneyCatch_btn, this, &CatchBossPanel::onMoneyCatch);
    PanelButtons::unbind(coinCatch_btn, this, &CatchBossPanel::onCoinCatch);
}

// The slack is added before the cut: 0.29 gives 28.999999999999996, the slack lifts it just past
// 29, and trunc returns 29, while 0.295 still gives 29. NaN and infinity become 0, and the clamp
// keeps the value inside int's range, because an out-of-range cast is undefined.
int CatchBossPanel::percentOf(double rate) {
    const double percent = rate * 100 + PERCENT_SLACK;
    if (!std::isfinite(percent)) return 0;
    return int(std::clamp(std::trunc(percent), -1e9, 1e9));
}

void CatchBossPanel::setData(std::shared_ptr<UserVO> user, std::shared_ptr<MonsterVO> boss) {
    _userVO = std::move(user);
    _bossVO = std::move(boss);
    // Both records are already replaced here, so a null boss leaves the old texts standing but
    // turns the paid button off.
    if (!_bossVO) return;
    if (moneyCatch_txt)
        moneyCatch_txt->setHtmlText(std::to_string(_bossVO->moneyCatchNum) + "金币 " +
                                    std::to_string(percentOf(_bossVO->moneyCatchRate)) + "% 概率捕获BOSS");
    if (coinCatch_txt)
        coinCatch_txt->setHtmlText("免费 " + std::to_string(percentOf(_bossVO->coinCatchRate)) + "% 概率捕获BOSS");
}

void CatchBossPanel::onMoneyCatch(rt::MouseEvent&) {
    if (!_userVO || !_bossVO) return;
    // The live record: gold spent since setData counts.
    if (int64_t(_userVO->money) >= int64_t(_bossVO->moneyCatchNum)) {
        CatchBossPanelEvent e(CatchBossPanelEvent::MONEY_CATCH_BOSS);
        dispatchEvent(e);
        return;
    }
    // No event goes out on this path, so listeners see no answer and the player can still choose.
    Alert::showAlert(NO_MONEY_TIP, &rt::stage(), true, -1, NO_MONEY_BUTTON, [] { Alert::removeAlert(); });
}

void CatchBossPanel::onCoinCatch(rt::MouseEvent&) {
    CatchBossPanelEvent e(CatchBossPanelEvent::FREE_CATCH_BOSS);
    dispatchEvent(e);
}
