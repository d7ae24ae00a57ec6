#pragma once
// A decoded sound effect (WAV or OGG, from a file or from memory, so a library can make one per
// symbol). Every play takes a channel of its own, so copies overlap instead of cutting each other off.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

typedef struct Mix_Chunk Mix_Chunk;

namespace rt {

// One play of a clip. Empty (and never playing) when nothing could be played.
class SoundChannel {
public:
    SoundChannel() = default;
    void stop();
    bool playing() const;
    int index() const { return channel_; }
    explicit operator bool() const { return channel_ >= 0; }

private:
    friend class SoundClip;
    SoundChannel(int channel, uint64_t serial) : channel_(channel), serial_(serial) {}
    int channel_ = -1;
    uint64_t serial_ = 0;
};

class SoundClip {
public:
    // nullptr (and a log line) when the sound cannot be read or decoded.
    static std::shared_ptr<SoundClip> fromFile(const std::string& path);
    static std::shared_ptr<SoundClip> fromMemory(std::string_view bytes, std::string name = "sound");
    // A clip that keeps the file's bytes and decodes them on its first play or lengthMs (a library's
    // sounds, most of which a level never plays, cost their files instead of four times as much in
    // samples). nullptr when the bytes do not start as a WAV or OGG file; a body that then cannot be
    // decoded is logged once and the clip stays silent.
    static std::shared_ptr<SoundClip> decodedOnFirstPlay(std::string bytes, std::string name);
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    // Plays once from startMs at the volume (1 is full; up to 1.5 is louder, the peaks clipped).
    // An offset past the end plays nothing.
    SoundChannel play(int startMs = 0, double volume = 1.0);
    // Stops every play of this clip.
    void stopAll();
    double lengthMs() const;
    const std::string& name() const { return name_; }

    static constexpr double MAX_VOLUME = 1.5;

private:
    SoundClip() = default;
    // Decodes the kept bytes, if any; false when there are no samples to play.
    bool decoded() const;

    mutable Mix_Chunk* chunk_ = nullptr;  // null when playing silently without any driver
    mutable std::string bytes_;           // the file, until it is decoded
    std::string name_;
    // A view of the samples from each start offset played so far; shares the decoded samples.
    std::map<uint32_t, std::unique_ptr<Mix_Chunk>> views_;
};

}  // namespace rt
