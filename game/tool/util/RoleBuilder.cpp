/*
 * Plays a role's movie clip invisibly in the display tree and copies each new frame it shows into
 * a bitmap, filed by frame label in a shared RoleAssetVO. build makes the record, puts it in the
 * map and starts a RoleBake, which the set behind bakes() keeps alive until it stops. A bake stops
 * itself when the clip has run out, or dropEntry stops it when its record leaves the map. After a
 * removal the file's library is unloaded if no other key uses the same url.
 */
#include "tool/util/RoleBuilder.h"

#include <algorithm>
#include <set>

#include "core/manager/ViewManager.h"
#include "KelpavorMain.h"
#include "runtime/assets/Loader.h"
#include "runtime/assets/Symbols.h"
#include "runtime/core/Log.h"
#include "runtime/display/DrawTree.h"
#include "runtime/display/Stage.h"

namespace {

// One running bake: the hidden clip in the tree, captured on each display frame until its last frame.
class RoleBake : public rt::Object {
public:
    RoleBake(std::shared_ptr<RoleAssetVO> record, rt::MovieClipPtr clip) : record(std::move(record)), clip(std::move(clip)) {}

    void start();
    void stop();

    std::shared_ptr<RoleAssetVO> record;
    rt::MovieClipPtr clip;

private:
    void onFrame();

    // Repeats of one frame that are waited out before the clip counts as stopped.
    static constexpr int MAX_HELD = 2;

    // The list that takes the next bitmap. It points into record, which this object keeps alive.
    RoleAssetVO::Frames* _list = nullptr;
    int _lastFrame = 0;
    int _held = 0;
};

// This set holds the lasting reference to a running bake; the pointer in build goes out of scope
// at once.
std::set<std::shared_ptr<RoleBake>>& bakes() {
    static std::set<std::shared_ptr<RoleBake>> running;
    return running;
}

void RoleBake::start() {
    _list = &record->moveBitmapDataArray;
    clip->setVisible(false);
    // Hidden in the tree, so that it plays without showing.
    rt::DisplayObjectContainer* top = ViewManager::mainView ? static_cast<rt::DisplayObjectContainer*>(ViewManager::mainView.get())
                                                            : static_cast<rt::DisplayObjectContainer*>(rt::Stage::instance().get());
    top->addChild(clip);
    clip->play();
    clip->addEventListener(rt::Event::ENTER_FRAME, this, this, [this](rt::Event&) { onFrame(); });
}

void RoleBake::stop() {
    clip->removeEventListener(rt::Event::ENTER_FRAME, this, this);
    clip->stop();
    clip->removeFromParent();
    // Keeps the object alive through the erase, which may drop the last other reference while this
    // method is still running.
    auto self = std::static_pointer_cast<RoleBake>(shared_from_this());
    bakes().erase(self);
}

void RoleBake::onFrame() {
    int frame = clip->currentFrame();
    // A frame held for a render (a bake started early in a frame) is captured once; a clip that wrapped,
    // or that its own actions stopped, has shown all it will.
    if (frame == _lastFrame && ++_held <= MAX_HELD) return;
    // With frames 5, 5, 5, 5 the first is captured, the next two are waited out and the last lands
    // here; a step from 5 back to 1 lands here at once. Only a clip that ran out sets baked; a
    // bake stopped by dropEntry leaves it as it was.
    if (frame <= _lastFrame) {
        record->baked = true;
        return stop();
    }
    _lastFrame = frame;
    _held = 0;
    std::string label = clip->currentFrameLabel();
    if (!label.empty()) {
        // A label the record does not know leaves _list as it is, so those frames join the ones
        // before them.
        if (auto* list = record->framesOfLabel(label)) _list = list;
    }
    double s = record->scale;
    // Measured anew for each frame, so the bitmaps of one record can differ in size. A box 80.5
    // wide at scale 0.5 gives int(40.25 + 10) = 50 pixels.
    rt::Rectangle box = clip->getBounds(clip.get());
    auto bmp = std::make_shared<rt::BitmapData>(int(box.width * s + RoleBuilder::FRAME_MARGIN),
                                                int(box.height * s + RoleBuilder::FRAME_MARGIN), true, 0);
    rt::drawIntoUncached(*bmp, *clip, rt::Matrix{s, 0, 0, s, 0, 0});
    _list->push_back(std::move(bmp));
    if (frame >= clip->totalFrames()) {
        record->baked = true;
        stop();
    }
}

bool sameRecord(const std::shared_ptr<RoleBake>& b, const RoleAssetVO* r) { return b->record.get() == r; }

}  // namespace

std::map<RoleBuilder::Key, std::shared_ptr<RoleAssetVO>>& RoleBuilder::bitmapDataDic() {
    static std::map<Key, std::shared_ptr<RoleAssetVO>> dic;
    return dic;
}

void RoleBuilder::build(const std::string& url, const rt::MovieClipPtr& clip, double scale) {
    auto& dic = bitmapDataDic();
    if (!clip || dic.count({url, scale})) return;
    auto record = std::make_shared<RoleAssetVO>();
    record->url = url;
    record->scale = scale;
    rt::Rectangle box = clip->getBounds(clip.get());
    record->width = int32_t(box.width * scale);
    record->height = int32_t(box.height * scale);
    if (auto hit = clip->getChildByName("hit_mc")) {
        record->hitMcX = int32_t(hit->x() * scale);
        record->hitMcY = int32_t(hit->y() * scale);
        int w = int(hit->width() * scale), h = int(hit->height() * scale);
        // A mouth that scales to less than a pixel gets no bitmap: 3 px at scale 0.3 is int(0.9) =
        // 0.
        if (w > 0 && h > 0) {
            auto bmp = std::make_shared<rt::BitmapData>(w, h, true, 0);
            // Its registration point lands in the middle of the bitmap.
            rt::drawIntoUncached(*bmp, *hit, rt::Matrix{1, 0, 0, 1, w / 2.0, h / 2.0});
            record->hitBitmapData = bmp;
        }
    } else {
        rt::trace("RoleBuilder: " + url + " has no hit_mc: its roles have no mouth");
    }
    dic[{url, scale}] = record;
    auto bake = std::make_shared<RoleBake>(record, clip);
    bakes().insert(bake);
    bake->start();
}

std::shared_ptr<RoleAssetVO> RoleBuilder::getBitmapData(const std::string& url, double scale) {
    auto& dic = bitmapDataDic();
    auto it = dic.find({url, scale});
    return it == dic.end() ? nullptr : it->second;
}

void RoleBuilder::removeBitmapData(const std::string& url, double scale) {
    auto& dic = bitmapDataDic();
    auto it = dic.find({url, scale});
    if (it == dic.end()) return;
    // The entry has to be gone before the check below, or it would itself count as a user of the
    // library.
    dropEntry(it);
    releaseLibraryIfUnused(url);
}

void RoleBuilder::removeAllBitmapData() {
    auto& dic = bitmapDataDic();
    // The urls are gathered while the map empties and released afterwards, so a file cached at two
    // scales is unloaded once.
    std::set<std::string> urls;
    while (!dic.empty()) {
        urls.insert(dic.begin()->first.first);
        dropEntry(dic.begin());
    }
    for (const auto& url : urls) releaseLibraryIfUnused(url);
}

void RoleBuilder::dropEntry(std::map<Key, std::shared_ptr<RoleAssetVO>>::iterator it) {
    // Used only for comparing addresses and not read through, since the erase may free the record.
    const RoleAssetVO* record = it->second.get();
    bitmapDataDic().erase(it);
    // A dropped record is nobody's to finish: its bake stops where it is.
    std::vector<std::shared_ptr<RoleBake>> stopping;
    // Gathered first, because stop erases from the very set this loop walks.
    for (const auto& b : bakes())
        if (sameRecord(b, record)) stopping.push_back(b);
    for (const auto& b : stopping) b->stop();
}

void RoleBuilder::releaseLibraryIfUnused(const std::string& url) {
    for (const auto& [key, record] : bitmapDataDic())
        if (key.first == url) return;
    rt::Symbols::unload(libraryOf(url));
}

std::string RoleBuilder::libraryOf(const std::string& url) {
    std::string file = rt::Loader::filePath(url);
    std::string ext = rt::Loader::LIBRARY_EXTENSION;
    return file.ends_with(ext) ? file.substr(0, file.size() - ext.size()) : file;
}

size_t RoleBuilder::bakingCount() { return bakes().size(); }

void RoleBuilder::resetForTests() {
    // A copy, as each stop takes its bake out of the set.
    auto running = bakes();
    for (const auto& b : running) b->stop();
    bitmapDataDic().clear();
}
