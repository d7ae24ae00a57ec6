#pragma once
// A boss level's button on the level map: the shared looks with the boss's head under a net once the
// boss is a pet. A locked button shows the head as a black silhouette.
//
// The looks tint the holder headIcon_mc, not the picture, so a head that arrives after setData or
// setCurPass takes the button's present look. One head loader: a new load replaces a running one, so
// fast paging never lands a late head on another level's button.
#include "core/base/MyLoader.h"
#include "view/ui/panel/passEnter/PassBtn.h"

class DataCenterProxyEvent;

class BossPassBtn : public PassBtn {
public:
    static constexpr double LOCKED_FACE_TINT = 0.3;
    static constexpr double LOCKED_HEAD_TINT = 1.0;
    static constexpr double HEAD_SCALE = 0.6;
    static inline const std::string HEAD_FOLDER = "pic/monsterHead/";

    explicit BossPassBtn(const rt::MovieClipPtr& clip);
    ~BossPassBtn() override;

    void setData(const std::shared_ptr<UserPassVO>& vo, int32_t id) override;
    void setCurPass(int32_t id) override;
    void removeSelf() override;

    // The head shown (none until its picture arrives) and the picture being loaded ("" none).
    const rt::DisplayObjectPtr& head() const { return _head; }
    const std::string& headUrl() const { return _headUrl; }
    // The picture of the boss of this id: its role file's base name as a png; "" when it has no row.
    static std::string headPathOf(int32_t bossID);

    rt::MovieClipPtr headIcon_mc, net_mc;

private:
    void loadHead(int32_t id);
    void onHeadLoaded(rt::Event&);
    void onHeadFailed(rt::Event&);
    void showNet();
    void onPetInserted(DataCenterProxyEvent&);

    int32_t _headID = -1;
    std::shared_ptr<MyLoader> _headLoader;
    rt::DisplayObjectPtr _head;
    std::string _headUrl;
};
