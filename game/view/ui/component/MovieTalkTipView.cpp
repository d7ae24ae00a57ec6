/*
 * Runs the speech bubble through its reveal, wait and end. Both ways of showing go through start,
 * which resets the state, but only showTip then subscribes to game frames. From there onGameFrame
 * lengthens the text and, once it is complete, either calls end or leaves that to a stage click.
 * stopListening undoes both subscriptions and is shared by start, end and removeSelf.
 */
#include "view/ui/component/MovieTalkTipView.h"

#include "core/manager/FrameManager.h"
#include "runtime/display/Stage.h"
#include "runtime/text/Utf8.h"
#include "runtime/tween/Tween.h"
#include "tool/manager/SoundManager.h"
#include "tool/util/TextFormatUtil.h"
#include "view/ui/component/MovieTalkTipArt.h"

namespace {
// The first n characters of an HTML text, without a tag or entity the cut went through.
std::string revealed(const std::string& html, size_t n) {
    std::string cut = rt::cutChars(html, n);
    // A last '<' with no '>' after it is a tag cut in half: "Hi <fo" becomes "Hi ". The same goes
    // for '&' without ';' below.
    size_t open = cut.rfind('<');
    if (open != std::string::npos && cut.find('>', open) == std::string::npos) cut.resize(open);
    size_t amp = cut.rfind('&');
    if (amp != std::string::npos && cut.find(';', amp) == std::string::npos) cut.resize(amp);
    return cut;
}
}  // namespace

MovieTalkTipView::MovieTalkTipView() {
    attachMovieTalkTip(*this, mc, text_txt, bg_mc);
}

// Listeners of a view that is gone are skipped; nothing to undo here.
MovieTalkTipView::~MovieTalkTipView() = default;

void MovieTalkTipView::showTip(rt::DisplayObjectContainer* container, const std::string& html, int x, int y,
                               int endType, uint32_t color) {
    start(container, html, x, y, endType, color);
    // Must follow start, which removes this very listener.
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &MovieTalkTipView::onGameFrame);
}

void MovieTalkTipView::showTextTip(rt::DisplayObjectContainer* container, const std::string& html, int x, int y,
                                   int endType, uint32_t color) {
    start(container, html, x, y, endType, color);
    text_txt->setHtmlText(_tip);
}

void MovieTalkTipView::start(rt::DisplayObjectContainer* container, const std::string& html, int x, int y,
                             int endType, uint32_t color) {
    // A show over a running one begins afresh: its reveal and its wait for a click end here.
    stopListening();
    _tip = html;
    _endType = endType;
    if (endType == AUTO) _showWordFrame = AUTO_WORD_FRAME;
    else if (endType == CLICK) _showWordFrame = CLICK_WORD_FRAME;
    text_txt->setHtmlText("");
    text_txt->setTextColor(color);
    _container = container;
    if (_container) _container->addChild(sharedAs<MovieTalkTipView>());
    _curWordIndex = 0;
    rt::Tween::killTweensOf(this);
    rt::Tween::to(this, 0.2, {{"x", x}, {"y", y}});
}

void MovieTalkTipView::onGameFrame(FrameManagerEvent&) {
    // Steps on multiples of the global frame count, not on frames since the show: at a pace of 5
    // on frames 5, 10 and 15, so the first character may come a few frames late.
    if (FrameManager::enterFrameTimes() % _showWordFrame != 0) return;
    if (size_t(_curWordIndex) < rt::charCount(_tip)) {
        text_txt->setHtmlText(revealed(_tip, _curWordIndex + 1));
        TextFormatUtil::setBold(*text_txt, true);
        ++_curWordIndex;
        SoundManager::playDoSkill2();
        return;
    }
    // Reached one step after the last character, so the full text stays up for that long.
    if (_endType == AUTO) {
        end();
    } else if (_endType == CLICK && !_waitingClick) {
        // Frames keep coming while it waits; the flag makes the click subscription happen once.
        // Clicks during the reveal do nothing.
        _waitingClick = true;
        rt::stage().addEventListener(rt::MouseEvent::CLICK, this, &MovieTalkTipView::onStageClick);
    }
}

void MovieTalkTipView::onStageClick(rt::MouseEvent&) { end(); }

// COMPLETE comes last, so a listener can call showTip at once without its new subscriptions or
// parent being undone here.
void MovieTalkTipView::end() {
    stopListening();
    removeFromParent();
    dispatchEvent(rt::Event::COMPLETE);
}

void MovieTalkTipView::removeSelf() {
    rt::Tween::killTweensOf(this);
    stopListening();
    if (stage()) removeFromParent();
}

void MovieTalkTipView::stopListening() {
    FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &MovieTalkTipView::onGameFrame);
    rt::stage().removeEventListener(rt::MouseEvent::CLICK, this, &MovieTalkTipView::onStageClick);
    _waitingClick = false;
}
