// The common base of every action: a timer on scaled frame time and four listener lists, sent
// before the action's own effect so chained actions start first.
#pragma once

#include <array>
#include <vector>

#include "gameplay/actions/ActionListiner.h"
#include "gameplay/actions/ActionType.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class ActionBase : public engine::Behaviour {
public:
    bool loop = false;
    float duration = 0;     // remaining time while the action runs
    float defDuration = 0;  // the designed duration, taken from `duration` when created
    bool isWork = false;
    std::vector<ActionListiner> OnPlayListiners;
    std::vector<ActionListiner> OnStopListiners;
    std::vector<ActionListiner> OnPauseListiners;
    std::vector<ActionListiner> OnResumeListiners;

    void Play();
    void Resume();
    void Pause();
    void Stop();
    void Send(ActionType type);

    // How often one event of one action may nest inside its own listener lists before the chain
    // is taken for a loop without a timer and cut off.
    static constexpr int kMaxChainRepeats = 8;

    void Awake() override;
    void Update() override;

    static void Describe(engine::Fields<ActionBase>& f) {
        f("loop", &ActionBase::loop);
        f("duration", &ActionBase::duration);
        f("OnPlayListiners", &ActionBase::OnPlayListiners);
        f("OnStopListiners", &ActionBase::OnStopListiners);
        f("OnPauseListiners", &ActionBase::OnPauseListiners);
        f("OnResumeListiners", &ActionBase::OnResumeListiners);
    }

protected:
    virtual void PlayAction() = 0;
    virtual void ResumeAction() = 0;
    virtual void PauseAction() = 0;
    virtual void StopAction() = 0;

private:
    void Run(ActionType type);
    std::array<int, 4> nesting_{};
};
