/*
 * Loads the queue strictly one entry at a time. startOrderLoad hooks listeners to the head's
 * loader and starts it; its completion, error or cancel leads to finishHead, which unhooks them,
 * takes the head off and calls startOrderLoad again. An empty or unset queue ends the chain with
 * loadCompleteFun. The queue and callbacks are static, so everything here works on the one list.
 */
#include "tool/manager/LoadersManager.h"

#include "runtime/core/Log.h"

namespace {
// Only its address matters: it is the key under which listeners are added and later found again
// for removal.
const char LISTENER = 0;
}

void LoadersManager::startOrderLoad() {
    if (!loaderInfoArray || loaderInfoArray->proxyArray.empty()) {
        if (loadCompleteFun) loadCompleteFun();
        return;
    }
    std::shared_ptr<LoaderInfoEntry> entry = loaderInfoArray->proxyArray.front();
    if (!entry || !entry->loader) {
        rt::trace("加载资源错误：队列中有空项");
        // With a null entry finishHead has nothing to unhook but still erases the head, so a gap
        // does not stall the queue.
        finishHead(entry, false);
        return;
    }
    MyLoader& loader = *entry->loader;
    rt::LoaderInfo& info = *loader.contentLoaderInfo();
    // The handlers hold the entry weakly: the queue owns it. The loader owns the listeners, so that it
    // stays alive through the delivery that takes it off the queue.
    const rt::Object* owner = entry->loader.get();
    std::weak_ptr<LoaderInfoEntry> weak = entry;
    info.addEventListener(rt::Event::COMPLETE, owner, &LISTENER, [weak](rt::Event&) {
        if (auto e = weak.lock()) finishHead(e, true);
    });
    info.addEventListener(rt::LoadEvent::IO_ERROR, owner, &LISTENER, [weak](rt::Event& ev) {
        auto e = weak.lock();
        if (!e) return;
        rt::trace("加载资源错误：" + e->url + "：" + static_cast<rt::LoadEvent&>(ev).text);
        finishHead(e, false);
    });
    loader.addEventListener(rt::Event::CANCEL, owner, &LISTENER, [weak](rt::Event&) {
        auto e = weak.lock();
        if (!e) return;
        rt::trace("加载资源取消：" + e->url);
        finishHead(e, false);
    });
    info.addEventListener(rt::LoadEvent::PROGRESS, owner, &LISTENER, [](rt::Event& ev) {
        auto& p = static_cast<rt::LoadEvent&>(ev);
        if (loadProgressFun) loadProgressFun(p.bytesLoaded, p.bytesTotal);
    });
    // Started last, so that an end reported during the call itself already finds its listeners.
    loader.goLoad(entry->url, rt::SymbolSpace::Shared);
}

void LoadersManager::finishHead(const std::shared_ptr<LoaderInfoEntry>& entry, bool loaded) {
    if (entry) unlisten(entry);
    // Only the head's end moves the queue on.
    if (!loaderInfoArray || loaderInfoArray->proxyArray.empty() || loaderInfoArray->proxyArray.front() != entry) return;
    loaderInfoArray->proxyArray.erase(loaderInfoArray->proxyArray.begin());
    // Called after the erase: with three entries queued, the first success reports 2. A failed
    // entry is not reported, so the numbers can skip.
    if (loaded && oneLoadedFun) oneLoadedFun(loaderInfoArray->length());
    startOrderLoad();
}

void LoadersManager::unlisten(const std::shared_ptr<LoaderInfoEntry>& entry) {
    if (!entry->loader) return;
    const rt::Object* owner = entry->loader.get();
    rt::LoaderInfo& info = *entry->loader->contentLoaderInfo();
    info.removeEventListener(rt::Event::COMPLETE, owner, &LISTENER);
    info.removeEventListener(rt::LoadEvent::IO_ERROR, owner, &LISTENER);
    info.removeEventListener(rt::LoadEvent::PROGRESS, owner, &LISTENER);
    entry->loader->removeEventListener(rt::Event::CANCEL, owner, &LISTENER);
}

void LoadersManager::resetForTests() {
    loaderInfoArray.reset();
    loadCompleteFun = nullptr;
    oneLoadedFun = nullptr;
    loadProgressFun = nullptr;
}
