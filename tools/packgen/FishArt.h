#pragma once
// Fish drawn as SVG, facing left (the game flips them), one document per animation frame. A look is
// the kind's colours and features; a pose is where the tail, fins and mouth are in one frame.
#include <cstdint>
#include <string>

namespace pack {

struct FishLook {
    uint32_t body = 0xF28C28, belly = 0xFFE2A8, fin = 0xE0601A, stripe = 0xFFFFFF;
    int stripes = 0;          // upright bands across the body
    double bodyHeight = 1;    // 1 a plain fish; above rounder, below longer and slimmer
    double eyeSize = 1;
    bool fierce = false;      // frowning brows, teeth, red eyes: bosses and hunters
    bool spikes = false;      // a crest of spines along the back
    bool lure = false;        // a glowing bait on a stalk over the head
    bool horn = false;        // a long tusk from the nose
    bool claws = false;       // pincers under the head (crabs, lobsters)
    bool arms = false;        // trailing arms under the body (octopus, squid)
    enum class Extra { None, Bow, Cap } extra = Extra::None;
    enum class Shape { Fish, Crab, Ray } shape = Shape::Fish;  // crabs and rays are drawn as themselves
};

struct FishPose {
    double tail = 0;    // tail swing, degrees
    double fin = 0;     // fin flap, -1..1
    double mouth = 0;   // 0 shut, 1 wide open
    double squash = 1;  // horizontal scale of the whole fish (a turn passes through a thin fish)
    double tilt = 0;    // degrees, nose down positive
    double flash = 0;   // 0..1 of a white flash over the body (being hit)
    double dx = 0, dy = 0;  // offset of the whole fish, in units of its width and height
};

// A w x h document; the drawing keeps inside it for every pose.
std::string fishSvg(const FishLook& look, const FishPose& pose, double w, double h);

// A jellyfish (the level events' drifters): a bell and trailing arms, `pulse` 0..1 of a stroke.
std::string jellyfishSvg(uint32_t colour, double pulse, double w, double h);

}  // namespace pack
