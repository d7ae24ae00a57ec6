#include "view/ui/panel/passScene/PassScenePanel.h"

#include <sstream>

#include "model/vo/PassVO.h"
#include "runtime/display/DisplayObject.h"

namespace {
// Keeps a long level's record small: the time is set every game frame.
constexpr size_t MAX_CALLS = 20000;
}

void PassScenePanel::record(std::string line) {
    if (_calls.size() >= MAX_CALLS) _calls.erase(_calls.begin(), _calls.begin() + MAX_CALLS / 2);
    _calls.push_back(std::move(line));
}

void PassScenePanel::setTime(int32_t seconds) {
    _time = seconds;
    record("setTime " + std::to_string(seconds));
}

void PassScenePanel::setTimeWarning(int32_t seconds) { record("setTimeWarning " + std::to_string(seconds)); }

void PassScenePanel::setSkills(const std::string& allSkillID) { record("setSkills " + allSkillID); }

void PassScenePanel::setPassVO(const std::shared_ptr<PassVO>& passVO, const std::string& allSkillID) {
    _score = 0;
    record("setPassVO " + (passVO ? std::to_string(passVO->itemID) : std::string("none")) + " " + allSkillID);
}

void PassScenePanel::setProgress(int32_t score, int32_t total) {
    _score = score;
    record("setProgress " + std::to_string(score) + " " + std::to_string(total));
}

void PassScenePanel::setProgressLevel(int32_t level) { record("setProgressLevel " + std::to_string(level)); }

void PassScenePanel::setSkillCardPostion(const std::shared_ptr<rt::DisplayObject>& card, double x, double y) {
    std::ostringstream line;
    line << "setSkillCardPostion " << (card ? card->name() : std::string("none")) << " " << x << " " << y;
    record(line.str());
    countCard(card);
}
