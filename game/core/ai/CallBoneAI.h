#pragma once
// The ring of darts: darts fly out of the boss evenly round, the first to the right; a dart whose
// opaque pixels meet the player's as drawn takes a life and flies on; darts leave at the field's edges.
//
// The player is tested as drawn: its current frame (bodyBP) through every transform down to the item
// layer (the body level's scale, the facing flip, an enlargement), drawn once a frame while darts fly
// and only when a dart's box meets it; its other children (the cast icon, shields, tips) never count.
#include <optional>

#include "core/ai/AttackCallAI.h"
#include "core/base/MyArray.h"
#include "runtime/display/MovieClip.h"
#include "runtime/gfx/BitmapData.h"
#include "runtime/gfx/Geometry.h"

class CallBoneAI : public AttackCallAI {
public:
    static constexpr unsigned TINT_RGB = 0xFF0000;
    static constexpr double TINT_AMOUNT = 0.3;
    static constexpr double DART_SCALE = 0.5;
    static constexpr uint8_t OPAQUE = 255;  // only fully opaque pixels hit, on both sides

    void setData(const std::shared_ptr<PassSceneView>& scene, const std::shared_ptr<ConfigPassBossAIVO>& vo) override;
    int32_t aiType() const override;
    size_t spawnedCount() const override { return _boneArray.length(); }

    MyArray<rt::MovieClip> _boneArray;
    // A dart's bitmap copy, drawn when it was made.
    static std::shared_ptr<rt::BitmapData> bitmapOf(const rt::DisplayObject& dart);
    // How many times the player's body was drawn for the test (once a frame at most).
    int32_t bodyDraws() const { return _bodyDraws; }

protected:
    void attack() override;
    void walk() override;
    void clearSpawned() override;

private:
    struct Body {
        std::shared_ptr<rt::BitmapData> bd;
        rt::Point at;       // its top-left in the item layer
        rt::Rectangle box;  // its bounds in the item layer
    };
    // The player as drawn this frame; none when it has no frame shown.
    std::optional<Body> drawBody();
    bool hitsPlayer(const rt::MovieClip& dart, std::optional<Body>& body, bool& drawn);

    int32_t _boneNum = 0;
    int32_t _speed = 0;
    int32_t _bodyDraws = 0;
};
