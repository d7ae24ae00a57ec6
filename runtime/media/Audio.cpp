#include "runtime/media/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "runtime/core/Log.h"

namespace rt {
namespace {
enum class State { Closed, Open, Silent };
State state = State::Closed;

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No format changes allowed: SDL converts for the device, so effects always see S16 stereo.
    if (Mix_OpenAudioDevice(Audio::FREQUENCY, AUDIO_S16SYS, Audio::CHANNELS, 1024, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
}  // namespace

bool Audio::open() {
    if (state != State::Closed) return state == State::Open;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    bool ok = openDevice();
    if (!ok) {
        traceAll("audio: no device (", SDL_GetError(), "); playing silently");
        // Override: SDL_AUDIODRIVER in the environment would otherwise win over the hint. A dummy
        // override set by the app (headless runs) stays as it was.
        const char* before = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        bool ours = !before || std::string(before) != "dummy";
        if (ours) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ok = openDevice();
        if (ours) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (ok) Mix_AllocateChannels(32);
    else traceAll("audio: cannot open even the dummy driver:", SDL_GetError());
    state = ok ? State::Open : State::Silent;
    return ok;
}

bool Audio::isOpen() { return state == State::Open; }

std::string Audio::driver() {
    const char* d = state == State::Open ? SDL_GetCurrentAudioDriver() : nullptr;
    return d ? d : "";
}

void Audio::close() {
    if (state == State::Open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    state = State::Closed;
}

}  // namespace rt
