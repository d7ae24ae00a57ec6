/*
 * Plays one streamed track at a time through SDL_mixer's single music stream. The file-level
 * pointer records which object holds that stream; play() takes it over, and stop() and close()
 * give it back. When no audio device could be opened, load() still succeeds without a stream and
 * play() sets a flag that playing() reports.
 */
#include "runtime/media/Music.h"

#include <SDL_mixer.h>
#include <unistd.h>

#include <climits>

#include "runtime/media/Audio.h"

namespace rt {
namespace {
// The track SDL is playing: SDL_mixer has one music stream for everyone.
const Music* current = nullptr;
}  // namespace

Music::~Music() { close(); }

bool Music::load(const std::string& path) {
    close();
    path_ = path;
    error_.clear();
    if (::access(path.c_str(), R_OK) != 0) {
        error_ = "cannot read " + path;
        return false;
    }
    if (Audio::open()) {
        music_ = Mix_LoadMUS(path.c_str());
        if (!music_) {
            error_ = "cannot decode " + path + ": " + Mix_GetError();
            return false;
        }
    }
    loaded_ = true;
    return true;
}

// Turns the loop count into a number of plays: 2 becomes 3, a negative count becomes 1, and the
// top of the int range is capped so that adding one cannot overflow.
bool Music::play(int startMs, int loops) {
    if (!loaded_) return false;
    if (current && current != this) const_cast<Music*>(current)->stop();
    current = this;
    if (!music_) {
        silentPlaying_ = true;
        return true;
    }
    Mix_HaltMusic();
    // SDL counts plays, not returns to the start.
    int plays = loops >= INT_MAX - 1 ? INT_MAX : (loops < 0 ? 1 : loops + 1);
    if (Mix_FadeInMusicPos(music_, plays, 0, startMs > 0 ? startMs / 1000.0 : 0.0) != 0) {
        error_ = std::string("cannot play: ") + Mix_GetError();
        current = nullptr;
        return false;
    }
    return true;
}

void Music::stop() {
    silentPlaying_ = false;
    // A track that lost the stream to another must not halt its successor.
    if (current != this) return;
    current = nullptr;
    if (music_ && Audio::isOpen()) Mix_HaltMusic();
}

bool Music::close() {
    bool was = loaded_;
    stop();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    loaded_ = false;
    return was;
}

bool Music::playing() const {
    if (current != this) return false;
    if (!music_) return silentPlaying_;
    return Audio::isOpen() && Mix_PlayingMusic() != 0;
}

}  // namespace rt
