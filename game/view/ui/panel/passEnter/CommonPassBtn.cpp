/*
 * Writes the level's number, its zero-based id plus one, and leaves the other looks to PassBtn.
 */
#include "view/ui/panel/passEnter/CommonPassBtn.h"

CommonPassBtn::CommonPassBtn(const rt::MovieClipPtr& clip) {
    init(clip);
    bindChildren();
    if (_mc) text_txt = _mc->getChildByNameAs<rt::TextField>("text_txt");
}

void CommonPassBtn::setData(const std::shared_ptr<UserPassVO>& vo, int32_t id) {
    if (text_txt) text_txt->setText(std::to_string(id + 1));
    PassBtn::setData(vo, id);
}
