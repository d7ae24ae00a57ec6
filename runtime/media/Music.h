#pragma once
// A music track streamed from a file (MP3, OGG, WAV): load, play from an offset with a loop count,
// stop, close. One track sounds at a time: playing one stops any other.
#include <string>

#include "runtime/core/Object.h"

typedef struct _Mix_Music Mix_Music;

namespace rt {

class Music : public Object {
public:
    Music() = default;
    ~Music() override;

    // Opens the stream; false when the file cannot be read or decoded (error() says why).
    bool load(const std::string& path);
    // Plays from startMs, going back to the start `loops` more times (0 plays once). Stops any other
    // track. False when nothing is loaded.
    bool play(int startMs = 0, int loops = 0);
    void stop();
    // Closes the stream; false when no stream was open.
    bool close();

    bool loaded() const { return loaded_; }
    bool playing() const;
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    Mix_Music* music_ = nullptr;
    std::string path_, error_;
    bool loaded_ = false;
    bool silentPlaying_ = false;  // without any audio driver
};

}  // namespace rt
