/*
 * Holds at most one readable music: a failed load drops the earlier one, and play and close work
 * on what is held. Each successful play raises a counter that its channel watches weakly, so after
 * plays 1 and 2 the channel of play 1 finds 2 and leaves the music running.
 */
#include "tool/manager/MySound.h"

#include "runtime/core/Later.h"
#include "runtime/core/Log.h"
#include "runtime/device/Folders.h"

void MySoundChannel::stop() {
    auto music = _music.lock();
    auto latest = _latest.lock();
    if (music && latest && *latest == _serial) music->stop();
}

void MySound::load(const std::string& path) {
    _url = path;
    auto music = std::make_shared<rt::Music>();
    auto file = rt::Folders::resolve(rt::Folder::App, path);
    if (!file.empty() && music->load(file.string())) {
        _music = std::move(music);
        return;
    }
    _music.reset();
    std::string reason = file.empty() ? "not a path of the application folder" : music->error();
    // Posted, so a listener added just after load returns still hears the error.
    rt::Later::post([this, path, reason] {
        rt::trace("MySound: cannot read " + path + ": " + reason);
        dispatchEvent(IO_ERROR);
    }, this);
}

std::shared_ptr<MySoundChannel> MySound::play(int startMs, int loops) {
    if (!_music || !_music->play(startMs, loops)) return std::make_shared<MySoundChannel>();
    ++*_plays;
    return std::make_shared<MySoundChannel>(_music, _plays, *_plays);
}

bool MySound::close() {
    if (!_music) return false;
    bool closed = _music->close();
    _music.reset();
    return closed;
}
