/*
 * Binds a dialog clip's text, icon and buttons to what the caller asks for. The constructor wires
 * the left, middle and right buttons to fun0, fun1 and fun2; setData then puts the clip in its
 * container, picks the buttons by which labels are empty and fills the actions in label order.
 * Where a button's position and its label's order differ, setData rewires that button, so a click
 * still reaches its own label's action.
 */
#include "view/ui/component/alert/AlertItem.h"

#include "runtime/display/Stage.h"
#include "tool/manager/PopManager.h"
#include "tool/manager/SymbolSource.h"
#include "view/ui/component/alert/Alert.h"

AlertItem::AlertItem(rt::MovieClipPtr clip) : mc(std::move(clip)) {
    tip_txt = mc->getChildByNameAs<rt::TextField>("tip_txt");
    leftBtn_mc = mc->getChildByNameAs<rt::MovieClip>("leftBtn_mc");
    middleBtn_mc = mc->getChildByNameAs<rt::MovieClip>("middleBtn_mc");
    rightBtn_mc = mc->getChildByNameAs<rt::MovieClip>("rightBtn_mc");
    // A clip the skin lacks gives a null pointer here, which Button accepts; its button then never
    // sends a click.
    leftButton = std::make_shared<Button>(leftBtn_mc);
    middleButton = std::make_shared<Button>(middleBtn_mc);
    rightButton = std::make_shared<Button>(rightBtn_mc);
    leftButton->addEventListener(Button::CLICK, this, &AlertItem::onLeft);
    middleButton->addEventListener(Button::CLICK, this, &AlertItem::onMiddle);
    rightButton->addEventListener(Button::CLICK, this, &AlertItem::onRight);
}

// The clip is shared and can outlive this box, so the handler must not stay on it.
AlertItem::~AlertItem() { mc->removeEventListener(rt::Event::ADDED_TO_STAGE, this, &AlertItem::onAddedToStage); }

void AlertItem::setData(const std::string& html, rt::DisplayObjectContainer* c, bool pop, int icon,
                        const std::string& label1, Action action1, const std::string& label2, Action action2,
                        const std::string& label3, Action action3) {
    this->html = html, this->icon = icon;
    this->label1 = label1, this->label2 = label2, this->label3 = label3;
    // Copied, not moved: the same parameters are moved into fun0 to fun2 further down.
    this->action1 = action1, this->action2 = action2, this->action3 = action3;
    if (tip_txt) tip_txt->setHtmlText(html);
    showPop = pop;
    container = c;
    // Listening has to start before addChild, which can put the clip on the stage at once;
    // otherwise that first centring would be missed.
    mc->addEventListener(rt::Event::ADDED_TO_STAGE, this, &AlertItem::onAddedToStage);
    if (container) container->addChild(mc);
    if (showPop) PopManager::show(mc, container);
    setIcon(icon);

    auto shown = [](const rt::MovieClipPtr& clip, bool on) {
        if (clip) clip->setVisible(on);
    };
    shown(leftBtn_mc, false), shown(middleBtn_mc, false), shown(rightBtn_mc, false);
    // Without a first label the box has no buttons, even if later labels are given.
    if (label1.empty()) return;
    if (label2.empty()) {
        shown(middleBtn_mc, true);
        middleButton->setText(label1);
        fun0 = std::move(action1);
        // The lone middle button must run fun0. Leaving onMiddle attached would make one click
        // call fun1 as well.
        middleButton->removeEventListener(Button::CLICK, this, &AlertItem::onMiddle);
        middleButton->addEventListener(Button::CLICK, this, &AlertItem::onLeft);
    } else if (label3.empty()) {
        shown(leftBtn_mc, true), shown(rightBtn_mc, true);
        leftButton->setText(label1);
        rightButton->setText(label2);
        fun0 = std::move(action1);
        fun1 = std::move(action2);
        // The second of two labels sits on the right button, so its click goes to onMiddle and
        // fun1, not to fun2.
        rightButton->removeEventListener(Button::CLICK, this, &AlertItem::onRight);
        rightButton->addEventListener(Button::CLICK, this, &AlertItem::onMiddle);
    } else {
        shown(leftBtn_mc, true), shown(middleBtn_mc, true), shown(rightBtn_mc, true);
        leftButton->setText(label1);
        middleButton->setText(label2);
        rightButton->setText(label3);
        fun0 = std::move(action1);
        fun1 = std::move(action2);
        fun2 = std::move(action3);
    }
}

void AlertItem::setIcon(int icon) {
    if (icon == -1) {
        if (_showIcon->parent() == mc.get()) mc->removeChild(_showIcon);
        return;
    }
    mc->addChild(_showIcon);
    _showIcon->removeChildren();
    const char* symbol = icon == Alert::CLOCK       ? "clockIcon_mc"
                         : icon == Alert::FISH_FOOD ? "fishFood_mc"
                         : icon == Alert::MONEY     ? "moneyIcon_mc"
                         : icon == Alert::COIN      ? "coinIcon1_mc"
                                                    : nullptr;  // HEART, CRYSTAL and the rest show none
    if (symbol)
        if (auto clip = SymbolSource::make(symbol)) _showIcon->addChild(clip);
    // Measured once the icon is inside: with the clip 400 px wide and the icon 60, x is 170 + 15 =
    // 185.
    _showIcon->setX((mc->width() - _showIcon->width()) / 2 + ICON_NUDGE);
    _showIcon->setY((mc->height() - _showIcon->height()) / 2 + ICON_NUDGE);
}

void AlertItem::onAddedToStage(rt::Event&) {
    mc->setX((rt::stage().stageWidth() - mc->width()) / 2);
    mc->setY((rt::stage().stageHeight() - mc->height()) / 2);
}

void AlertItem::removeSelf() {
    mc->removeFromParent();
    mc->removeEventListener(rt::Event::ADDED_TO_STAGE, this, &AlertItem::onAddedToStage);
    // A box that was opened without the mask leaves PopManager alone, since it never registered
    // there.
    if (showPop) PopManager::remove(mc.get());
}
