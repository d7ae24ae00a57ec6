#pragma once
// The pets-and-magic screen. For now the panel around its skin clip; its screen fills it. Until the
// magic page exists, showLearnSkill only remembers which magic it was asked to teach (the game stays
// paused on the learn card).
#include <vector>

#include "view/ui/panel/BasePanel.h"

class PetListPanel : public BasePanel {
public:
    explicit PetListPanel(const rt::MovieClipPtr& clip) { init(clip); }
    void showLearnSkill(int index) { _learnAsked.push_back(index); }
    const std::vector<int>& learnAsked() const { return _learnAsked; }

private:
    std::vector<int> _learnAsked;
};
