#pragma once
// Where components find the long-lived views: each set once during start-up and read by every screen
// and scene. The registry holds the one reference that keeps each alive for the run; releaseAll lets
// the application drop them in order on exit, before the runtime they stand on goes.
#include <memory>

namespace rt {
class MovieClip;
}
class KelpavorMain;
class MainUI;
class MovieTalkTipView;
class HandlerTipView;
class MainSceneView;
class PassSceneView;
class UserView;
class MainPanel;
class PassScenePanel;
class BuffTipPanel;
class PassEnterPanel;
class PassDetailPanel;
class PetListPanel;
class CatchBossPanel;
class ChooseRolePanel;
class SetPanel;
class AboutPanel;
class PassExplainPanel;
class PassResultPanel;
class AimingCirclePanel;
class HelpPanel;
class GetGiftBagPanel;
class NpcPanel;
class ChangeBigFishPanel;
class LearnSkillPanel;

class ViewManager {
public:
    static inline std::shared_ptr<KelpavorMain> mainView;
    static inline std::shared_ptr<rt::MovieClip> loadingPanel_mc;
    static inline std::shared_ptr<MainUI> mainUI;
    static inline std::shared_ptr<MovieTalkTipView> movieTalkTipView;
    static inline std::shared_ptr<HandlerTipView> handlerTipView;
    static inline std::shared_ptr<MainSceneView> mainSceneView;
    static inline std::shared_ptr<PassSceneView> passSceneView;
    static inline std::shared_ptr<UserView> userView;
    static inline std::shared_ptr<MainPanel> mainPanel;
    static inline std::shared_ptr<PassScenePanel> passScenePanel;
    static inline std::shared_ptr<BuffTipPanel> buffTipPanel;
    static inline std::shared_ptr<PassEnterPanel> passEnterPanel;
    static inline std::shared_ptr<PassDetailPanel> passDetailPanel;
    static inline std::shared_ptr<PetListPanel> petListPanel;
    static inline std::shared_ptr<CatchBossPanel> catchBossPanel;
    static inline std::shared_ptr<ChooseRolePanel> chooseRolePanel;
    static inline std::shared_ptr<SetPanel> setPanel;
    static inline std::shared_ptr<AboutPanel> aboutPanel;
    static inline std::shared_ptr<PassExplainPanel> passExplainPanel;
    static inline std::shared_ptr<PassResultPanel> passResultPanel;
    static inline std::shared_ptr<AimingCirclePanel> aimingCirclePanel;
    static inline std::shared_ptr<HelpPanel> helpPanel;
    static inline std::shared_ptr<GetGiftBagPanel> getGiftBagPanel;
    static inline std::shared_ptr<NpcPanel> npcPanel;
    static inline std::shared_ptr<ChangeBigFishPanel> changeBigFishPanel;
    static inline std::shared_ptr<LearnSkillPanel> learnSkillPanel;

    // Panels first, then the scenes and the shell, then the application view.
    static void releaseAll() {
        learnSkillPanel.reset(), changeBigFishPanel.reset(), npcPanel.reset(), getGiftBagPanel.reset();
        helpPanel.reset(), aimingCirclePanel.reset(), passResultPanel.reset(), passExplainPanel.reset();
        aboutPanel.reset(), setPanel.reset(), chooseRolePanel.reset(), catchBossPanel.reset();
        petListPanel.reset(), passDetailPanel.reset(), passEnterPanel.reset(), buffTipPanel.reset();
        passScenePanel.reset(), mainPanel.reset();
        userView.reset(), passSceneView.reset(), mainSceneView.reset(), handlerTipView.reset();
        movieTalkTipView.reset(), mainUI.reset(), loadingPanel_mc.reset(), mainView.reset();
    }
};
