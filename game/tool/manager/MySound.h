#pragma once
// The game's streamed sound: a music file of the application folder, played from an offset with a loop
// count on a channel that can be stopped. A file that cannot be read sends IO_ERROR on a later frame.
#include <memory>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "runtime/media/Music.h"

class MySound;

// One play of a stream; stopping it after another play of the stream took over does nothing.
class MySoundChannel {
public:
    MySoundChannel() = default;
    MySoundChannel(std::weak_ptr<rt::Music> music, std::weak_ptr<int> latest, int serial)
        : _music(std::move(music)), _latest(std::move(latest)), _serial(serial) {}
    void stop();

private:
    std::weak_ptr<rt::Music> _music;
    std::weak_ptr<int> _latest;  // the serial of the stream's latest play
    int _serial = 0;
};

class MySound : public rt::EventDispatcher {
public:
    static inline const std::string IO_ERROR = "ioError";

    MySound() = default;
    ~MySound() override = default;

    // A game path relative to the application folder ("sound/passMap/commSound1.mp3").
    virtual void load(const std::string& path);
    // From startMs, going back to the start `loops` more times. An empty channel when nothing is loaded.
    virtual std::shared_ptr<MySoundChannel> play(int startMs = 0, int loops = 0);
    // False when no stream was open (the stream is closed already or never loaded).
    virtual bool close();

    const std::string& url() const { return _url; }
    bool playing() const { return _music && _music->playing(); }

private:
    std::shared_ptr<rt::Music> _music;
    std::shared_ptr<int> _plays = std::make_shared<int>(0);
    std::string _url;
};
