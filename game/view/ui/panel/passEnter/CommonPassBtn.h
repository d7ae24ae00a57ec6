#pragma once
// A common level's button on the level map: the shared looks with the level's number.
#include "runtime/text/TextField.h"
#include "view/ui/panel/passEnter/PassBtn.h"

class CommonPassBtn : public PassBtn {
public:
    explicit CommonPassBtn(const rt::MovieClipPtr& clip);

    void setData(const std::shared_ptr<UserPassVO>& vo, int32_t id) override;

    rt::TextFieldPtr text_txt;
};
