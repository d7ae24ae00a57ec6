#pragma once
// Bakes a role file's clip into bitmaps, once per (file, scale), and keeps the records in one cache
// shared by every role. A bake renders one frame per display frame; its record is cached at once and
// fills as it goes.
//
// Rules the roles rely on:
//  - the key is (url, scale), the scale compared exactly;
//  - records and their bitmaps are shared: a dropped record lives on while a role still shows it, and
//    the next build for that pair bakes again;
//  - dropping an entry stops its bake, and once no entry of a file is left its library is let go of.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "model/vo/role/RoleAssetVO.h"
#include "runtime/display/MovieClip.h"

class RoleBuilder {
public:
    // Extra pixels on the right and bottom of every baked frame.
    static constexpr int FRAME_MARGIN = 10;

    // Does nothing when (url, scale) is cached. Otherwise makes its record, caches it and starts baking
    // `clip` (the role file's mc) from the frame it shows, on the next display frames. Start it from a
    // load's completion or later in a frame: the clip's first frame is then captured once.
    static void build(const std::string& url, const rt::MovieClipPtr& clip, double scale = 1);
    // The cached record, or nullptr. It may still be filling.
    static std::shared_ptr<RoleAssetVO> getBitmapData(const std::string& url, double scale);
    static void removeBitmapData(const std::string& url, double scale);
    static void removeAllBitmapData();

    static size_t entryCount() { return bitmapDataDic().size(); }
    // Bakes still running.
    static size_t bakingCount();
    // The library name a role file's url loads ("monster/fish3" for "monster/fish3.kpa").
    static std::string libraryOf(const std::string& url);
    static void resetForTests();

private:
    using Key = std::pair<std::string, double>;
    static std::map<Key, std::shared_ptr<RoleAssetVO>>& bitmapDataDic();
    static void dropEntry(std::map<Key, std::shared_ptr<RoleAssetVO>>::iterator it);
    static void releaseLibraryIfUnused(const std::string& url);
};
