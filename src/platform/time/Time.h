// Frame time: scaled and unscaled deltas, the time scale, the delta clamp and the fixed step.
#pragma once

namespace engine {

class Time {
public:
    Time();
    ~Time();
    Time(const Time&) = delete;
    Time& operator=(const Time&) = delete;
    static Time& Current();

    // The game's view, as components read it. Inside a fixed step deltaTime is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static long frameCount();

    // The engine loop's side.
    void BeginFrame(float unscaledSeconds);
    // True while another fixed step is due in this frame; each true enters one step.
    bool NextFixedStep();
    void EndFixedSteps();

private:
    float timeScale_ = 1.0f;
    float maximumDelta_ = 1.0f / 3.0f;
    float fixedDelta_ = 0.02f;
    float delta_ = 0;
    float unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedAccumulator_ = 0;
    bool inFixedStep_ = false;
    long frame_ = 0;
    Time* previous_ = nullptr;
};

}  // namespace engine
