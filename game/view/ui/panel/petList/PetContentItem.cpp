/*
 * Shows one pet and lets the player harvest it, rebuilding the whole slot from the pet's data and
 * the clock at each refresh. A tap on a due slot marks the pet as waited for and asks the store.
 * The store's update event for that same pet ends the wait, shows the tip, launches the flying
 * icon and redraws the slot. When the icon lands, the owner's callback refreshes the rest of the
 * screen. The visibility of the two harvest buttons doubles as the "due" state that the tap reads,
 * so it must be changed with care.
 */
#include "view/ui/panel/petList/PetContentItem.h"

#include "core/base/MyLoader.h"
#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "core/manager/ModelManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "tool/manager/TextTipManager.h"
#include "view/ui/component/TalkTipView.h"
#include "view/ui/panel/petList/SkinChild.h"

using skin::child;

PetContentItem::PetContentItem(const rt::MovieClipPtr& clip, std::shared_ptr<DataCenterProxy> store,
                               std::function<void()> refreshScreen)
    : _store(std::move(store)), _refreshScreen(std::move(refreshScreen)) {
    init(clip ? clip : std::make_shared<rt::MovieClip>());
    name_txt = child<rt::TextField>(_mc, "name_txt");
    level_txt = child<rt::TextField>(_mc, "level_txt");
    getCoin_btn = child<rt::MovieClip>(_mc, "getCoin_btn");
    getMoney_btn = child<rt::MovieClip>(_mc, "getMoney_btn");
    progress_mc = child<rt::MovieClip>(_mc, "progress_mc");
    bar_mc = child<rt::MovieClip>(progress_mc, "bar_mc");
    content_mc = child<rt::MovieClip>(_mc, "content_mc");
    // The full width is measured once, before setData scales the bar. Each refresh multiplies this
    // stored value, so shortening never builds up: 80 wide at ratio 0.25 gives 20.
    _barWidth = bar_mc->width();
    getCoin_btn->setVisible(false);
    getMoney_btn->setVisible(false);
    _loader = std::make_shared<MyLoader>();
    _loader->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE, this, &PetContentItem::onHeadLoaded);
    _mc->addEventListener(rt::Event::ADDED_TO_STAGE, this, &PetContentItem::onAdded);
    _mc->addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &PetContentItem::onRemoved);
    if (_store) _store->addEventListener(DataCenterProxyEvent::UPDATE_ONE_PET_SUCCESS, this, &PetContentItem::onPetUpdated);
    // A clip that is already on the stage has had its ADDED_TO_STAGE event, so the frame listener
    // is attached by hand.
    if (_mc->stage()) onAdded(*std::make_unique<rt::Event>(rt::Event::ADDED_TO_STAGE));
}

PetContentItem::~PetContentItem() { removeSelf(); }

// Undoes the constructor's listeners and also the frame and tap listeners added later. The
// destructor calls it again after an explicit call, so the members are checked before use.
void PetContentItem::removeSelf() {
    FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &PetContentItem::onFrame);
    if (_store) _store->removeEventListener(DataCenterProxyEvent::UPDATE_ONE_PET_SUCCESS, this, &PetContentItem::onPetUpdated);
    if (_loader) {
        _loader->contentLoaderInfo()->removeEventListener(rt::Event::COMPLETE, this, &PetContentItem::onHeadLoaded);
        _loader->close();
    }
    if (_talkTipView) _talkTipView->removeSelf();
    if (_mc) {
        rt::Tween::killTweensOf(head().get());
        _mc->removeEventListener(rt::Event::ADDED_TO_STAGE, this, &PetContentItem::onAdded);
        _mc->removeEventListener(rt::Event::REMOVED_FROM_STAGE, this, &PetContentItem::onRemoved);
        _mc->removeEventListener(rt::MouseEvent::CLICK, this, &PetContentItem::onTap);
    }
    BasePanel::removeSelf();
}

void PetContentItem::onAdded(rt::Event&) {
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &PetContentItem::onFrame);
}

void PetContentItem::onRemoved(rt::Event&) {
    FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &PetContentItem::onFrame);
}

void PetContentItem::onFrame(FrameManagerEvent&) {
    // The frame count is shared by the slots, so they refresh on the same frames. Passing the same
    // pet again is what moves the bar on and brings up the button when the time is reached.
    if (FrameManager::enterFrameTimes() % REFRESH_FRAMES == 0) setData(_userPetVO);
}

rt::DisplayObjectPtr PetContentItem::head() const {
    return content_mc && content_mc->numChildren() > 0 ? content_mc->getChildAt(0) : nullptr;
}

// May be called at any time with the same pet, another pet or null. Null empties the slot: it is
// hidden and takes no taps, but a harvest under way keeps its waiting ID.
void PetContentItem::setData(const std::shared_ptr<UserPetVO>& pet) {
    _userPetVO = pet;
    if (!pet) {
        _mc->setVisible(false);
        _mc->removeEventListener(rt::MouseEvent::CLICK, this, &PetContentItem::onTap);
        return;
    }
    _mc->setVisible(true);
    level_txt->setVisible(true);
    _bossVO = ModelManager::configProxy()->bossConfig(pet->petID);
    if (!_bossVO) rt::traceAll("宝宝没有BOSS配置：", pet->petID);

    // The head: loaded only when its file changes; every refresh sets the scale of the level.
    std::string file = _bossVO && _bossVO->file ? *_bossVO->file : "";
    // Cuts at the first dot, then after the last slash: "boss/fish3.swf" becomes "boss/fish3",
    // then "fish3", and loads "pic/monsterHead/fish3.png". A dot in a folder name would cut the
    // path too early.
    file = file.substr(0, file.find('.'));
    file = file.substr(file.rfind('/') == std::string::npos ? 0 : file.rfind('/') + 1);
    loadHead("pic/monsterHead/" + file + ".png");
    placeHead();

    name_txt->setText(_bossVO && _bossVO->name ? *_bossVO->name : "");
    if (pet->level < UserPetVO::MAX_LEVEL) level_txt->setText("LV " + std::to_string(pet->level));
    else level_txt->setHtmlText("<font color='#ffff00'>MAX</font>");

    // Production is computed from the stored start time and the present time, not counted up by
    // frames, so time spent off the stage counts as well.
    _production = PetProduction::at(pet->makeCoinTime, pet->level, rt::clock().epochMillis());
    bar_mc->setWidth(_barWidth * _production.ratio);
    progress_mc->setVisible(true);
    getCoin_btn->setVisible(false);
    getMoney_btn->setVisible(false);
    // Due alone is not enough: until the store answers, the pet's old data can still say due, and
    // the button would come back at the next refresh.
    if (_production.due && !waiting()) {
        level_txt->setVisible(false);
        progress_mc->setVisible(false);
        (pet->makeType == 1 ? getMoney_btn : getCoin_btn)->setVisible(true);
    } else if (waiting()) {
        // Harvested, not yet answered: no button, no second harvest.
        level_txt->setVisible(false);
        progress_mc->setVisible(false);
    }
    _mc->addEventListener(rt::MouseEvent::CLICK, this, &PetContentItem::onTap);
}

// The URL is noted before loading starts, so the frequent refreshes neither restart a load under
// way nor ask again for a picture already shown.
void PetContentItem::loadHead(const std::string& url) {
    if (url == _headURL) return;
    _headURL = url;
    while (content_mc->numChildren() > 0) content_mc->removeChildAt(0);
    // Ends the previous pet's load before the new one starts, as both report to the same
    // onHeadLoaded.
    _loader->close();
    _loader->goLoad(url);
}

void PetContentItem::onHeadLoaded(rt::Event&) {
    if (!_userPetVO) return;
    auto picture = _loader->content();
    if (!picture) return;
    if (auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(picture)) bitmap->setSmoothing(true);
    while (content_mc->numChildren() > 0) content_mc->removeChildAt(0);
    content_mc->addChildAt(picture, 0);
    placeHead();
}

// Called after loading and on each refresh, since the level sets the size: level 5 gives 0.3 + 5 *
// 0.1 = 0.8. A jolt still running is killed first, or its tween would go on writing x after the
// head is centred.
void PetContentItem::placeHead() {
    auto picture = head();
    if (!picture || !_userPetVO) return;
    rt::Tween::killTweensOf(picture.get());
    const double scale = HEAD_SCALE_BASE + _userPetVO->level * HEAD_SCALE_PER_LEVEL;
    picture->setScaleX(scale);
    picture->setScaleY(scale);
    // Centred on the holder's own drawing (its first child is the picture itself when it has no back).
    const double w = picture->width(), h = picture->height();
    picture->setX(-w / 2);
    picture->setY(-h / 2);
    // The resting place that talk() jolts from and returns to.
    _headHome = {picture->x(), picture->y()};
}

// A tap on a harvest button reaches the slot too: one harvest either way.
void PetContentItem::onTap(rt::Event&) {
    // Read before harvest(), which hides both buttons. Read afterwards it would be false, and the
    // harvesting tap would also open the time bubble.
    const bool due = getCoin_btn->visible() || getMoney_btn->visible();
    if (due) harvest();
    talk(!due);
}

void PetContentItem::harvest() {
    if (!_userPetVO || waiting() || !(getCoin_btn->visible() || getMoney_btn->visible())) return;
    // Kept for onPetUpdated, which must announce the currency of this harvest even if the pet's
    // own makeType differs by then.
    _makeType = _userPetVO->makeType;
    getCoin_btn->setVisible(false);
    getMoney_btn->setVisible(false);
    // Set before the store is called, so that an answer sent from within harvestPet already finds
    // its waiting slot.
    _waitingPetID = _userPetVO->petID;
    if (!_store || !_store->harvestPet(_userPetVO)) {
        // Nothing was paid or stored: the next refresh shows the still-due button again.
        _waitingPetID = -1;
    }
}

void PetContentItem::onPetUpdated(DataCenterProxyEvent& e) {
    // Each slot hears the updates of all pets. The second test keeps an event with a negative ID
    // from matching the idle value -1.
    if (e.petID != _waitingPetID || _waitingPetID < 0) return;
    _waitingPetID = -1;
    // Looked up by ID because _userPetVO may belong to another page by now. The level read below
    // is the one after the update.
    auto pet = _store->userVO()->petList.searchItemOf("petID", e.petID);
    if (!pet) return;
    const int level = pet->level;
    const bool top = level >= UserPetVO::MAX_LEVEL;
    if (_makeType == 1) {
        TextTipManager::showTip(top ? "恭喜您意外收获 " + std::to_string(level) + " 金币"
                                    : "宝宝升级成功，并意外生产 " + std::to_string(level) + " 金币",
                                0xFFFF00);
        SoundManager::playGetMoney();
    } else {
        // Shells are the level times makeCoinNum: level 4 with 25 makes 100. Gold is simply the
        // level, so the same pet would announce 4.
        const int amount = level * pet->makeCoinNum;
        TextTipManager::showTip(top ? "您收获了 " + std::to_string(amount) + " 贝壳"
                                    : "宝宝升级成功，并生产 " + std::to_string(amount) + " 贝壳",
                                0xFFFFFF);
        SoundManager::playGetCoin();
    }
    flyIcon(_makeType == 1);
    // The slot may show another pet by now (repaged): it refreshes what it shows.
    setData(_userPetVO);
}

void PetContentItem::flyIcon(bool gold) {
    auto icon = SymbolSource::make(gold ? "moneyIcon_mc" : "coinIcon1_mc");
    if (!icon) return;
    // The icon is added to the stage, not to the slot, so its start must be turned into stage
    // coordinates. This also lets it fly on over the screen when the slot is repaged.
    const rt::Point from = _mc->localToGlobal(gold ? rt::Point{GOLD_ICON_X, GOLD_ICON_Y} : rt::Point{SHELL_ICON_X, SHELL_ICON_Y});
    icon->setX(from.x), icon->setY(from.y);
    icon->setMouseEnabled(false);
    rt::stage().addChild(icon);
    // The callback holds the icon weakly, so it does not itself keep the icon alive.
    std::weak_ptr<rt::DisplayObject> weak = icon;
    rt::Tween::to(icon, ICON_FLY_SECONDS,
                  {{"x", gold ? GOLD_TARGET_X : SHELL_TARGET_X}, {"y", gold ? GOLD_TARGET_Y : SHELL_TARGET_Y}},
                  {.ease = rt::Ease::backIn, .onComplete = [this, weak] {
                       if (auto i = weak.lock()) i->removeFromParent();
                       if (_refreshScreen) _refreshScreen();
                   }, .owner = this});
}

void PetContentItem::talk(bool withText) {
    if (!_userPetVO) return;
    SoundManager::playHitBoss(_userPetVO->petID);
    // The head starts each jolt JOLT_PX right of its resting place, not of where it stands, so
    // quick taps do not push it further and further away.
    if (auto picture = head()) {
        rt::Tween::killTweensOf(picture.get());
        picture->setX(_headHome.x + JOLT_PX);
        picture->setY(_headHome.y);
        rt::Tween::to(picture, JOLT_SECONDS, {{"x", _headHome.x}}, {.ease = rt::Ease::elasticOut});
    }
    // Computed afresh, as _production can be several frames old and the bubble names the time
    // left.
    const PetProduction p = PetProduction::at(_userPetVO->makeCoinTime, _userPetVO->level, rt::clock().epochMillis());
    // A bubble with nothing to say is not put up: it would show empty.
    if (!withText || p.msLeft <= 0) return;
    // One bubble is made at the first need and reused. It starts BUBBLE_DROP below mid-height and
    // slides to BUBBLE_Y; x stays the same.
    if (!_talkTipView) _talkTipView = std::make_shared<TalkTipView>();
    _mc->addChild(_talkTipView);
    _talkTipView->setX(BUBBLE_X);
    _talkTipView->setY(_mc->height() / 2 + BUBBLE_DROP);
    rt::Tween::to(_talkTipView, BUBBLE_SECONDS, {{"x", BUBBLE_X}, {"y", BUBBLE_Y}});
    const std::string left = PetProduction::timeText(p.msLeft);
    _talkTipView->showTip(_userPetVO->level < UserPetVO::MAX_LEVEL ? "主人，还有：" + left + " 我就会【生产+升级】了！"
                                                                    : "主人，还有：" + left + " 我就会【生产】了！");
}
