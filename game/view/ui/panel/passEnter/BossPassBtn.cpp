/*
 * Adds a boss's head and a net to the shared button looks. setData lets PassBtn apply its look
 * first, then loads a head if the id changed, checks the pets for the net and tints on top. The
 * same id serves as level id, boss row id and pet id. Heads arrive later through the loader's
 * events, while a newly inserted pet refreshes the net at once.
 */
#include "view/ui/panel/passEnter/BossPassBtn.h"

#include "core/manager/ModelManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/proxy/DataCenterProxy.h"
#include "model/proxy/DataCenterProxyEvent.h"
#include "model/vo/UserVO.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"

BossPassBtn::BossPassBtn(const rt::MovieClipPtr& clip) {
    init(clip);
    bindChildren();
    if (_mc) {
        headIcon_mc = _mc->getChildByNameAs<rt::MovieClip>("headIcon_mc");
        net_mc = _mc->getChildByNameAs<rt::MovieClip>("net_mc");
    }
    if (net_mc) net_mc->setVisible(false);
    ModelManager::dataCenterProxy()->addEventListener(DataCenterProxyEvent::INSERT_PET_SUCCESS, this,
                                                      &BossPassBtn::onPetInserted);
}

BossPassBtn::~BossPassBtn() {
    ModelManager::dataCenterProxy()->removeEventListener(DataCenterProxyEvent::INSERT_PET_SUCCESS, this,
                                                         &BossPassBtn::onPetInserted);
}

std::string BossPassBtn::headPathOf(int32_t bossID) {
    auto boss = ModelManager::configProxy()->buildBossVO(bossID);
    if (!boss || !boss->file || boss->file->empty()) return "";
    // Without a dot, find gives npos and substr keeps the whole text. Without a slash, npos + 1
    // wraps to 0 and does the same below. "role/shark.swf" becomes "role/shark", then "shark".
    std::string name = boss->file->substr(0, boss->file->find('.'));
    name = name.substr(name.rfind('/') + 1);
    return HEAD_FOLDER + name + ".png";
}

void BossPassBtn::loadHead(int32_t id) {
    // Stored before the lookup, so a repeated setData with this id does not retry a missing row or
    // a failed picture.
    _headID = id;
    if (_head) _head->removeFromParent();
    _head.reset();
    _headUrl = headPathOf(id);
    if (_headUrl.empty()) {
        // Damaged data: a boss level without its boss row shows no head.
        rt::trace("关卡按钮没有BOSS配置，不显示头像：" + std::to_string(id));
        // A load for the previous level may still be running, and its head would otherwise appear
        // on this button.
        if (_headLoader) _headLoader->close();
        return;
    }
    if (!_headLoader) {
        _headLoader = std::make_shared<MyLoader>();
        _headLoader->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE, this, &BossPassBtn::onHeadLoaded);
        _headLoader->contentLoaderInfo()->addEventListener(rt::LoadEvent::IO_ERROR, this, &BossPassBtn::onHeadFailed);
    }
    _headLoader->goLoad(_headUrl);
}

void BossPassBtn::onHeadLoaded(rt::Event&) {
    auto picture = std::dynamic_pointer_cast<rt::Bitmap>(_headLoader->content());
    if (!picture || !picture->bitmapData() || !headIcon_mc) return;
    // The button gets its own Bitmap over the loaded pixels, so the loader can be unloaded at the
    // end.
    auto head = std::make_shared<rt::Bitmap>(picture->bitmapData(), "auto", true);
    head->setScaleX(HEAD_SCALE);
    head->setScaleY(HEAD_SCALE);
    // The scale is set first because the offset that centres the head on the holder's origin is
    // half the scaled size.
    head->setX(-head->width() / 2);
    head->setY(-head->height() / 2);
    if (_head) _head->removeFromParent();
    _head = head;
    headIcon_mc->addChild(head);
    _headLoader->unload();
}

void BossPassBtn::onHeadFailed(rt::Event&) { rt::trace("BOSS头像加载失败：" + _headUrl); }

void BossPassBtn::showNet() {
    if (!net_mc) return;
    const auto& user = ModelManager::dataCenterProxy()->userVO();
    bool caught = false;
    if (user)
        for (const auto& pet : user->petList) caught = caught || (pet && pet->petID == _headID && _headID >= 0);
    net_mc->setVisible(caught);
}

void BossPassBtn::setData(const std::shared_ptr<UserPassVO>& vo, int32_t id) {
    PassBtn::setData(vo, id);
    // The map calls setData on every redraw, so an unchanged id keeps its head. The net is still
    // checked again, since the pet list may have changed.
    if (id != _headID) loadHead(id);
    showNet();
    // Must follow PassBtn::setData, which has just put the stronger common tint of 0.5 on the same
    // face.
    if (!vo && bg_mc) bg_mc->setTint(0x000000, LOCKED_FACE_TINT);
    if (headIcon_mc) {
        if (vo) headIcon_mc->setTint(0, 0);
        else headIcon_mc->setTint(0x000000, LOCKED_HEAD_TINT);
    }
}

void BossPassBtn::setCurPass(int32_t id) {
    PassBtn::setCurPass(id);
    // The map calls setData without a record just before this, which blackened the head; the
    // current level shows it in colour.
    if (headIcon_mc) headIcon_mc->setTint(0, 0);
}

void BossPassBtn::onPetInserted(DataCenterProxyEvent&) { showNet(); }

void BossPassBtn::removeSelf() {
    ModelManager::dataCenterProxy()->removeEventListener(DataCenterProxyEvent::INSERT_PET_SUCCESS, this,
                                                         &BossPassBtn::onPetInserted);
    if (_headLoader) _headLoader->close();
    PassBtn::removeSelf();
}
