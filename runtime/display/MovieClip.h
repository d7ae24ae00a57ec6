#pragma once
// A sprite with a timeline. While playing it moves one frame per display frame (also when hidden),
// looping at the end; only clips on the stage play. A frame a clip enters by construction or a goto,
// and the frame it shows when it joins the stage, is shown for at least one display frame before
// playback moves on. Frame numbers out of range are
// clamped; an unknown label is logged and changes nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/display/Timeline.h"

namespace rt {

class MovieClip : public Sprite {
public:
    // A clip of one empty frame, playing.
    MovieClip();
    // A clip of the timeline, on frame 1 (its children made, its actions run), playing.
    explicit MovieClip(TimelinePtr timeline);
    static std::shared_ptr<MovieClip> create(TimelinePtr timeline) { return std::make_shared<MovieClip>(std::move(timeline)); }

    // Replaces the timeline (a class bound to a symbol gets its timeline after construction): the old
    // timeline's children leave, and the clip enters frame 1 of the new one.
    void setTimeline(TimelinePtr timeline);

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void nextFrame();
    void prevFrame();

    int currentFrame() const { return frame_; }
    int totalFrames() const { return timeline_ ? timeline_->totalFrames() : 1; }
    // The label of the current frame or the nearest labelled frame before it; empty if none.
    std::string currentLabel() const;
    // The label of the current frame only; empty if it has none.
    std::string currentFrameLabel() const;
    const std::vector<Timeline::Label>& labels() const;
    // The frame of a label, or 0 if there is none.
    int frameOfLabel(const std::string& label) const;

    // Code run whenever the clip enters the frame, after the frame's own actions.
    void addFrameScript(int frame, std::function<void(MovieClip&)> fn);

    // One playback step (the Clips phase of a display frame calls it on playing clips on the stage).
    void advance();

protected:
    void stageChanged() override;

private:
    bool gotoLabel(const std::string& label, bool play);
    void gotoFrame(int frame, bool play);
    void enterFrame(int frame);
    void placeChildren(int frame);
    void runActions(int frame);

    TimelinePtr timeline_;
    int frame_ = 1;
    bool playing_ = true;
    uint64_t enteredAt_ = 0;  // render count when the current frame was entered
    struct Instance {
        DisplayObjectPtr object;
        Timeline::Placement placed;
    };
    std::map<int, Instance> instances_;  // by child index
    std::map<int, std::vector<std::function<void(MovieClip&)>>> scripts_;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace rt
