/*
 * Keeps the open boxes in one static array used as a stack: showAlert builds, fills and pushes a
 * box, removeAlert pops the last and takes it off the stage.
 */
#include "view/ui/component/alert/Alert.h"

#include "tool/manager/SymbolSource.h"

bool Alert::showAlert(const std::string& html, rt::DisplayObjectContainer* container, bool showPop, int icon,
                      const std::string& label1, Action action1, const std::string& label2, Action action2,
                      const std::string& label3, Action action3) {
    auto clip = SymbolSource::makeClip("showTipPanel_mc");
    if (!clip) return false;  // no skin yet: nothing can be shown (the log names the symbol)
    // _isPop stays set until the stack is empty, so a later box asking for the mask is opened with
    // showPop false.
    if (showPop) {
        if (!_isPop) _isPop = true;
        else showPop = false;
    }
    auto item = std::make_shared<AlertItem>(clip);
    item->setData(html, container, showPop, icon, label1, std::move(action1), label2, std::move(action2), label3,
                  std::move(action3));
    _alertItemArray.push_back(item);
    return true;
}

void Alert::removeAlert() {
    if (_alertItemArray.empty()) return;
    // This pointer keeps the box alive through removeSelf once the array has dropped it.
    auto item = _alertItemArray.back();
    _alertItemArray.pop_back();
    item->removeSelf();
    if (_alertItemArray.empty()) _isPop = false;
}

void Alert::resetForTests() {
    while (!_alertItemArray.empty()) removeAlert();
    _isPop = false;
}
