/*
 * Lets the player pick one of two fish and writes the choice into the player record. setData hides
 * the main panel and makes the fish clickable, each click goes through pick, which restyles both
 * fish and reveals the confirm button, and onSure commits the last pick. Until then only _picked
 * changes, so switching between fish leaves the record untouched. setVisible also raises and
 * removes the mask, so showing and hiding must go through it.
 */
#include "view/ui/panel/chooseRole/ChooseRolePanel.h"

#include "core/manager/ModelManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "model/vo/UserVO.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/PopManager.h"
#include "tool/util/RoleBuilder.h"
#include "view/scene/MainSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/panel/PanelParts.h"
#include "view/ui/panel/main/MainPanel.h"

ChooseRolePanel::ChooseRolePanel(const rt::MovieClipPtr& clip) {
    init(clip);
    if (!_mc) return;
    role0_mc = panelParts::child(_mc, "role0_mc");
    role1_mc = panelParts::child(_mc, "role1_mc");
    sure_btn = panelParts::child(_mc, "sure_btn");
    tip_mc = panelParts::child(_mc, "tip_mc");
    effect_mc = panelParts::child(_mc, "effect_mc");
    for (auto* r : {&role0_mc, &role1_mc}) panelParts::asButton(*r);
    panelParts::asButton(sure_btn);
    if (sure_btn) {
        // Hidden until pick shows it, so the player cannot confirm before choosing.
        sure_btn->setVisible(false);
        sure_btn->addEventListener(rt::MouseEvent::CLICK, this, &ChooseRolePanel::onSure);
    }
    // The hint takes no mouse input, neither itself nor through its children.
    if (tip_mc) tip_mc->setMouseEnabled(false), tip_mc->setMouseChildren(false);
}

ChooseRolePanel::~ChooseRolePanel() {
    armRoles(false);
    if (sure_btn) sure_btn->removeEventListener(rt::MouseEvent::CLICK, this, &ChooseRolePanel::onSure);
}

// Sex 0 or 1 returns false. A value of -1 returns true silently, while something like 7 returns
// true and leaves a line in the log.
bool ChooseRolePanel::needsChoice(const UserVO& user) {
    if (user.sex == GIRL || user.sex == BOY) return false;
    if (user.sex != NONE) rt::trace("玩家角色无效（sex " + std::to_string(user.sex) + "），重新选择角色");
    return true;
}

void ChooseRolePanel::setVisible(bool v) {
    BasePanel::setVisible(v);
    if (!_mc) return;
    if (v) PopManager::show(_mc, _mc->parent());
    else PopManager::remove(_mc.get());
}

void ChooseRolePanel::setData(const std::shared_ptr<UserVO>& user) {
    if (ViewManager::mainPanel) ViewManager::mainPanel->setVisible(false);
    if (auto& home = ViewManager::mainSceneView) home->startMovie();  // the scene plays behind the choice
    _user = user;
    armRoles(true);
}

// Adds or removes the same handler on both fish, skipping one the skin lacks. setData arms them;
// removeSelf and the destructor disarm them.
void ChooseRolePanel::armRoles(bool on) {
    for (auto* r : {&role0_mc, &role1_mc}) {
        if (!*r) continue;
        if (on) (*r)->addEventListener(rt::MouseEvent::CLICK, this, &ChooseRolePanel::onRole);
        else (*r)->removeEventListener(rt::MouseEvent::CLICK, this, &ChooseRolePanel::onRole);
    }
}

// currentTarget is the clip the listener sits on, so a click on a nested part of the fish still
// counts as that fish.
void ChooseRolePanel::onRole(rt::MouseEvent& e) { pick(e.currentTarget() == role0_mc.get() ? GIRL : BOY); }

void ChooseRolePanel::pick(int role) {
    _picked = role;
    const rt::MovieClipPtr& chosen = role == GIRL ? role0_mc : role1_mc;
    const rt::MovieClipPtr& other = role == GIRL ? role1_mc : role0_mc;
    if (chosen) {
        // The zero-strength tint clears the darkening this fish got if it was the unpicked one
        // before. Picking girl and then boy brings the boy from 0.9 and half dark to 1.1 and
        // clear.
        rt::Tween::to(chosen, PICKED_SECONDS, {{"scaleX", PICKED_SCALE}, {"scaleY", PICKED_SCALE}},
                      {.ease = rt::Ease::elasticOut, .tint = rt::Tint{0, 0}});
        // The last index is the front of the display list, so the enlarged fish is drawn over its
        // neighbours.
        _mc->setChildIndex(chosen.get(), _mc->numChildren() - 1);
    }
    if (other)
        rt::Tween::to(other, OTHER_SECONDS, {{"scaleX", OTHER_SCALE}, {"scaleY", OTHER_SCALE}},
                      {.tint = rt::Tint{0x000000, OTHER_TINT}});
    if (sure_btn) sure_btn->setVisible(true);
    if (tip_mc) tip_mc->setVisible(false);
}

void ChooseRolePanel::onSure(rt::MouseEvent&) {
    if (_picked == NONE || !_user) return;
    const auto& global = ModelManager::configProxy()->globalConfigVO;
    const std::string girl = global && global->girlFileURL ? *global->girlFileURL : "";
    const std::string boy = global && global->boyFileURL ? *global->boyFileURL : "";
    // Both names are references to the local strings above, so the chosen and the rejected file
    // are always opposite ones.
    const std::string& mine = _picked == GIRL ? girl : boy;
    const std::string& theirs = _picked == GIRL ? boy : girl;
    _user->sex = _picked;
    _user->userFileURL = mine;
    // The fish on the home scene is rebuilt from the chosen file first; then the bitmaps of the
    // rejected role are dropped, as that role is no longer needed.
    if (auto& fish = ViewManager::userView) fish->init(mine, UserVO::BODY2);
    RoleBuilder::removeBitmapData(theirs, UserVO::BODY2);
    // The override also takes the mask away, before the main panel hidden by setData comes back.
    setVisible(false);
    if (ViewManager::mainPanel) ViewManager::mainPanel->setVisible(true);
}

void ChooseRolePanel::removeSelf() {
    armRoles(false);
    if (sure_btn) sure_btn->removeEventListener(rt::MouseEvent::CLICK, this, &ChooseRolePanel::onSure);
    // The picked fish's tween runs for 1.5 seconds, so a quick confirm can leave it running when
    // the panel is removed.
    for (auto* r : {&role0_mc, &role1_mc})
        if (*r) rt::Tween::killTweensOf(*r);
    BasePanel::removeSelf();
}
