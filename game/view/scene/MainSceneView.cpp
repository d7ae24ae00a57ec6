/*
 * Runs the home field on the FrameManager's frame event: pets wander, bubbles are born, rise and
 * are dropped at the top. createMainScene puts the scene at the bottom of the tree, sets up the
 * background if it is empty and rebuilds the pets from the user's list. stopMovie and startMovie
 * pause and resume the same objects, while removeSelf lets go of pets, bubbles and background, so
 * that the next createMainScene sets them up afresh.
 */
#include "view/scene/MainSceneView.h"

#include "KelpavorMain.h"
#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/vo/PassVO.h"
#include "model/vo/UserVO.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/SymbolSource.h"
#include "view/scene/role/MonsterView.h"

namespace {
// The bubble's look: scale 0.1-0.4, alpha 0.3-1, 1-3 px a frame, 20 px below the floor at birth.
constexpr double BOL_SCALE = 0.1, BOL_SCALE_SPREAD = 0.3;
constexpr double BOL_ALPHA = 0.3, BOL_ALPHA_SPREAD = 0.7;
constexpr double BOL_SPEED = 1, BOL_SPEED_SPREAD = 2;
constexpr double BOL_BELOW = 20;
}  // namespace

MainSceneView::MainSceneView() {
    // This may be null when the symbol cannot be made, so the methods below test it before use.
    _wave = SymbolSource::makeClip("mainSceneWave_mc");
    if (_wave) _wave->setMouseEnabled(false);
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &MainSceneView::onAdded);
}

// The frame subscription names this object and must not outlast it.
MainSceneView::~MainSceneView() { unhookFrames(); }

void MainSceneView::onAdded(rt::Event& e) {
    if (e.target() != this) return;
    if (_wave) _wave->play();
    hookFrames();
}

void MainSceneView::hookFrames() {
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &MainSceneView::onFrame);
}

void MainSceneView::unhookFrames() {
    FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &MainSceneView::onFrame);
}

void MainSceneView::createMainScene() {
    // Before the application view exists (tools, tests) the stage holds the scene.
    rt::DisplayObjectContainer* top = ViewManager::mainView ? static_cast<rt::DisplayObjectContainer*>(ViewManager::mainView.get())
                                                            : &rt::stage();
    // Index 0 keeps the scene beneath everything else in its holder. Entering the stage here runs
    // onAdded, which hooks the frames; nothing else in this method does.
    top->addChildAt(sharedAs<MainSceneView>(), 0);
    PassVO::passWidth = WIDTH;
    PassVO::passHeight = HEIGHT;

    // A missing bitmap marks a scene that is new or was emptied by removeSelf. If the picture
    // cannot be made the mark stays, and this block runs again on the next call.
    if (!bgLayer->bitmapData()) {
        auto picture = std::dynamic_pointer_cast<rt::Bitmap>(SymbolSource::make("homepageSceneBD"));
        auto bd = picture ? picture->bitmapData() : nullptr;
        bgLayer->setBitmapData(bd);
        if (bd) {
            // The size is a stretch of the picture, so the bitmap must be in place first;
            // removeSelf resets the scale for the same reason.
            bgLayer->setWidth(WIDTH);
            bgLayer->setHeight(HEIGHT);
        }
        if (_wave) {
            // Index 1 lies between the background and the item layer.
            addChildAt(_wave, 1);
            _wave->setScaleX(WAVE_SCALE);
            _wave->setScaleY(WAVE_SCALE);
            _wave->setX(WAVE_X);
            _wave->setY(WAVE_Y);
            _wave->play();
        }
    }

    // The old pets go before the user is tested, so without a user the field is left empty.
    removePets();
    const auto& user = ModelManager::dataCenterProxy()->userVO();
    const auto& config = ModelManager::configProxy();
    itemLayer->setMouseChildren(true);
    if (!user) return;
    for (const auto& pet : user->petList) {
        if (!pet) continue;
        auto vo = config->buildBossVO(pet->petID);
        if (!vo) {
            // Damaged data: a pet of no boss row has no role to show.
            rt::trace("宝宝没有BOSS配置，跳过：" + std::to_string(pet->petID));
            continue;
        }
        auto view = std::make_shared<MonsterView>();
        view->setMouseEnabled(true);
        view->setMonsterVO(vo);
        itemLayer->addChild(view);
        // A pet of level 6 is shown at 0.2 + 6 / 20 = 0.5.
        view->init(vo->file.value_or(""), PET_SCALE_BASE + pet->level * PET_SCALE_PER_LEVEL);
        const double w = rt::Stage::WIDTH, h = rt::Stage::HEIGHT;
        view->setX(rt::random() * w);
        view->setY(rt::random() * h);
        _petArray.proxyArray.push_back(view);
        view->wander();
        // The pet itself stores the listener, so a strong pointer in it would keep the pet alive
        // for good. Its address, passed along with this, is what removePets uses to find the
        // listener again.
        std::weak_ptr<MonsterView> weak = view;
        view->addEventListener(rt::MouseEvent::CLICK, this, view.get(), [this, weak](rt::Event&) {
            if (auto p = weak.lock()) onPetTap(p);
        });
    }
}

void MainSceneView::onPetTap(const std::shared_ptr<MonsterView>& pet) {
    // With five hints a random value of 0.5 gives index 2; the min keeps a product that reaches 5
    // inside the array.
    const size_t i = std::min<size_t>(HINTS.size() - 1, size_t(rt::random() * HINTS.size()));
    pet->showTalkTip(HINTS[i], 0);
    if (pet->vo) SoundManager::playHitBoss(pet->vo->displayID);
    // The last index brings the tapped pet in front of the others.
    itemLayer->setChildIndex(pet.get(), itemLayer->numChildren() - 1);
    const double w = rt::Stage::WIDTH, h = rt::Stage::HEIGHT;
    // The margins keep the target off the edges: for a width of 1024, x runs from 100 to 924.
    pet->wanderTo(int(DASH_MARGIN_X + (w - 2 * DASH_MARGIN_X) * rt::random()),
                  int(DASH_MARGIN_Y + (h - 2 * DASH_MARGIN_Y) * rt::random()), DASH_SECONDS);
}

void MainSceneView::stopMovie() {
    if (_wave) _wave->stop();
    // This halts the bubbles' rise and the making of new ones. The clips animate by themselves, so
    // they are stopped one by one as well.
    unhookFrames();
    for (const auto& pet : _petArray) {
        pet->stopMove();
        pet->stopBDPlay();
    }
    for (const auto& bol : _bolArray) bol->stop();
}

void MainSceneView::startMovie() {
    if (_wave) _wave->play();
    hookFrames();
    for (const auto& pet : _petArray) {
        // stopMove ended the last walk, so each pet is given a new one.
        pet->wander();
        pet->startBDPlay();
    }
    for (const auto& bol : _bolArray) bol->play();
}

void MainSceneView::removePets() {
    for (const auto& pet : _petArray) {
        pet->removeEventListener(rt::MouseEvent::CLICK, this, pet.get());
        pet->removeSelf();
    }
    _petArray.proxyArray.clear();
}

void MainSceneView::removeSelf() {
    if (_wave) {
        _wave->stop();
        _wave->removeFromParent();
    }
    bgLayer->setBitmapData(nullptr);
    bgLayer->setScaleX(1);
    bgLayer->setScaleY(1);
    unhookFrames();
    removePets();
    for (const auto& bol : _bolArray) {
        bol->stop();
        bol->removeFromParent();
    }
    _bolArray.proxyArray.clear();
    BaseScene::removeSelf();
}

void MainSceneView::makeBubble() {
    auto bol = SymbolSource::makeClip("BolRandom_mc");
    if (!bol) return;
    const double s = BOL_SCALE + rt::random() * BOL_SCALE_SPREAD;
    bol->setScaleX(s);
    bol->setScaleY(s);
    // Without a background picture the layer has no size of its own, and the constants take its
    // place.
    const double floorW = bgLayer->bitmapData() ? bgLayer->width() : WIDTH;
    const double floorH = bgLayer->bitmapData() ? bgLayer->height() : HEIGHT;
    bol->setX(rt::random() * floorW);
    bol->setY(floorH + BOL_BELOW);
    bol->setAlpha(BOL_ALPHA + rt::random() * BOL_ALPHA_SPREAD);
    bol->setProperty(SPEED, BOL_SPEED + rt::random() * BOL_SPEED_SPREAD);
    bol->setMouseEnabled(false);
    fgLayer->addChild(bol);
    bol->play();
    _bolArray.proxyArray.push_back(bol);
}

void MainSceneView::onFrame(FrameManagerEvent&) {
    // The periods share one counter: at 300 a bubble is made and Bol1 sounds, at 660 a bubble is
    // made and Bol2 sounds.
    const int64_t n = FrameManager::enterFrameTimes();
    if (n % BUBBLE_PERIOD == 0) makeBubble();
    if (n % BOL2_PERIOD == 0) SoundManager::playRandomBol2();
    if (n % BOL1_PERIOD == 0) SoundManager::playRandomBol1();
    auto& list = _bolArray.proxyArray;
    // Walking backwards, an erase shifts only entries already visited. The pointer is copied out
    // so that the clip outlives its place in the list.
    for (size_t i = list.size(); i-- > 0;) {
        const auto bol = list[i];
        // Born at 788 with a speed of 2, a bubble goes after 395 moves, when y is first below 0.
        bol->setY(bol->y() - bol->propertyOr<double>(SPEED, BOL_SPEED));
        if (bol->y() < 0) {
            bol->stop();
            bol->removeFromParent();
            list.erase(list.begin() + long(i));
        }
    }
}
