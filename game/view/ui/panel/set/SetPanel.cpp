/*
 * Runs the settings panel's buttons. A tap on a mode goes through onMode to chooseMode, which
 * brings the joystick, the button frames, ConfigProxy::controlMode and the tip into line. The two
 * sound handlers switch SoundManager and swap the frames of their buttons. setVisible notes
 * whether the game clock runs and onClose acts on that note, so an opener that stops the clock
 * must show the panel first.
 */
#include "view/ui/panel/set/SetPanel.h"

#include "core/manager/FrameManager.h"
#include "core/manager/ViewManager.h"
#include "model/proxy/ConfigProxy.h"
#include "runtime/display/MouseEvent.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/SoundManager.h"
#include "tool/manager/TextTipManager.h"
#include "view/scene/PassSceneView.h"
#include "view/scene/role/UserView.h"
#include "view/ui/MainUI.h"
#include "view/ui/panel/PanelParts.h"
#include "view/ui/panel/aimingCircle/AimingCirclePanel.h"
#include "view/ui/panel/passScene/PassScenePanel.h"

using panelParts::asButton;
using panelParts::child;

SetPanel::SetPanel(const rt::MovieClipPtr& clip) {
    init(clip);
    rt::stage().multitouchInputMode = TOUCH_POINT;
    // Without a clip the button members stay null, which unhook() allows for.
    if (!_mc) return;
    for (int i = 0; i < MODE_COUNT; ++i) {
        _modeBtns[i] = child(_mc, "mode" + std::to_string(i) + "_btn");
        asButton(_modeBtns[i]);
        if (_modeBtns[i]) {
            // Only the frame is set here; controlMode is neither read nor written before a tap.
            _modeBtns[i]->gotoAndStop(i == 0 ? DOWN : UP);
            _modeBtns[i]->addEventListener(rt::MouseEvent::CLICK, this, &SetPanel::onMode);
        }
    }
    _openSound_btn = child(_mc, "openSound_btn");
    _closeSound_btn = child(_mc, "closeSound_btn");
    _close_btn = child(_mc, "close_btn");
    for (auto* b : {&_openSound_btn, &_closeSound_btn, &_close_btn}) asButton(*b);
    if (_openSound_btn) {
        _openSound_btn->gotoAndStop(DOWN);
        _openSound_btn->addEventListener(rt::MouseEvent::CLICK, this, &SetPanel::onOpenSound);
    }
    if (_closeSound_btn) {
        _closeSound_btn->gotoAndStop(UP);
        _closeSound_btn->addEventListener(rt::MouseEvent::CLICK, this, &SetPanel::onCloseSound);
    }
    if (_close_btn) _close_btn->addEventListener(rt::MouseEvent::CLICK, this, &SetPanel::onClose);
    toStageCenter();
}

// The listeners point at this object while the clips are shared and may outlive it, so they must
// be off before it goes.
SetPanel::~SetPanel() { unhook(); }

void SetPanel::setVisible(bool v) {
    // Only a show takes the note. onClose hides the panel before it reads the flag, so a hide must
    // leave it alone.
    if (v) _clockRanAtShow = FrameManager::running();
    BasePanel::setVisible(v);
}

void SetPanel::onMode(rt::MouseEvent& e) {
    for (int i = 0; i < MODE_COUNT; ++i)
        if (_modeBtns[i] && e.currentTarget() == _modeBtns[i].get()) chooseMode(i);
}

// `mode` indexes both _modeBtns and MODE_TIPS, so it must lie from 0 to MODE_COUNT - 1.
void SetPanel::chooseMode(int mode) {
    SoundManager::playBtnClick();
    // Arms the steering of the mode stored until now; the close arms the new one.
    if (auto& fish = ViewManager::userView) fish->startMove();
    showJoystick(mode == ConfigProxy::CONTROL_MODE3);
    for (int i = 0; i < MODE_COUNT; ++i)
        if (_modeBtns[i]) _modeBtns[i]->gotoAndStop(i == mode ? DOWN : UP);
    ConfigProxy::controlMode = mode;
    TextTipManager::showTip(MODE_TIPS[mode]);
}

// Hiding works anywhere, but showing needs the HUD on the stage.
void SetPanel::showJoystick(bool show) {
    const auto& stick = ViewManager::aimingCirclePanel;
    if (!stick) return;
    if (!show) {
        stick->setVisible(false);
        return;
    }
    const auto& hud = ViewManager::passScenePanel;
    if (!hud || !hud->mc() || !hud->mc()->stage()) return;  // on the home screen: the next level shows it
    stick->setVisible(true);
    // Just under the settings' mask, so the settings stay on top until they close.
    rt::DisplayObjectPtr mask = PopManager::maskOf(_mc.get());
    // Child indexes mean something only within one container, so the order is touched only when
    // stick and mask share a parent.
    rt::DisplayObjectContainer* parent = stick->mc() ? stick->mc()->parent() : nullptr;
    if (mask && parent && mask->parent() == parent) parent->setChildIndex(stick->mc().get(), parent->getChildIndex(mask.get()));
}

void SetPanel::onCloseSound(rt::MouseEvent&) {
    SoundManager::playBtnClick();  // still heard
    SoundManager::canPlayAll = false;
    SoundManager::stopBgSound();
    if (_closeSound_btn) _closeSound_btn->gotoAndStop(DOWN);
    if (_openSound_btn) _openSound_btn->gotoAndStop(UP);
}

void SetPanel::onOpenSound(rt::MouseEvent&) {
    // The switch goes on before the click and the music are asked for, the reverse of
    // onCloseSound, so that both are let through.
    SoundManager::canPlayAll = true;
    SoundManager::playBtnClick();
    SoundManager::playBgSound(SoundManager::bgSoundURL);
    if (_closeSound_btn) _closeSound_btn->gotoAndStop(UP);
    if (_openSound_btn) _openSound_btn->gotoAndStop(DOWN);
}

void SetPanel::onClose(rt::MouseEvent&) {
    setVisible(false);
    if (_clockRanAtShow) {
        FrameManager::start();
        if (auto& scene = ViewManager::passSceneView) scene->startMovie();
    }
    PopManager::remove(_mc.get());
    // Done whether or not the clock was started again, because the mode may have changed while the
    // game stood still.
    if (auto& fish = ViewManager::userView) fish->startMove();
}

void SetPanel::unhook() {
    // A button the skin lacks is null and never got a listener.
    for (auto& b : _modeBtns)
        if (b) b->removeEventListener(rt::MouseEvent::CLICK, this, &SetPanel::onMode);
    if (_openSound_btn) _openSound_btn->removeEventListener(rt::MouseEvent::CLICK, this, &SetPanel::onOpenSound);
    if (_closeSound_btn) _closeSound_btn->removeEventListener(rt::MouseEvent::CLICK, this, &SetPanel::onCloseSound);
    if (_close_btn) _close_btn->removeEventListener(rt::MouseEvent::CLICK, this, &SetPanel::onClose);
}

void SetPanel::removeSelf() {
    // The button members are kept, so the destructor goes through the same removals once more.
    unhook();
    BasePanel::removeSelf();
}
