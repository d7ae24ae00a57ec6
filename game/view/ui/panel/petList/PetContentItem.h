#pragma once
// One pet slot of the pets page: the pet's head, name, level and production bar, the harvest button
// once it is due, and the talk bubble telling the time left. Refreshes itself every 10 game frames
// while on the stage. A harvest waits for the store's answer for its own pet.
#include <functional>
#include <memory>

#include "runtime/text/TextField.h"
#include "view/ui/panel/BasePanel.h"
#include "view/ui/panel/petList/PetProduction.h"

class ConfigBossVO;
class DataCenterProxy;
class DataCenterProxyEvent;
class FrameManagerEvent;
class MyLoader;
class TalkTipView;
class UserPetVO;

class PetContentItem : public BasePanel {
public:
    static constexpr int REFRESH_FRAMES = 10;
    static constexpr double HEAD_SCALE_BASE = 0.3, HEAD_SCALE_PER_LEVEL = 0.1;
    static constexpr double GOLD_ICON_X = 167, GOLD_ICON_Y = 200, GOLD_TARGET_X = 854, GOLD_TARGET_Y = 93;
    static constexpr double SHELL_ICON_X = 166, SHELL_ICON_Y = 197, SHELL_TARGET_X = 853, SHELL_TARGET_Y = 36;
    static constexpr double ICON_FLY_SECONDS = 1;
    static constexpr double JOLT_PX = 20, JOLT_SECONDS = 0.5;
    static constexpr double BUBBLE_X = 50, BUBBLE_Y = 100, BUBBLE_DROP = 100, BUBBLE_SECONDS = 0.2;

    PetContentItem(const rt::MovieClipPtr& clip, std::shared_ptr<DataCenterProxy> store,
                   std::function<void()> refreshScreen);
    ~PetContentItem() override;

    void setData(const std::shared_ptr<UserPetVO>& pet);
    void removeSelf() override;

    const std::shared_ptr<UserPetVO>& pet() const { return _userPetVO; }
    bool waiting() const { return _waitingPetID >= 0; }
    const PetProduction& production() const { return _production; }
    // The head picture while loaded (the holder's first child).
    rt::DisplayObjectPtr head() const;
    const std::shared_ptr<TalkTipView>& talkTip() const { return _talkTipView; }

    rt::TextFieldPtr name_txt, level_txt;
    rt::MovieClipPtr getCoin_btn, getMoney_btn, progress_mc, bar_mc, content_mc;

private:
    void onFrame(FrameManagerEvent& e);
    void onAdded(rt::Event& e);
    void onRemoved(rt::Event& e);
    void onTap(rt::Event& e);
    void harvest();
    void onPetUpdated(DataCenterProxyEvent& e);
    void flyIcon(bool gold);
    void loadHead(const std::string& url);
    void onHeadLoaded(rt::Event& e);
    void placeHead();
    void talk(bool withText);

    std::shared_ptr<DataCenterProxy> _store;
    std::function<void()> _refreshScreen;
    std::shared_ptr<UserPetVO> _userPetVO;
    std::shared_ptr<ConfigBossVO> _bossVO;
    PetProduction _production;
    int _makeType = 1;         // the currency of the harvest under way: 1 gold, 0 shells
    int _waitingPetID = -1;    // the pet whose answer this slot waits for
    double _barWidth = 0;
    rt::Point _headHome;
    std::string _headURL;
    std::shared_ptr<MyLoader> _loader;
    std::shared_ptr<TalkTipView> _talkTipView;
};
