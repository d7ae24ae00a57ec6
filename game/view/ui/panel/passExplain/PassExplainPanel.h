#pragma once
// The briefing of a level: its text from the configuration, the magic the player may use in it, and
// an optional picture or explanation movie in a masked holder. Its start button starts the level.
// Movies load privately (nothing registered) into the one loader; a new load replaces a running one.
#include <cstdint>
#include <memory>
#include <string>

#include "core/base/MyLoader.h"
#include "runtime/text/TextField.h"
#include "view/ui/panel/BasePanel.h"

class ConfigPassVO;
class UserVO;
namespace rt {
class MouseEvent;
}

class PassExplainPanel : public BasePanel {
public:
    static constexpr int32_t PLACE_X = 262, PLACE_Y = 81;
    static constexpr double TEXT_Y_WITH_PIC = 263, TEXT_Y_WITHOUT = 78;
    static constexpr int32_t SPEED_SKILL = 101, CLEAR_SKILL = 201;
    static inline const std::string PIC_FOLDER = "pic/pass/";
    static inline const std::string NONE = "-1";

    explicit PassExplainPanel(const rt::MovieClipPtr& clip);

    void showExplain(int32_t passID, int32_t x, int32_t y);
    void removeSelf() override;

    // The yellow line of magic usable in a level, for this player.
    static std::string magicLine(const std::string& allSkillID, const UserVO* user);

    const std::shared_ptr<ConfigPassVO>& config() const { return _config; }
    const std::shared_ptr<MyLoader>& loader() const { return _loader; }

    rt::TextFieldPtr text_txt;
    rt::MovieClipPtr start_btn, close_btn, explainPic_mc;
    rt::DisplayObjectPtr mask_mc;

private:
    void onStart(rt::MouseEvent&);
    void onClose(rt::MouseEvent&);
    void onPicLoaded(rt::Event&);
    void onPicFailed(rt::Event&);

    std::shared_ptr<ConfigPassVO> _config;
    std::shared_ptr<MyLoader> _loader;
};
