/*
 * Fills the result screen and plays its animations. The constructor finds the clip's children and
 * hides the figures. showPanel then copies the records, decides which reward rows show, and starts
 * three independent animations: the counting gold, the popping stars and the coin sounds. One
 * tween on the panel drives the four counters, and writeCounters turns them into text for the rows
 * whose flags are set. The scene must fill _hpRewardMoney and _timeRewardMoney before showPanel,
 * because the counting targets are taken from them once, there. onExit hides everything again and
 * rebuilds the level map.
 */
#include "view/ui/panel/passResult/PassResultPanel.h"

#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/config/ConfigPassVO.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "sdk/GlobalConfig.h"
#include "sdk/ShareManager.h"
#include "sdk/SystemManager.h"
#include "sdk/UMAnalyticsManager.h"
#include "sdk/adManager/AdManager.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/SoundManager.h"
#include "tool/util/DelayedCallBackUtil.h"
#include "tool/util/TextFormatUtil.h"
#include "view/scene/MainSceneView.h"
#include "view/scene/PassSceneView.h"
#include "view/ui/MainUI.h"
#include "view/ui/panel/PanelButtons.h"
#include "view/ui/panel/passResult/PassResultRules.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

namespace {
using Rules = PassResultRules;

void setShown(const rt::DisplayObjectPtr& o, bool on) {
    if (o) o->setVisible(on);
}
}  // namespace

// Children are found by name and a missing one stays null, which is why the rest of the class
// checks each pointer before use. Without a clip the constructor stops early, and showPanel and
// onExit then do nothing.
PassResultPanel::PassResultPanel(const rt::MovieClipPtr& clip) {
    init(clip);
    if (!_mc) return;
    const rt::MovieClip& m = *_mc;
    successEffect_mc = m.getChildByNameAs<rt::MovieClip>("successEffect_mc");
    time_txt = m.getChildByNameAs<rt::TextField>("time_txt");
    hp_txt = m.getChildByNameAs<rt::TextField>("hp_txt");
    hpReward_txt = m.getChildByNameAs<rt::TextField>("hpReward_txt");
    hpRewardRandom_txt = m.getChildByNameAs<rt::TextField>("hpRewardRandom_txt");
    hpCoinIcon_mc = m.getChildByNameAs<rt::MovieClip>("hpCoinIcon_mc");
    timeReward_txt = m.getChildByNameAs<rt::TextField>("timeReward_txt");
    timeRewardRandom_txt = m.getChildByNameAs<rt::TextField>("timeRewardRandom_txt");
    timeCoinIcon_mc = m.getChildByNameAs<rt::MovieClip>("timeCoinIcon_mc");
    for (size_t i = 0; i < lifeStars.size(); ++i) {
        lifeStars[i] = m.getChildByNameAs<rt::MovieClip>("lifeStar" + std::to_string(i));
        // Stars are decoration, so they take no mouse input and cannot catch a tap meant for
        // something else.
        if (lifeStars[i]) lifeStars[i]->setMouseEnabled(false), lifeStars[i]->setMouseChildren(false);
    }
    for (size_t i = 0; i < speedStars.size(); ++i) {
        speedStars[i] = m.getChildByNameAs<rt::MovieClip>("speedStar" + std::to_string(i));
        if (speedStars[i]) speedStars[i]->setMouseEnabled(false), speedStars[i]->setMouseChildren(false);
    }
    exit_btn = PanelButtons::bind(m, "exit_btn", this, &PassResultPanel::onExit);
    rank_btn = PanelButtons::bind(m, "rank_btn", this, &PassResultPanel::onShare);
    if (successEffect_mc) {
        successEffect_mc->stop();
        successEffect_mc->setVisible(false);
    }
    hideFigures();
}

// The counter tween calls back into this object on each update, so it has to be killed before the
// members go. Each star has its own tween and needs its own kill.
PassResultPanel::~PassResultPanel() {
    rt::Tween::killTweensOf(this);
    for (const auto& s : lifeStars)
        if (s) rt::Tween::killTweensOf(s);
    for (const auto& s : speedStars)
        if (s) rt::Tween::killTweensOf(s);
    PanelButtons::unbind(exit_btn, this, &PassResultPanel::onExit);
    PanelButtons::unbind(rank_btn, this, &PassResultPanel::onShare);
}

void PassResultPanel::hideFigures() {
    setShown(time_txt, false);
    setShown(hp_txt, false);
    showRow(true, false);
    showRow(false, false);
    for (const auto& s : lifeStars) setShown(s, false);
    for (const auto& s : speedStars) setShown(s, false);
}

// Besides the three visible parts this sets the row's flag, which writeCounters reads. Hiding a
// row by any other way would leave its text still being written.
void PassResultPanel::showRow(bool life, bool shown) {
    (life ? _hpRowShown : _timeRowShown) = shown;
    setShown(life ? hpReward_txt : timeReward_txt, shown);
    setShown(life ? hpRewardRandom_txt : timeRewardRandom_txt, shown);
    setShown(life ? hpCoinIcon_mc : timeCoinIcon_mc, shown);
}

void PassResultPanel::showPanel(const std::shared_ptr<UserPassVO>& pass, int32_t time,
                                const std::shared_ptr<UserPassVO>& oldPass) {
    // Without a record nothing changes, so the figures stay as hidden as they were.
    if (!_mc || !pass) return;
    if (!Rules::isBossPass(pass->passID))
        AdManager::instance()->showBanner(AdManager::IAB_BANNER, AdManager::CENTER, AdManager::TOP);
    setVisible(true);
    if (successEffect_mc) {
        successEffect_mc->setVisible(true);
        successEffect_mc->play();
    }
    // A counter tween left from an earlier show would go on writing into the counters that the
    // next line sets to zero.
    rt::Tween::killTweensOf(this);
    _hpBase = _hpExtra = _timeBase = _timeExtra = 0;
    _pass = *pass;
    _oldPass = oldPass ? std::optional<UserPassVO>(*oldPass) : std::nullopt;
    _time = time;
    _passConfig = ModelManager::configProxy()->passConfig(_pass->passID);

    if (time_txt) {
        time_txt->setText(Rules::timeLine(_time));
        TextFormatUtil::setBold(*time_txt, true);
        time_txt->setVisible(true);
    }
    if (hp_txt) {
        hp_txt->setText("剩余血量：" + std::to_string(_pass->lifeLevel) + " / 5");
        TextFormatUtil::setBold(*hp_txt, true);
        hp_txt->setVisible(true);
    }
    // Points into the panel's own copy, and is null on a first clear, which firstFull takes as
    // "never full before".
    const UserPassVO* old = _oldPass ? &*_oldPass : nullptr;
    const bool hpRow = Rules::firstFull(_pass->lifeLevel, old, true);
    const bool timeRow = Rules::firstFull(_pass->speedLevel, old, false);
    showRow(true, hpRow);
    showRow(false, timeRow);
    std::vector<rt::TweenProp> targets;
    // The accessor refers to the counter itself, so the counters must be members: the tween goes
    // on changing them after this method has returned.
    auto target = [&](const char* name, double& counter, double to) {
        targets.emplace_back(name, to, rt::Accessor::of(counter));
    };
    if (hpRow) {
        // Splits the granted gold into two lines. With a life reward of 20 the base is 20 * 5 =
        // 100, and a grant of 130 leaves 30 for the extra line. Without a level config the base is
        // 0 and the whole grant counts up as extra.
        const int32_t base = (_passConfig ? _passConfig->lifeRewardMoney : 0) * Rules::REWARD_STEPS;
        target("hpBase", _hpBase, base);
        target("hpExtra", _hpExtra, _hpRewardMoney - base);
    }
    if (timeRow) {
        const int32_t base = (_passConfig ? _passConfig->timeRewardMoney : 0) * Rules::REWARD_STEPS;
        target("timeBase", _timeBase, base);
        target("timeExtra", _timeExtra, _timeRewardMoney - base);
    }
    // The gold was granted before the panel opened, so the HUD only has to redraw its number, and
    // only when a row paid out.
    if (auto& hud = ViewManager::passScenePanel; hud && (hpRow || timeRow)) hud->updateMoney();
    // Writes the zeros at once, so that a row just made visible does not show old text until the
    // tween's first update.
    writeCounters();
    if (!targets.empty())
        rt::Tween::to(this, COUNT_SECONDS, std::move(targets), {.onUpdate = [this] { writeCounters(); }});
    popStars();
    scheduleSounds();
}

// Runs once from showPanel and then on each tween update. Hidden rows are skipped.
void PassResultPanel::writeCounters() {
    auto write = [](const rt::TextFieldPtr& field, const std::string& head, double counter) {
        // The fraction is cut, not rounded: 99.7 reads 99, so the full sum appears only when the
        // counter has reached it.
        if (field) field->setText(head + std::to_string(int64_t(counter)));
    };
    if (_hpRowShown) {
        write(hpReward_txt, "首次满星金币奖励：+", _hpBase);
        write(hpRewardRandom_txt, "意外奖励：+", _hpExtra);
    }
    if (_timeRowShown) {
        write(timeReward_txt, "首次满星金币奖励：+", _timeBase);
        write(timeRewardRandom_txt, "意外奖励：+", _timeExtra);
    }
}

void PassResultPanel::popStars() {
    // Handles one star: stars with an index below the level show, so level 3 shows stars 0, 1 and
    // 2. The old tween goes first, as a repeated show could otherwise have two tweens scaling the
    // same star.
    auto pop = [](const rt::MovieClipPtr& star, size_t i, int32_t level) {
        if (!star) return;
        rt::Tween::killTweensOf(star);
        const bool shown = int64_t(i) < level;
        star->setVisible(shown);
        if (!shown) return;
        // At scale 0 the star is visible but has no size, so nothing is seen until its delay is
        // over.
        star->setScaleX(0);
        star->setScaleY(0);
        // Star i waits i * 0.5 seconds, the length of one pop, so each star starts as the one
        // before it ends. The fifth life star starts at 2 seconds and ends at 2.5. Both rows run
        // at the same time.
        rt::Tween::to(star.get(), STAR_SECONDS, {{"scaleX", 1}, {"scaleY", 1}},
                      {.ease = rt::Ease::elasticOut, .delay = STAR_STEP_SECONDS * double(i)});
    };
    for (size_t i = 0; i < lifeStars.size(); ++i) pop(lifeStars[i], i, _pass->lifeLevel);
    for (size_t i = 0; i < speedStars.size(); ++i) pop(speedStars[i], i, _pass->speedLevel);
}

void PassResultPanel::scheduleSounds() {
    // Left early, the pending sounds still play: they are the win's, not the panel's.
    const Rules::Sounds s = Rules::coinSounds(_pass->lifeLevel, _pass->speedLevel);
    // Sounds are 400 ms apart with the first at once: four stars sound at 0, 400, 800 and 1200 ms.
    for (int32_t k = 0; k < s.count; ++k)
        DelayedCallBackUtil::add([] { SoundManager::playGetMoney(); }, Rules::SOUND_STEP_MS * k, nullptr);
}

void PassResultPanel::onShare(rt::MouseEvent&) {
    // Before a result has been shown there is no level or time to boast about.
    if (!_pass) return;
    const bool android = SystemManager::os == SystemManager::ANDROID;
    const std::string url = android ? GlobalConfig::ANDROID_DOWNLOAD_URL() : GlobalConfig::IOS_DOWNLOAD_URL();
    rt::Stage& stage = rt::stage();
    ShareManager::share(&stage, &stage, Rules::shareMessage(_pass->passID, _time, url),
                        rt::Rectangle{0, 0, SHARE_WIDTH, SHARE_HEIGHT});
    if (android) UMAnalyticsManager::instance().eventWithAccumulation(SHARE_EVENT, 1);
    // The callback captures nothing from the panel, so it can still run after the panel is gone.
    ShareManager::callBack = [](const std::string& service) {
        UMAnalyticsManager::instance().eventWithLabelAndAccumulation(SHARE_EVENT, service, 1);
    };
}

void PassResultPanel::onExit(rt::MouseEvent&) {
    if (!_mc) return;
    // If no result was ever shown there is no record, and leaving counts as a common level without
    // an interstitial.
    const bool boss = _pass && Rules::isBossPass(_pass->passID);
    PopManager::remove(_mc.get());
    SoundManager::playBtnClick();
    if (successEffect_mc) successEffect_mc->stop();
    // This also clears the row flags, so a counter tween still running writes no more text. The
    // stars' tweens run on unseen until they end or popStars kills them.
    hideFigures();
    if (auto& scene = ViewManager::passSceneView) scene->removeSelf();
    if (auto& home = ViewManager::mainSceneView) home->createMainScene();
    MainUI::setEnterPassMode();
    // Called for boss levels too, though showPanel put up no banner for them.
    AdManager::instance()->hideBanner();
    if (boss) AdManager::instance()->showInterstitial();
}
