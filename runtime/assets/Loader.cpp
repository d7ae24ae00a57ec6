/*
 * Loads a library or a picture in the background and puts the result on the display list as the
 * container's child. load() cancels a running read and starts a new one, whose handlers update the
 * shared info object and dispatch events on it. A completed read goes through finish(), which
 * builds the content, swaps it in and only then announces completion. A non-null read_ means that
 * a load is running.
 */
#include "runtime/assets/Loader.h"

#include "runtime/assets/Picture.h"
#include "runtime/core/Later.h"
#include "runtime/core/Log.h"
#include "runtime/device/Files.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace rt {
namespace {

void stopClips(DisplayObject& o) {
    if (auto* clip = dynamic_cast<MovieClip*>(&o)) clip->stop();
    if (auto* box = dynamic_cast<DisplayObjectContainer*>(&o))
        for (const auto& c : box->children()) stopClips(*c);
}

}  // namespace

DisplayObjectPtr LoaderInfo::content() const { return loader_ ? loader_->content() : nullptr; }

Loader::Loader() : info_(std::make_shared<LoaderInfo>(this)) {}

Loader::~Loader() {
    // Others may still hold the info object, so its raw pointer back is cleared; its content()
    // then gives nullptr.
    info_->loader_ = nullptr;
    if (read_) read_->cancel();
}

std::string Loader::filePath(const std::string& path) {
    if (isPicturePath(path)) return path;
    size_t slash = path.find_last_of('/');
    // Only a dot after the last slash counts: "v1.2/fish" becomes "v1.2/fish.kpa", while
    // "v1.2/fish.bin" stays as it is.
    size_t dot = path.find('.', slash == std::string::npos ? 0 : slash + 1);
    return dot == std::string::npos ? path + LIBRARY_EXTENSION : path;
}

void Loader::load(const std::string& path, SymbolSpace space) {
    cancelRunning();
    std::string file = filePath(path);
    info_->url_ = path;
    info_->loaded_ = info_->total_ = 0;
    FileRead::Handlers h;
    // A listener may let go of the loader; it lives until its handler returns.
    h.progress = [this](uint64_t loaded, uint64_t total) {
        auto keep = weak_from_this().lock();
        info_->loaded_ = loaded, info_->total_ = total;
        LoadEvent e(LoadEvent::PROGRESS, loaded, total);
        info_->dispatchEvent(e);
    };
    h.complete = [this, file, space](std::string bytes) {
        auto keep = weak_from_this().lock();
        // Cleared first, so a listener that starts another load does not cancel this finished read
        // and cause a CANCEL event.
        read_.reset();
        finish(file, bytes, space);
    };
    h.error = [this](const std::string& text) {
        auto keep = weak_from_this().lock();
        read_.reset();
        failLoad(text, true);
    };
    read_ = FileRead::start(Folder::App, file, std::move(h), this);
}

void Loader::finish(const std::string& file, const std::string& bytes, SymbolSpace space) {
    std::string error;
    if (isPicturePath(file)) {
        auto bmp = decodePicture(bytes, error);
        if (!bmp) return failLoad("cannot load " + file + ": " + error);
        setContent(std::make_shared<Bitmap>(bmp), nullptr);
    } else {
        // "monster/fish3.kpa" has 17 characters and loses 4, giving the library name
        // "monster/fish3"; any other extension stays in the name.
        std::string name = file.substr(0, file.size() - (file.size() > 4 && file.ends_with(LIBRARY_EXTENSION) ? 4 : 0));
        // A library already shared is not read again: every load of it only gets a fresh root. A private
        // load may use it too, since a library never changes once read; it just registers nothing.
        LibraryPtr lib = Symbols::library(name);
        if (!lib) {
            lib = Library::read(name, bytes, error);
            if (!lib) return failLoad("cannot load " + file + ": " + error);
            if (space == SymbolSpace::Shared) lib = Symbols::add(lib);
        }
        setContent(lib->makeRoot(), lib);
    }
    Event e(Event::COMPLETE);
    info_->dispatchEvent(e);
}

// A failed load leaves the earlier content in place, since finish() returns before setContent().
// `logged` suppresses the trace here.
void Loader::failLoad(const std::string& text, bool logged) {
    if (!logged) trace("Loader: " + text);
    LoadEvent e(LoadEvent::IO_ERROR, info_->loaded_, info_->total_, text);
    info_->dispatchEvent(e);
}

void Loader::setContent(DisplayObjectPtr content, LibraryPtr library) {
    if (content_) removeChild(content_);
    content_ = std::move(content);
    library_ = std::move(library);
    if (content_) addChild(content_);
}

bool Loader::cancelRunning() {
    if (!read_) return false;
    read_->cancel();
    read_.reset();
    // The event is posted rather than dispatched here, so load() or unload() can finish its own
    // changes before listeners run.
    Later::post(
        [this] {
            Event e(Event::CANCEL);
            dispatchEvent(e);
        },
        this);
    return true;
}

void Loader::close() { cancelRunning(); }

void Loader::unload() {
    cancelRunning();
    setContent(nullptr, nullptr);
}

void Loader::unloadAndStop() {
    // Must come before unload(), which drops content_.
    if (content_) stopClips(*content_);
    unload();
}

}  // namespace rt
