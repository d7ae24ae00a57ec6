/*
 * Pages through a fixed set of help texts and pictures. _index is the single state: the page
 * buttons move it within bounds, and showPage redraws the page number, the text and the picture
 * from it. One loader, created in the constructor and kept inside the picture holder, serves every
 * page; its completion event puts the mask on. Opening starts the current page's load, and closing
 * unloads it.
 */
#include "view/ui/panel/help/HelpPanel.h"

#include "runtime/assets/Loader.h"
#include "runtime/display/MouseEvent.h"
#include "tool/manager/PopManager.h"
#include "view/ui/MainUI.h"
#include "view/ui/panel/PanelParts.h"

using panelParts::asButton;
using panelParts::child;
using panelParts::setEnabled;

HelpPanel::HelpPanel(const rt::MovieClipPtr& clip) {
    init(clip);
    if (!_mc) return;
    text_txt = child<rt::TextField>(_mc, "text_txt");
    page_txt = child<rt::TextField>(_mc, "page_txt");
    pre_btn = child(_mc, "pre_btn");
    next_btn = child(_mc, "next_btn");
    close_btn = child(_mc, "close_btn");
    explainPic_mc = child(_mc, "explainPic_mc");
    for (auto* b : {&pre_btn, &next_btn, &close_btn}) asButton(*b);
    if (pre_btn) pre_btn->addEventListener(rt::MouseEvent::CLICK, this, &HelpPanel::onPre);
    if (next_btn) next_btn->addEventListener(rt::MouseEvent::CLICK, this, &HelpPanel::onNext);
    if (close_btn) close_btn->addEventListener(rt::MouseEvent::CLICK, this, &HelpPanel::onClose);
    if (explainPic_mc) {
        // The mask comes from the holder's own children, and the loader goes in at index 0,
        // beneath everything else there.
        mask_mc = explainPic_mc->getChildByName("mask_mc");
        _loader = std::make_shared<MyLoader>();
        explainPic_mc->addChildAt(_loader, 0);
        _loader->contentLoaderInfo()->addEventListener(rt::Event::COMPLETE, this, &HelpPanel::onPicLoaded);
        _loader->contentLoaderInfo()->addEventListener(rt::LoadEvent::IO_ERROR, this, &HelpPanel::onPicFailed);
    }
    toStageCenter();
}

HelpPanel::~HelpPanel() { unhook(); }

void HelpPanel::setVisible(bool v) {
    BasePanel::setVisible(v);
    if (v) {
        // Closing unloaded the picture, so each opening has to load the current page again.
        showPage();
        if (_mc && MainUI::skin_mc) PopManager::show(_mc, MainUI::skin_mc.get());
        return;
    }
    // Stops a page that is a playing movie as well as freeing it; otherwise it could run on behind
    // the closed panel.
    if (_loader) _loader->unloadAndStop();
    PopManager::remove(_mc.get());
}

// _index counts from 0 and the label from 1, so index 0 reads "1 / 6" and index 5 "6 / 6". It also
// indexes TEXTS and PICS directly, so it must stay between 0 and PAGE_COUNT - 1.
void HelpPanel::showPage() {
    if (page_txt) page_txt->setText(std::to_string(_index + 1) + " / " + std::to_string(PAGE_COUNT));
    if (text_txt) text_txt->setHtmlText(TEXTS[_index]);
    if (_loader) _loader->goLoad(PIC_FOLDER + PICS[_index]);
}

void HelpPanel::onNext(rt::MouseEvent&) {
    // From index 4 this moves to 5 and leaves the next button lit; a further tap changes no page
    // and dims it. Any move forward means there is a page behind, so the previous button is lit
    // again.
    if (_index < PAGE_COUNT - 1) {
        ++_index;
        showPage();
        setEnabled(pre_btn, true);
    } else {
        setEnabled(next_btn, false);
    }
}

void HelpPanel::onPre(rt::MouseEvent&) {
    // Mirror of onNext: from index 1 it moves to 0, and only another tap there dims the button.
    if (_index > 0) {
        --_index;
        showPage();
        setEnabled(next_btn, true);
    } else {
        setEnabled(pre_btn, false);
    }
}

void HelpPanel::onClose(rt::MouseEvent&) { setVisible(false); }

void HelpPanel::onPicLoaded(rt::Event&) {
    if (_loader && mask_mc) _loader->setMask(mask_mc);
}

void HelpPanel::onPicFailed(rt::Event&) { rt::trace("帮助图片加载失败：" + _loader->contentLoaderInfo()->url()); }

// Shared by removeSelf and the destructor, so the listeners come off whichever way the panel ends.
// A listener added in the constructor needs its removal here.
void HelpPanel::unhook() {
    if (pre_btn) pre_btn->removeEventListener(rt::MouseEvent::CLICK, this, &HelpPanel::onPre);
    if (next_btn) next_btn->removeEventListener(rt::MouseEvent::CLICK, this, &HelpPanel::onNext);
    if (close_btn) close_btn->removeEventListener(rt::MouseEvent::CLICK, this, &HelpPanel::onClose);
    if (_loader) {
        _loader->contentLoaderInfo()->removeEventListener(rt::Event::COMPLETE, this, &HelpPanel::onPicLoaded);
        _loader->contentLoaderInfo()->removeEventListener(rt::LoadEvent::IO_ERROR, this, &HelpPanel::onPicFailed);
    }
}

void HelpPanel::removeSelf() {
    unhook();
    if (_loader) _loader->unloadAndStop();
    BasePanel::removeSelf();
}
