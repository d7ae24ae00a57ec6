#pragma once
// A clip's timeline as plain data, filled by whoever builds clips (the asset loader from its
// manifest, or code). Frames are numbered from 1; frames[0] is frame 1.
//
// Children are listed once in `children` and placed per frame by index. A child placed on
// consecutive frames is one persistent instance: it is made (by its factory) when the clip enters
// a frame that places it and the previous frame did not, kept while frames place it, and removed
// when a frame no longer does. Once code writes the instance's transform, the timeline stops
// moving it, so what code sets survives playback and loops.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class DisplayObject;
class MovieClip;

struct Timeline {
    struct Child {
        std::string name;                                     // the instance name
        std::function<std::shared_ptr<DisplayObject>()> make; // a new instance of the child's symbol
    };
    struct Placement {
        int child = 0;  // index into children
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
        bool visible = true;
        bool operator==(const Placement&) const = default;
    };
    struct Action {
        enum class Kind {
            Stop,               // stop on this frame
            StopAndRemove,      // stop and leave the parent
            MouseOff,           // the clip takes no pointer input (itself and its children)
            ShowChild,          // the named child becomes visible
            HideChild,          // the named child becomes hidden
            ChildGotoAndPlay,   // the named child clip plays from a label (or frame number text)
            Dispatch,           // the clip sends the named event and plays on
            Script,             // code (clips made by code)
        };
        Kind kind = Kind::Stop;
        std::string target;  // child name (Show/Hide/ChildGotoAndPlay) or event type (Dispatch)
        std::string label;   // ChildGotoAndPlay
        bool bubbles = false;  // Dispatch
        std::function<void(MovieClip&)> script;
    };
    struct Frame {
        std::vector<Placement> placements;  // bottom to top
        std::vector<Action> actions;        // run in order when the clip enters the frame
    };
    struct Label {
        std::string name;
        int frame = 1;
    };

    std::vector<Child> children;
    std::vector<Frame> frames;
    std::vector<Label> labels;

    int totalFrames() const { return frames.empty() ? 1 : static_cast<int>(frames.size()); }
};

using TimelinePtr = std::shared_ptr<const Timeline>;

}  // namespace rt
