#pragma once
// The UI shell: turns the skin's root clip into the game's eighteen panels once at start-up (each
// registered in ViewManager, each clip then taken off the display), and switches the three screen
// modes: the home screen, the level map, or the level's head-up display with its buff row.
//
// A mode switch detaches every panel clip directly (no panel's own hide runs) and then shows the
// mode's panels through their `visible` setters. Masks and dialogs put into the skin root are not
// panels and stay where they are.
#include <array>
#include <memory>
#include <string>

#include "core/base/MyArray.h"
#include "runtime/core/Object.h"
#include "runtime/display/MovieClip.h"

class MainUI : public rt::Object {
public:
    static constexpr size_t PANEL_COUNT = 18;
    // The skin root's panel clips, in the order their panels are made.
    static const std::array<std::string, PANEL_COUNT> PANEL_NAMES;

    // The skin root: panel clips are shown in it; masks and dialogs are put into it.
    static inline rt::MovieClipPtr skin_mc;
    // Every panel clip, in the order above, once setSkin has run.
    static inline MyArray<rt::MovieClip> _allPanelMCArray;

    // Once, with the skin's root already on the stage.
    void setSkin(const rt::MovieClipPtr& skin);

    static void setMainMode();
    static void setEnterPassMode();
    static void setPassMode();
    // false detaches every panel clip on the screen; true attaches them all, in list order.
    static void setAllVisible(bool show);
    // Stops the playback of every clip under `clip`, depth first; `clip` itself plays on.
    static void stopMovie(const rt::DisplayObjectContainer& clip);

    static void resetForTests();

private:
    // Each panel's clip while its panel is made.
    rt::MovieClipPtr _mainPanel_mc, _passScenePanel_mc, _buffTipPanel_mc, _passEnterPanel_mc, _passDetailPanel_mc,
        _petListPanel_mc, _catchBossPanel_mc, _chooseRolePanel_mc, _setPanel_mc, _aboutPanel_mc,
        _passExplainPanel_mc, _passResultPanel_mc, _aimingCirclePanel_mc, _helpPanel_mc, _getGiftBagPanel_mc,
        _npcPanel_mc, _changeBigFishPanel_mc, _learnSkillPanel_mc;
};
