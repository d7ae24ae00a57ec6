#pragma once
// The base of the carousel's card wrappers: one card clip and the data it shows. A wrapper shows its
// data by overriding the setter.
#include <any>

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/MovieClip.h"

class DragBoxBaseItem : public rt::EventDispatcher {
public:
    explicit DragBoxBaseItem(rt::MovieClipPtr clip) : mc(std::move(clip)) {}

    const std::any& itemData() const { return _itemData; }
    // An empty value: the card has no data.
    virtual void setItemData(const std::any& data) { _itemData = data; }

    rt::MovieClipPtr mc;

protected:
    std::any _itemData;
};
