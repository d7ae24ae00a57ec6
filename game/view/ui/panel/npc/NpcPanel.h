#pragma once
// The guide's dialogue box: an HTML text, an optional magic icon and the buttons each call chooses
// (continue, OK, cancel). Continue closes the box and then sends "npcGoon", so its listener may show
// the box again at once; OK and cancel send their event first, while the box is still shown.
//
// The box never touches the frame clock: its callers stop it before showing and restart it on the answer.
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/text/TextField.h"
#include "view/ui/panel/BasePanel.h"

class NpcPanel : public BasePanel {
public:
    static inline const std::string ICON_SYMBOL = "globalAsset.skillIcon";  // followed by the magic id
    static constexpr double ICON_SCALE = 0.5;

    explicit NpcPanel(const rt::MovieClipPtr& clip);
    ~NpcPanel() override;

    void showPanel(const std::string& html, bool modal = true, bool goon = true, bool sure = false,
                   bool cancel = false);
    // Shows that magic's icon in the box until the next close.
    void showSkillIcon(int skillID);
    void closePanel();

    rt::TextFieldPtr text_txt;
    rt::MovieClipPtr goon_btn, sure_btn, cancel_btn, skillIcon_mc;

private:
    void onGoon(rt::MouseEvent&);
    void onSure(rt::MouseEvent&);
    void onCancel(rt::MouseEvent&);
};
