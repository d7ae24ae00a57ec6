#include "core/ai/DropAI.h"

#include <sstream>

#include "core/manager/FrameManager.h"
#include "core/manager/FrameManagerEvent.h"
#include "model/vo/config/ConfigPassDropAIVO.h"

void DropAI::setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassDropAIVO>& vo) {
    bind(scene);
    _vo = vo;
    if (vo) _skillMakeBaseTime = vo->skillMakeBaseTime;
    _calls.push_back("setData " + (vo ? std::to_string(vo->passID) : std::string("none")));
}

void DropAI::startAI() {
    BaseAI::startAI();
    _calls.push_back("startAI");
    FrameManager::instance()->addEventListener(FrameManagerEvent::ON_FRAME, this, &DropAI::enterFrameHandler);
}

void DropAI::stopAI() {
    BaseAI::stopAI();
    FrameManager::instance()->removeEventListener(FrameManagerEvent::ON_FRAME, this, &DropAI::enterFrameHandler);
}

void DropAI::removeAI() {
    if (state == AI_INIT || state == AI_REMOVE) return;
    BaseAI::removeAI();
    _calls.push_back("removeAI");
}

void DropAI::setMakeSkillRate(double rate) {
    std::ostringstream line;
    line << "setMakeSkillRate " << rate;
    _calls.push_back(line.str());
    if (!_vo) return;
    _skillMakeBaseTime = static_cast<int32_t>(_vo->skillMakeBaseTime * rate);
    _skillMakeFloatTime = static_cast<int32_t>(_vo->skillFloatSpeed * rate);
}

void DropAI::enterFrameHandler(FrameManagerEvent&) { ++_framesRun; }
