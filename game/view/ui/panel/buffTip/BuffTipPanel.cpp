#include "view/ui/panel/buffTip/BuffTipPanel.h"

#include <algorithm>

#include "model/vo/BuffVO.h"

void BuffTipPanel::addBuff(const std::shared_ptr<BuffVO>& buff) {
    _calls.push_back("addBuff " + (buff ? std::to_string(buff->displayID) : std::string("none")));
    if (!buff) return;
    // One icon per id: a new buff of a shown id takes its place.
    std::erase_if(_shown, [&](const auto& b) { return b->displayID == buff->displayID; });
    _shown.push_back(buff);
}

void BuffTipPanel::clearOfType(int32_t buffType) {
    std::erase_if(_shown, [&](const auto& b) { return b->buffType == buffType; });
}

void BuffTipPanel::clearBuffs() {
    _calls.push_back("clearBuffs");
    clearOfType(1);
}

void BuffTipPanel::clearDeBuffs() {
    _calls.push_back("clearDeBuffs");
    clearOfType(0);
}
