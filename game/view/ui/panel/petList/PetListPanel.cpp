/*
 * Runs a screen with two tabs, pets and magics, which share one pair of page arrows and one
 * counter. Player data comes in through the GET_INIT_DATA event, and until then updateView does
 * nothing. The visibility of havePetTip_mc is the record of which tab is up, and the arrows, the
 * counter and the close button go by it. A change of pet page ends in updateView, which hands each
 * slot its pet or null, while the magics tab is left to the SkillPage. Showing the screen rebuilds
 * the page dots; hiding it ends the learning mode and removes the pointer and hint.
 */
#include "view/ui/panel/petList/PetListPanel.h"

#include <cmath>

#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/DataCenterProxy.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SoundManager.h"
#include "view/ui/MainUI.h"
#include "view/ui/component/HandlerTipView.h"
#include "view/ui/component/PicNumView.h"
#include "view/ui/component/alert/Alert.h"
#include "view/ui/panel/main/MainPanel.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"
#include "view/ui/panel/petList/PetContentItem.h"
#include "view/ui/panel/petList/SkillPage.h"
#include "view/ui/panel/petList/SkinChild.h"

using skin::child;

// Without a store the game's own is used. One of the two must exist, as _store is used below
// without a check.
PetListPanel::PetListPanel(const rt::MovieClipPtr& clip, std::shared_ptr<DataCenterProxy> store)
    : _store(store ? std::move(store) : ModelManager::dataCenterProxy()) {
    init(clip ? clip : std::make_shared<rt::MovieClip>());
    showPetPanel_mc = child<rt::MovieClip>(_mc, "showPetPanel_mc");
    showSkillPanel_mc = child<rt::MovieClip>(_mc, "showSkillPanel_mc");
    petPanel_mc = child<rt::MovieClip>(_mc, "petPanel_mc");
    skillPanel_mc = child<rt::MovieClip>(_mc, "skillPanel_mc");
    close_btn = child<rt::MovieClip>(_mc, "close_btn");
    next_btn = child<rt::MovieClip>(_mc, "next_btn");
    pre_btn = child<rt::MovieClip>(_mc, "pre_btn");
    havePetTip_mc = child<rt::MovieClip>(_mc, "havePetTip_mc");
    haveSkillTip_mc = child<rt::MovieClip>(_mc, "haveSkillTip_mc");
    curTip_mc = child<rt::MovieClip>(_mc, "curTip_mc");
    seaTip_mc = child<rt::MovieClip>(petPanel_mc, "seaTip_mc");
    noPetTip_mc = child<rt::MovieClip>(petPanel_mc, "noPetTip_mc");
    petPageTip_mc = child<rt::MovieClip>(petPanel_mc, "petPageTip_mc");

    havePetTip_mc->setVisible(true);
    haveSkillTip_mc->setVisible(false);
    curTip_mc->gotoAndStop(1);
    curTip_mc->setVisible(false);
    skillPanel_mc->setVisible(false);
    showPetPanel_mc->gotoAndStop("down");
    showSkillPanel_mc->gotoAndStop("up");
    seaTip_mc->gotoAndStop(1);
    // Saved before any flight moves the hint, because flyInHint puts it back here each time.
    _tipHome = {curTip_mc->x(), curTip_mc->y()};
    // Each slot gets updateView as its callback, so the totals are redrawn when a harvested icon
    // lands.
    for (int j = 0; j < PETS_PER_PAGE; ++j)
        _items[j] = std::make_shared<PetContentItem>(child<rt::MovieClip>(petPanel_mc, "pet" + std::to_string(j)), _store,
                                                     [this] { updateView(); });
    // These references keep all the dots alive: setVisible takes the surplus ones off the clip and
    // may need them again once there are more pets.
    for (int i = 0; i < MAX_PET_DOTS; ++i) _allDots.push_back(child<rt::MovieClip>(petPageTip_mc, "page" + std::to_string(i)));
    _skillPage = std::make_shared<SkillPage>(*this, _store);
    _petNum = std::make_unique<PicNumView>(child<rt::MovieClip>(_mc, "petNum_mc"));
    _coinNum = std::make_unique<PicNumView>(child<rt::MovieClip>(_mc, "coinNum_mc"));
    _moneyNum = std::make_unique<PicNumView>(child<rt::MovieClip>(_mc, "moneyNum_mc"));

    next_btn->addEventListener(rt::MouseEvent::CLICK, this, &PetListPanel::onNext);
    pre_btn->addEventListener(rt::MouseEvent::CLICK, this, &PetListPanel::onPre);
    close_btn->addEventListener(rt::MouseEvent::CLICK, this, &PetListPanel::onClose);
    showPetPanel_mc->addEventListener(rt::MouseEvent::CLICK, this, &PetListPanel::onPetTab);
    showSkillPanel_mc->addEventListener(rt::MouseEvent::CLICK, this, &PetListPanel::onSkillTab);
    _store->addEventListener(DataCenterProxyEvent::GET_INIT_DATA, this, &PetListPanel::onInitData);
    _mc->addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &PetListPanel::onDetached);
}

// A mode switch detaches the clip without hiding the screen: that ends the learning mode too.
void PetListPanel::onDetached(rt::Event&) {
    if (_skillPage) _skillPage->endLearning();
}

PetListPanel::~PetListPanel() { removeSelf(); }

// The destructor calls this again, and without a clip there is nothing left to undo. The base
// class comes last, after the listeners and tweens on the children are gone.
void PetListPanel::removeSelf() {
    if (!_mc) return;
    removePointer();
    _store->removeEventListener(DataCenterProxyEvent::GET_INIT_DATA, this, &PetListPanel::onInitData);
    _mc->removeEventListener(rt::Event::REMOVED_FROM_STAGE, this, &PetListPanel::onDetached);
    next_btn->removeEventListener(rt::MouseEvent::CLICK, this, &PetListPanel::onNext);
    pre_btn->removeEventListener(rt::MouseEvent::CLICK, this, &PetListPanel::onPre);
    close_btn->removeEventListener(rt::MouseEvent::CLICK, this, &PetListPanel::onClose);
    showPetPanel_mc->removeEventListener(rt::MouseEvent::CLICK, this, &PetListPanel::onPetTab);
    showSkillPanel_mc->removeEventListener(rt::MouseEvent::CLICK, this, &PetListPanel::onSkillTab);
    // Goes through all the dots, not just those in use, because an earlier show may have left a
    // listener on a dot that is now off the clip.
    for (auto& d : _allDots) d->removeEventListener(rt::MouseEvent::CLICK, this, &PetListPanel::onDot);
    rt::Tween::killTweensOf(curTip_mc.get());
    for (auto& item : _items) item->removeSelf();
    if (_skillPage) _skillPage->removeSelf();
    BasePanel::removeSelf();
}

// The one place where _userVO is set. The skill page gets its data before updateView, which asks
// it for its counts and stats.
void PetListPanel::onInitData(DataCenterProxyEvent&) {
    _userVO = _store->userVO();
    _skillPage->setSkills(_userVO);
    updateView();
}

bool PetListPanel::petTabShown() const { return havePetTip_mc->visible(); }

int PetListPanel::petPages() const {
    const size_t pets = _userVO ? _userVO->petList.proxyArray.size() : 0;
    // Rounds up: with 3 pets a page, 7 pets give (7 + 2) / 3 = 3 pages, and no pets give 0.
    return int((pets + PETS_PER_PAGE - 1) / PETS_PER_PAGE);
}

// The tip is removed whether or not this screen put it up; the stage listener goes only when
// _pointerArmed says it was added.
void PetListPanel::removePointer() {
    if (ViewManager::handlerTipView) ViewManager::handlerTipView->removeSelf();
    if (_pointerArmed) {
        rt::stage().removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &PetListPanel::onAnyTap);
        _pointerArmed = false;
    }
}

void PetListPanel::showPetPanel() {
    SoundManager::playBtnClick();
    const size_t pets = _userVO ? _userVO->petList.proxyArray.size() : 0;
    // Returns before anything is switched, so without pets the magics tab stays as it was behind
    // the alert.
    if (pets == 0) {
        Alert::showAlert(NO_PETS, MainUI::skin_mc.get(), true, -1, "确定", [] { Alert::removeAlert(); });
        return;
    }
    showPetPanel_mc->gotoAndStop("down");
    showSkillPanel_mc->gotoAndStop("up");
    petPanel_mc->setVisible(true);
    skillPanel_mc->setVisible(false);
    havePetTip_mc->setVisible(true);
    haveSkillTip_mc->setVisible(false);
    // The arrows and the counter are shared, so each tab change must set them anew from the tab
    // now shown.
    checkPetArrows();
    _petNum->setNum(int(pets));
    // Exactly one pet starts the walk-through: a pointer to the pet, then a hint after the first
    // tap on its slot.
    if (pets == 1) {
        if (ViewManager::handlerTipView)
            ViewManager::handlerTipView->showTip(rt::Stage::instance().get(), PET_POINTER, POINTER_X, POINTER_Y, POINTER_SIZE);
        // The tab can be opened again while the pointer is still up; the flag keeps the stage
        // listener to one registration.
        if (!_pointerArmed) {
            rt::stage().addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &PetListPanel::onAnyTap);
            _pointerArmed = true;
        }
        _items[0]->mc()->addEventListener(rt::MouseEvent::CLICK, this, &PetListPanel::onFirstSlotTap);
    } else {
        removePointer();
    }
}

// Any tap takes the pointer away.
void PetListPanel::onAnyTap(rt::Event&) {
    // MOUSE_DOWN comes before CLICK, so the pointer is gone by the time a tap on the first slot
    // brings in the hint.
    if (ViewManager::handlerTipView) ViewManager::handlerTipView->removeSelf();
    rt::stage().removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &PetListPanel::onAnyTap);
    _pointerArmed = false;
}

void PetListPanel::onFirstSlotTap(rt::Event&) {
    // Works once for each arming: later taps on the slot only harvest or talk, until showPetPanel
    // adds the listener again.
    _items[0]->mc()->removeEventListener(rt::MouseEvent::CLICK, this, &PetListPanel::onFirstSlotTap);
    flyInHint();
}

void PetListPanel::flyInHint() {
    // A from-tween ends at the values it finds at its start. The old flight is therefore stopped
    // and the hint put back at _tipHome first, or an interrupted flight would leave it resting
    // halfway.
    rt::Tween::killTweensOf(curTip_mc.get());
    curTip_mc->gotoAndPlay(1);
    curTip_mc->setVisible(true);
    curTip_mc->setX(_tipHome.x), curTip_mc->setY(_tipHome.y);
    // From the last pointer position (a fly-in without a touch starts there too).
    const rt::Point from = _mc->globalToLocal({rt::stage().mouseX(), rt::stage().mouseY()});
    rt::Tween::from(curTip_mc, HINT_FLY_SECONDS, {{"x", from.x}, {"y", from.y}, {"scaleX", 0.1}, {"scaleY", 0.1}});
}

void PetListPanel::showSkillPanel() {
    SoundManager::playBtnClick();
    showPetPanel_mc->gotoAndStop("up");
    showSkillPanel_mc->gotoAndStop("down");
    petPanel_mc->setVisible(false);
    skillPanel_mc->setVisible(true);
    // From here on petTabShown() is false, so the arrows turn the skill page and updateView shows
    // the number of learned magics.
    havePetTip_mc->setVisible(false);
    haveSkillTip_mc->setVisible(true);
    _skillPage->checkArrows();
    _petNum->setNum(_skillPage->learnedCount());
}

// On page 1 of 3 only next is on. With no pets petPages() is 0, so both are off.
void PetListPanel::checkPetArrows() {
    skin::setButton(pre_btn, _curPage > 1);
    skin::setButton(next_btn, _curPage < petPages());
}

void PetListPanel::onNext(rt::Event&) {
    if (petTabShown()) goPetPage(_curPage + 1);
    else _skillPage->next();
}

void PetListPanel::onPre(rt::Event&) {
    if (petTabShown()) goPetPage(_curPage - 1);
    else _skillPage->previous();
}

void PetListPanel::onDot(rt::Event& e) {
    // currentTarget is the dot that holds the listener, even when the tap hit its icon. Dot 0
    // stands for page 1.
    for (size_t i = 0; i < _petDots.size(); ++i)
        if (e.currentTarget() == _petDots[i].get()) goPetPage(int(i) + 1);
}

// The page is not limited here; callers give one from 1 to petPages().
void PetListPanel::goPetPage(int page) {
    auto icon = [this](int p) -> rt::DisplayObjectPtr {
        // Gives null for a page without a dot, as there are at most MAX_PET_DOTS; such a page
        // still turns, just without the animation.
        return p >= 1 && p <= int(_petDots.size()) ? _petDots[p - 1]->getChildByName("icon_mc") : nullptr;
    };
    // The old page's icon must be shrunk before _curPage changes, since the number is all that
    // leads to it.
    if (auto i = icon(_curPage)) rt::Tween::to(i, DOT_OUT_SECONDS, {{"scaleX", 0}, {"scaleY", 0}});
    _curPage = page;
    if (auto i = icon(_curPage)) rt::Tween::to(i, DOT_IN_SECONDS, {{"scaleX", 1}, {"scaleY", 1}});
    updateView();
}

void PetListPanel::updateView() {
    if (!_userVO) return;
    const auto& pets = _userVO->petList.proxyArray;
    _petNum->setNum(petTabShown() ? int(pets.size()) : _skillPage->learnedCount());
    _coinNum->setNum(_userVO->coin);
    _moneyNum->setNum(_userVO->money);
    // The background frame follows the page number, both counting from 1.
    seaTip_mc->gotoAndStop(_curPage);
    for (int j = 0; j < PETS_PER_PAGE; ++j) {
        // With 3 pets a page, page 2 covers the indexes 3, 4 and 5. With 5 pets the last slot gets
        // null and hides itself.
        const size_t at = size_t(PETS_PER_PAGE * (_curPage - 1) + j);
        _items[j]->setData(at < pets.size() ? pets[at] : nullptr);
    }
    // On the magics tab the shared arrows belong to the skill page, and an update must not set
    // them by the pet pages.
    if (petPanel_mc->visible()) checkPetArrows();
    _skillPage->showStats();
}

// Hiding stops what could outlast the screen: the carousel's taps, the learning mode, the hint's
// flight and the stage listener of the pointer. The chosen tab and page are kept for the next
// show.
void PetListPanel::setVisible(bool v) {
    if (!v) {
        BasePanel::setVisible(false);
        _skillPage->setCarouselTaps(false);
        _skillPage->endLearning();
        rt::Tween::killTweensOf(curTip_mc.get());
        curTip_mc->gotoAndStop(1);
        curTip_mc->setVisible(false);
        removePointer();
        return;
    }
    BasePanel::setVisible(true);
    _skillPage->setCarouselTaps(true);
    removePointer();
    const size_t pets = _userVO ? _userVO->petList.proxyArray.size() : 0;
    if (pets > 0) noPetTip_mc->setVisible(false);
    // The dots of the pages there are now; each show lights the current page's.
    _petDots.clear();
    for (int i = 0; i < MAX_PET_DOTS; ++i) {
        auto& dot = _allDots[i];
        // Compared as fractions so that a part-filled page gets its dot: 4 pets at 3 a page make
        // 1.33, so dots 0 and 1 are used.
        if (double(i) < double(pets) / PETS_PER_PAGE) {
            petPageTip_mc->addChild(dot);
            dot->addEventListener(rt::MouseEvent::CLICK, this, &PetListPanel::onDot);
            _petDots.push_back(dot);
            if (auto icon = dot->getChildByName("icon_mc")) {
                rt::Tween::killTweensOf(icon.get());
                // The dot has just been added, so the size of _petDots is its page number. A page
                // change still being animated is killed above, or it would overwrite this scale.
                const double s = int(_petDots.size()) == _curPage ? 1 : 0;
                icon->setScaleX(s), icon->setScaleY(s);
            }
        } else {
            dot->removeFromParent();
        }
    }
    // Centred only after the dots are added and removed, because they decide the width: 60 on a
    // stage of 960 gives x = 450.
    petPageTip_mc->setX((rt::stage().stageWidth() - petPageTip_mc->width()) / 2);
    updateView();
}

void PetListPanel::showLearnSkill(int index) { _skillPage->showLearnSkill(index); }

void PetListPanel::onClose(rt::Event&) {
    // In learning mode the button leaves just that mode; a second press closes the screen.
    if (_skillPage->learning()) {
        _skillPage->closeLearning();
        return;
    }
    // Both conditions count: with one pet but the magics tab up, closing leads to the main panel.
    const bool onePetTab = _userVO && _userVO->petList.proxyArray.size() == 1 && petTabShown();
    setVisible(false);
    // The first pet's walk-through began on the level map and goes back there.
    if (onePetTab) {
        if (ViewManager::passEnterPanel) ViewManager::passEnterPanel->setVisible(true);
    } else if (ViewManager::mainPanel) {
        ViewManager::mainPanel->setVisible(true);
    }
}
