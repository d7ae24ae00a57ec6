/*
 * Builds the panels from the skin and switches screens by detaching and reattaching their clips.
 * setSkin finds each clip by name, constructs its panel into a ViewManager slot, and only then
 * takes the clips off the skin and lists them. The mode setters work on that list and on those
 * slots, so they have nothing to show until setSkin has run. The skin root and the list are static
 * and shared by all callers.
 */
#include "view/ui/MainUI.h"

#include "core/manager/ViewManager.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "tool/manager/TextTipManager.h"
#include "view/ui/panel/about/AboutPanel.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanel.h"
#include "view/ui/panel/buffTip/BuffTipPanel.h"
#include "view/ui/panel/catchBoss/CatchBossPanel.h"
#include "view/ui/panel/changeBigFish/ChangeBigFishPanel.h"
#include "view/ui/panel/chooseRole/ChooseRolePanel.h"
#include "view/ui/panel/getGiftBag/GetGiftBagPanel.h"
#include "view/ui/panel/help/HelpPanel.h"
#include "view/ui/panel/learnSkill/LearnSkillPanel.h"
#include "view/ui/panel/main/MainPanel.h"
#include "view/ui/panel/npc/NpcPanel.h"
#include "view/ui/panel/passDetail/PassDetailPanel.h"
#include "view/ui/panel/passEnter/PassEnterPanel.h"
#include "view/ui/panel/passExplain/PassExplainPanel.h"
#include "view/ui/panel/passResult/PassResultPanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"
#include "view/ui/panel/petList/PetListPanel.h"
#include "view/ui/panel/set/SetPanel.h"

// setSkin picks these by index, so moving an entry means changing the matching make call too:
// entry 12, for example, must stay the clip of the aiming circle panel.
const std::array<std::string, MainUI::PANEL_COUNT> MainUI::PANEL_NAMES = {
    "mainPanel_mc",        "passScenePanel_mc",  "buffTipPanel_mc",      "passEnterPanel_mc",  "passDetailPanel_mc",
    "petListPanel_mc",     "catchBossPanel_mc",  "chooseRolePanel_mc",   "setPanel_mc",        "aboutPanel_mc",
    "passExplainPanel_mc", "passResultPanel_mc", "aimingCirclePanel_mc", "helpPanel_mc",       "getGiftBagPanel_mc",
    "npcPanel_mc",         "changeBigFishPanel_mc", "learnSkillPanel_mc",
};

namespace {
// A missing clip is only logged. The null goes on to the panel's constructor, so the panel is
// still made and its ViewManager slot filled.
rt::MovieClipPtr panelClip(const rt::MovieClip& skin, const std::string& name) {
    auto clip = skin.getChildByNameAs<rt::MovieClip>(name);
    if (!clip) rt::trace("UI皮肤缺少面板元件：" + name);
    return clip;
}

// Made and registered one at a time: a panel may find the ones made before it.
template <typename P>
void make(std::shared_ptr<P>& slot, rt::MovieClipPtr& field, const rt::MovieClip& skin, const std::string& name) {
    // The field is set before the panel is constructed, and the slot only once the constructor has
    // returned, so a panel can't find itself in ViewManager while it is being built.
    field = panelClip(skin, name);
    slot = std::make_shared<P>(field);
}
}  // namespace

void MainUI::setSkin(const rt::MovieClipPtr& skin) {
    skin_mc = skin;
    // Without a skin nothing is built, and the panel slots and the clip list stay as they were.
    if (!skin) {
        rt::trace("UI皮肤为空，界面未建立");
        return;
    }
    // The stage is looked up only for the log message; the tips are set up on the global stage
    // either way, before any panel is made.
    rt::Stage* stage = skin->stage();
    if (!stage) rt::trace("UI皮肤不在舞台上：浮动提示放在舞台上");
    TextTipManager::init(rt::Stage::instance());

    const rt::MovieClip& s = *skin;
    const auto& n = PANEL_NAMES;
    make(ViewManager::mainPanel, _mainPanel_mc, s, n[0]);
    make(ViewManager::passScenePanel, _passScenePanel_mc, s, n[1]);
    make(ViewManager::buffTipPanel, _buffTipPanel_mc, s, n[2]);
    make(ViewManager::passEnterPanel, _passEnterPanel_mc, s, n[3]);
    make(ViewManager::passDetailPanel, _passDetailPanel_mc, s, n[4]);
    make(ViewManager::petListPanel, _petListPanel_mc, s, n[5]);
    make(ViewManager::catchBossPanel, _catchBossPanel_mc, s, n[6]);
    make(ViewManager::chooseRolePanel, _chooseRolePanel_mc, s, n[7]);
    make(ViewManager::setPanel, _setPanel_mc, s, n[8]);
    make(ViewManager::aboutPanel, _aboutPanel_mc, s, n[9]);
    make(ViewManager::passExplainPanel, _passExplainPanel_mc, s, n[10]);
    make(ViewManager::passResultPanel, _passResultPanel_mc, s, n[11]);
    make(ViewManager::aimingCirclePanel, _aimingCirclePanel_mc, s, n[12]);
    make(ViewManager::helpPanel, _helpPanel_mc, s, n[13]);
    make(ViewManager::getGiftBagPanel, _getGiftBagPanel_mc, s, n[14]);
    make(ViewManager::npcPanel, _npcPanel_mc, s, n[15]);
    make(ViewManager::changeBigFishPanel, _changeBigFishPanel_mc, s, n[16]);
    make(ViewManager::learnSkillPanel, _learnSkillPanel_mc, s, n[17]);

    // Clips are detached only after the last panel is made, so constructors run with their clips
    // still in the skin. Missing clips are left out, so the list can hold fewer than PANEL_COUNT
    // entries, and a list position need not match the index in PANEL_NAMES.
    _allPanelMCArray.proxyArray.clear();
    for (const rt::MovieClipPtr* clip :
         {&_mainPanel_mc, &_passScenePanel_mc, &_buffTipPanel_mc, &_passEnterPanel_mc, &_passDetailPanel_mc,
          &_petListPanel_mc, &_catchBossPanel_mc, &_chooseRolePanel_mc, &_setPanel_mc, &_aboutPanel_mc,
          &_passExplainPanel_mc, &_passResultPanel_mc, &_aimingCirclePanel_mc, &_helpPanel_mc,
          &_getGiftBagPanel_mc, &_npcPanel_mc, &_changeBigFishPanel_mc, &_learnSkillPanel_mc}) {
        if (!*clip) continue;
        (*clip)->removeFromParent();
        _allPanelMCArray.proxyArray.push_back(*clip);
    }
}

// The list keeps its own references, so a clip detached here stays alive and can be attached
// again.
void MainUI::setAllVisible(bool show) {
    for (const rt::MovieClipPtr& clip : _allPanelMCArray) {
        if (show) {
            if (skin_mc) skin_mc->addChild(clip);
        } else if (clip->stage() && skin_mc && clip->parent() == skin_mc.get()) {
            skin_mc->removeChild(clip);
        }
    }
}

namespace {
// A slot that is still empty is skipped, so a mode switch before setSkin does no harm here.
template <typename P>
void show(const std::shared_ptr<P>& panel) {
    if (panel) panel->setVisible(true);
}
}  // namespace

// Detaching comes first in each mode setter; the other way round, the panel just shown would be
// taken off again.
void MainUI::setMainMode() {
    setAllVisible(false);
    show(ViewManager::mainPanel);
}

void MainUI::setEnterPassMode() {
    setAllVisible(false);
    show(ViewManager::passEnterPanel);
}

void MainUI::setPassMode() {
    setAllVisible(false);
    show(ViewManager::passScenePanel);
    show(ViewManager::buffTipPanel);
}

// Children that are not containers, such as text fields, are passed over. A container that is no
// movie clip has nothing to stop but is still searched, since clips may lie deeper inside it.
void MainUI::stopMovie(const rt::DisplayObjectContainer& clip) {
    for (const rt::DisplayObjectPtr& child : clip.children()) {
        auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child);
        if (!container) continue;
        if (auto movie = std::dynamic_pointer_cast<rt::MovieClip>(child)) movie->stop();
        stopMovie(*container);
    }
}

// Clears only the state held here; the panels registered in ViewManager stay.
void MainUI::resetForTests() {
    skin_mc.reset();
    _allPanelMCArray.proxyArray.clear();
}
