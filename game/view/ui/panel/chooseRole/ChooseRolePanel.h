#pragma once
// The first-run role choice: the girl fish (sex 0) or the boy fish (sex 1), over the home scene. The
// pick can change any number of times; confirm shows only once a fish is picked. The choice is not
// saved here: it reaches the database with the next save of the player row (the gift box's).
#include <array>
#include <memory>

#include "view/ui/panel/BasePanel.h"

class UserVO;
namespace rt {
class MouseEvent;
}

class ChooseRolePanel : public BasePanel {
public:
    static constexpr int NONE = -1, GIRL = 0, BOY = 1;
    static constexpr double PICKED_SCALE = 1.1, PICKED_SECONDS = 1.5, OTHER_SCALE = 0.9, OTHER_SECONDS = 0.5;
    static constexpr double OTHER_TINT = 0.5;

    explicit ChooseRolePanel(const rt::MovieClipPtr& clip);
    ~ChooseRolePanel() override;

    // Whether a record's role calls for the choice: none yet (-1), or a value no role has, which is
    // logged and taken as a first run rather than playing without a role file.
    static bool needsChoice(const UserVO& user);

    void setData(const std::shared_ptr<UserVO>& user);
    void setVisible(bool v) override;
    void removeSelf() override;

    int picked() const { return _picked; }

    rt::MovieClipPtr role0_mc, role1_mc, sure_btn, tip_mc, effect_mc;

private:
    void onRole(rt::MouseEvent& e);
    void onSure(rt::MouseEvent&);
    void pick(int role);
    void armRoles(bool on);

    std::shared_ptr<UserVO> _user;
    int _picked = NONE;
};
