// Which pose of the walk the hero shows: the frames follow the ground he covers, so a slow
// start of a move steps slowly, and he stands once he has not moved for a moment.
#pragma once

class WalkCycle {
public:
    static constexpr int kWalkFrames = 4;
    static constexpr int kStand = 0;

    struct Settings {
        float stride = 0.18f;   // units of sideways travel from one walk frame to the next
        float settle = 0.12f;   // seconds without moving before he stands
        float fastest = 12.0f;  // units a second; a faster change of place is a jump, not a walk
    };

    // `dx`: the sideways travel of the step that took `dt` seconds. A step of no time (the
    // game paused) changes nothing.
    void Step(float dx, float dt, const Settings& settings);
    // Back to standing at once, as after a jump.
    void Stand();

    // kStand, or the walk frame 1 .. kWalkFrames.
    int frame() const { return frame_; }
    bool walking() const { return frame_ != kStand; }
    // Seconds he has stood since he last walked.
    float standingFor() const { return standing_; }

private:
    float phase_ = 0;  // walk frames covered, from the first
    float still_ = 0;
    float standing_ = 0;
    int frame_ = kStand;
};
