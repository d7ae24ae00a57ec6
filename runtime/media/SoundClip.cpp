/*
 * Decodes sound effects into SDL_mixer chunks and plays them on mixer channels that all clips
 * share. A clip gets its samples when created or, if it kept the file's bytes, when decoded()
 * first needs them. play() then claims an idle channel, sets its volume and gain, starts the chunk
 * or a view into it, and returns a handle stamped with a serial. The per-channel tables at the top
 * tie those handles and the audio-thread gain to the channels.
 */
#include "runtime/media/SoundClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/media/Audio.h"

namespace rt {
namespace {

constexpr int FRAME_BYTES = Audio::CHANNELS * 2;

// Per channel: the gain above full volume (read on the audio thread) and the serial of its latest play.
std::array<std::atomic<float>, Audio::MAX_CHANNELS> boost;
std::array<uint64_t, Audio::MAX_CHANNELS> serials{};
uint64_t nextSerial = 1;
int allocated = 0;

// SDL_mixer's volume stops at full, so what lies above it is a gain on the samples, with clipping.
void SDLCALL louder(int chan, void* stream, int len, void*) {
    if (chan < 0 || chan >= Audio::MAX_CHANNELS) return;
    float g = boost[size_t(chan)].load(std::memory_order_relaxed);
    auto* s = static_cast<int16_t*>(stream);
    // len counts bytes, hence len / 2 samples. At a gain of 1.5 a sample of 30000 becomes 45000
    // and is held at 32767 instead of wrapping.
    for (int i = 0; i < len / 2; ++i) s[i] = int16_t(std::clamp(std::lround(s[i] * g), -32768L, 32767L));
}

// Finds an idle channel, adding up to 16 more when all are busy and giving -1 once the limit of
// 256 is in use. Passing -1 to Mix_AllocateChannels asks for the count without changing it.
int freeChannel() {
    if (allocated == 0) allocated = Mix_AllocateChannels(-1);
    for (int c = 0; c < allocated; ++c)
        if (!Mix_Playing(c)) return c;
    if (allocated >= Audio::MAX_CHANNELS) return -1;
    allocated = Mix_AllocateChannels(std::min(Audio::MAX_CHANNELS, allocated + 16));
    for (int c = 0; c < allocated; ++c)
        if (!Mix_Playing(c)) return c;
    return -1;
}

}  // namespace

void SoundChannel::stop() {
    if (playing()) Mix_HaltChannel(channel_);
}

bool SoundChannel::playing() const {
    // A channel is reused after its play ends. The serial differs then, so an old handle reads as
    // finished and stop() leaves the newer sound alone.
    return channel_ >= 0 && Audio::isOpen() && serials[size_t(channel_)] == serial_ && Mix_Playing(channel_);
}

std::shared_ptr<SoundClip> SoundClip::fromFile(const std::string& path) {
    if (!Audio::open()) {
        // With no mixer the file is just opened to prove it readable; the clip has no samples and
        // stays silent.
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) {
            traceAll("sound: cannot read", path);
            return nullptr;
        }
        SDL_RWclose(rw);
        auto c = std::shared_ptr<SoundClip>(new SoundClip());
        c->name_ = path;
        return c;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        traceAll("sound: cannot load", path + ":", Mix_GetError());
        return nullptr;
    }
    auto c = std::shared_ptr<SoundClip>(new SoundClip());
    c->chunk_ = chunk;
    c->name_ = path;
    return c;
}

std::shared_ptr<SoundClip> SoundClip::fromMemory(std::string_view bytes, std::string name) {
    if (bytes.empty()) {
        traceAll("sound: empty sound", name);
        return nullptr;
    }
    auto c = std::shared_ptr<SoundClip>(new SoundClip());
    c->name_ = std::move(name);
    if (!Audio::open()) return c;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 has SDL_mixer close rw, also when decoding fails.
    c->chunk_ = Mix_LoadWAV_RW(rw, 1);
    if (!c->chunk_) {
        traceAll("sound: cannot decode", c->name_ + ":", Mix_GetError());
        return nullptr;
    }
    return c;
}

std::shared_ptr<SoundClip> SoundClip::decodedOnFirstPlay(std::string bytes, std::string name) {
    std::string_view b = bytes;
    bool wav = b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE";
    bool ogg = b.substr(0, 4) == "OggS";
    if (!wav && !ogg) {
        traceAll("sound: not a WAV or OGG file:", name);
        return nullptr;
    }
    auto c = std::shared_ptr<SoundClip>(new SoundClip());
    c->name_ = std::move(name);
    c->bytes_ = std::move(bytes);
    return c;
}

bool SoundClip::decoded() const {
    if (chunk_ || bytes_.empty()) return chunk_ != nullptr;
    // Taking the bytes out first means a failed decode is not tried or logged again, and the local
    // string keeps them alive while the decoder reads.
    std::string bytes = std::move(bytes_);
    bytes_.clear();
    if (!Audio::open()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    chunk_ = Mix_LoadWAV_RW(rw, 1);
    if (!chunk_) traceAll("sound: cannot decode", name_ + ":", Mix_GetError(), "(silent)");
    return chunk_ != nullptr;
}

SoundClip::~SoundClip() {
    // Views point into chunk_'s samples, so their channels have to stop before that buffer is
    // freed.
    stopAll();
    if (chunk_) Mix_FreeChunk(chunk_);
}

void SoundClip::stopAll() {
    if (!chunk_ || !Audio::isOpen()) return;
    int n = Mix_AllocateChannels(-1);
    for (int c = 0; c < n; ++c) {
        Mix_Chunk* playing = Mix_GetChunk(c);
        if (!playing || !Mix_Playing(c)) continue;
        if (playing == chunk_) {
            Mix_HaltChannel(c);
            continue;
        }
        for (auto& [offset, view] : views_)
            if (playing == view.get()) Mix_HaltChannel(c);
    }
}

double SoundClip::lengthMs() const {
    return decoded() ? chunk_->alen / double(FRAME_BYTES) * 1000.0 / Audio::FREQUENCY : 0.0;
}

SoundChannel SoundClip::play(int startMs, double volume) {
    if (!decoded() || !Audio::isOpen()) return {};
    if (!(volume > 0)) volume = 0;  // NaN and negatives mute
    volume = std::min(volume, MAX_VOLUME);
    Mix_Chunk* what = chunk_;
    if (startMs > 0) {
        // Dividing before multiplying by FRAME_BYTES lands on a whole frame: 500 ms is 22050
        // frames, byte 88200.
        uint64_t offset = uint64_t(startMs) * Audio::FREQUENCY / 1000 * FRAME_BYTES;
        if (offset >= chunk_->alen) return {};
        auto& view = views_[uint32_t(offset)];
        if (!view) {
            view = std::make_unique<Mix_Chunk>();
            // Marks the buffer as borrowed. The view stays in views_ because SDL_mixer plays from
            // this struct by pointer.
            view->allocated = 0;
            view->abuf = chunk_->abuf + offset;
            view->alen = chunk_->alen - Uint32(offset);
            view->volume = MIX_MAX_VOLUME;
        }
        what = view.get();
    }
    int ch = freeChannel();
    if (ch < 0) {
        traceAll("sound: all", Audio::MAX_CHANNELS, "channels busy; dropped", name_);
        return {};
    }
    Mix_UnregisterAllEffects(ch);
    double above = volume > 1.0 ? volume : 1.0;
    boost[size_t(ch)].store(float(above), std::memory_order_relaxed);
    // 0.5 gives 64 of 128; 1.3 gives the full 128 here and leaves the rest to the 1.3 gain.
    Mix_Volume(ch, int(std::lround(std::min(volume, 1.0) * MIX_MAX_VOLUME)));
    // Effects are dropped when a play ends, so the gain is registered for each play that needs it,
    // before the play starts so that its first samples are louder too.
    if (above > 1.0) Mix_RegisterEffect(ch, louder, nullptr, nullptr);
    if (Mix_PlayChannel(ch, what, 0) < 0) {
        traceAll("sound: cannot play", name_ + ":", Mix_GetError());
        Mix_UnregisterAllEffects(ch);
        return {};
    }
    serials[size_t(ch)] = nextSerial;
    return SoundChannel(ch, nextSerial++);
}

}  // namespace rt
