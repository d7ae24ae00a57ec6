#pragma once
// The list used throughout the game: a plain ordered list that callers use directly (append, take
// from either end, index, count, iterate), with removal by identity and search by a dotted field path.
// Elements are shared: a record in a list is the same record its other holders see.
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "tool/util/FieldTable.h"

template <typename E>
class MyArray {
public:
    std::vector<std::shared_ptr<E>> proxyArray;

    // Removes the first element that is this very object; the item, or null when it is not in the list.
    std::shared_ptr<E> removeItem(const E* item) {
        auto it = std::find_if(proxyArray.begin(), proxyArray.end(), [&](const auto& e) { return e.get() == item; });
        if (!item || it == proxyArray.end()) return nullptr;
        std::shared_ptr<E> found = std::move(*it);
        proxyArray.erase(it);
        return found;
    }
    std::shared_ptr<E> removeItem(const std::shared_ptr<E>& item) { return removeItem(item.get()); }

    // Empties the list and hands over what it held: a removal that reaches back into the list finds it
    // empty rather than walked.
    std::vector<std::shared_ptr<E>> takeAll() {
        std::vector<std::shared_ptr<E>> all = std::move(proxyArray);
        proxyArray.clear();
        return all;
    }

    // The first element whose value at the path ("displayID", "vo.displayID") equals the value, a number
    // equalling a text that holds it; null when none does. An element on which the path meets a missing
    // object does not match. The element type declares its fields (and links) in a FieldTable; a name it
    // lacks is a fault of the program and raises FieldError.
    std::shared_ptr<E> searchItemOf(std::string_view path, const FieldValue& value) const {
        auto it = find(path, value);
        return it == proxyArray.end() ? nullptr : *it;
    }

    // Finds as searchItemOf does and removes that one element.
    std::shared_ptr<E> removeItemOf(std::string_view path, const FieldValue& value) {
        auto it = find(path, value);
        if (it == proxyArray.end()) return nullptr;
        std::shared_ptr<E> found = std::move(*it);
        proxyArray.erase(it);
        return found;
    }

    size_t length() const { return proxyArray.size(); }
    auto begin() { return proxyArray.begin(); }
    auto end() { return proxyArray.end(); }
    auto begin() const { return proxyArray.begin(); }
    auto end() const { return proxyArray.end(); }

private:
    auto find(std::string_view path, const FieldValue& value) const {
        return std::find_if(proxyArray.begin(), proxyArray.end(), [&](const std::shared_ptr<E>& e) {
            if (!e) return false;
            auto reached = E::fields().valueAt(*e, path);
            return reached && looselyEquals(*reached, value);
        });
    }
};
