#pragma once
// The row of buff icons under the HUD. Until it is drawn it records what it is asked, one line a call
// ("addBuff 1009", "clearBuffs"), and keeps the ids it would show.
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/EventDispatcher.h"

class BuffVO;

class BuffTipPanel : public rt::EventDispatcher {
public:
    void addBuff(const std::shared_ptr<BuffVO>& buff);
    void clearBuffs();
    void clearDeBuffs();

    const std::vector<std::string>& calls() const { return _calls; }
    const std::vector<std::shared_ptr<BuffVO>>& shown() const { return _shown; }
    void clearCalls() { _calls.clear(); }

private:
    void clearOfType(int32_t buffType);
    std::vector<std::string> _calls;
    std::vector<std::shared_ptr<BuffVO>> _shown;
};
