#pragma once
// The boss of a boss level (and of story scenes): a fish with a fight state, an HP bar over it, damage
// numbers that fly off it and its own hit sound. removeSelf() drops the cache entry of its file.
#include <memory>

#include "runtime/display/MovieClip.h"
#include "view/scene/role/BaseMonster.h"

class BossView : public BaseMonster {
public:
    static constexpr int NORMAL = 0;  // fighting: roams, casts, calls, can be hit
    static constexpr int FAIL = 1;    // beaten: shrunk to level 1 and bitten for shells
    static constexpr int RUN = 2;     // declared; nothing enters it
    static constexpr int CATCH = 3;   // the catch offer or the net is running

    static constexpr double HP_BAR_GAP = 20;  // px above the frame's box
    static constexpr double HP_SECONDS = 0.5;
    static constexpr int DAMAGE_SCALE = 10;
    static constexpr int DAMAGE_JITTER = 5;   // 0 to 4 added

    BossView();

    // Lowers the bar to curHP / totalHP of its width (callers lower curHP first) and lets a damage
    // number of damage x 10 plus 0 to 4 fly off. A totalHP of 0 or less empties the bar.
    void setHP(int damage);
    void beHit() override;

    using BaseMonster::removeSelf;
    // As a fish, then lets go of the shown frame and the hit bitmap; the pixels go with their last
    // holder (another role on the same record keeps showing them).
    void removeSelf(bool removeBitmap) override;
    bool defaultRemoveBitmap() const override { return true; }

    int state = NORMAL;
    rt::MovieClipPtr hpBar;
    rt::DisplayObjectPtr hpBarFill;  // bar_mc, whose width is set
    double hpBarWidth() const { return _barFullWidth; }

protected:
    void setAsset(const std::shared_ptr<RoleAssetVO>& asset) override;

private:
    double _barFullWidth = 0;
};
