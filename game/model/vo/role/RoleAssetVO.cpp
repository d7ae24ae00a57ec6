/*
 * Finds a role's frame list by state number or by frame label, and adds up the pixel memory of the
 * lists. Both lookups hand out the member itself, so frames added through the result are seen by
 * whoever shares the asset.
 */
#include "model/vo/role/RoleAssetVO.h"

RoleAssetVO::Frames& RoleAssetVO::framesOf(int state) {
    switch (state) {
        case ATTACK: return attackBitmapDataArray;
        case ATTACKED: return attackedBitmapDataArray;
        case TURN_TO_RIGHT: return turnToRightBitmapDataArray;
        case TURN_TO_LEFT: return turnToLeftBitmapDataArray;
        default: return moveBitmapDataArray;
    }
}

RoleAssetVO::Frames* RoleAssetVO::framesOfLabel(const std::string& label) {
    if (label == "move") return &moveBitmapDataArray;
    if (label == "attack") return &attackBitmapDataArray;
    if (label == "attacked") return &attackedBitmapDataArray;
    if (label == "turnToRight") return &turnToRightBitmapDataArray;
    if (label == "turnToLeft") return &turnToLeftBitmapDataArray;
    return nullptr;
}

size_t RoleAssetVO::byteSize() const {
    // Four bytes per pixel, so a 100 by 50 frame counts 20000; a null bitmap counts 0.
    auto pixels = [](const rt::BitmapDataPtr& b) { return b ? size_t(b->width()) * size_t(b->height()) * 4 : 0; };
    size_t total = pixels(hitBitmapData);
    // Relies on the states being numbered without gaps from MOVE to TURN_TO_LEFT.
    for (int s = MOVE; s <= TURN_TO_LEFT; ++s)
        for (const auto& f : framesOf(s)) total += pixels(f);
    return total;
}
