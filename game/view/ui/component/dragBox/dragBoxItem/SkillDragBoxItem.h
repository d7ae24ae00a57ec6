#pragma once
// One magic card of the carousel: its category's background, its icon, the lock while it is not
// learnt, its name and what it does. A card without a magic is blank.
#include <memory>

#include "runtime/text/TextField.h"
#include "view/ui/component/dragBox/dragBoxItem/DragBoxBaseItem.h"

class SkillVO;

class SkillDragBoxItem : public DragBoxBaseItem {
public:
    static inline const std::string MAGIC = "魔法";  // after the name

    explicit SkillDragBoxItem(rt::MovieClipPtr clip);

    // A std::shared_ptr<SkillVO>.
    void setItemData(const std::any& data) override;

    rt::MovieClipPtr bg_mc;
    std::shared_ptr<rt::DisplayObjectContainer> skillIcon_mc;
    rt::DisplayObjectPtr lock_mc;
    rt::TextFieldPtr skillName_txt;
    rt::TextFieldPtr skillExplain_txt;

private:
    void setIcon(rt::DisplayObjectPtr icon);
    void showBlank();

    std::shared_ptr<SkillVO> _skillVO;
};
