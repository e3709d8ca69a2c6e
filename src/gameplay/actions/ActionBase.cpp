/*
 * Runs every action's state changes: commands and timer expiry both go through Run, which sets the
 * state, sends the matching listener list and then calls the subclass's hook. Listeners run their
 * targets inside the same call, so a whole chain unfolds on the stack. A depth counter and a cut
 * flag shared by all actions end a chain that keeps returning to itself.
 */
#include "gameplay/actions/ActionBase.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace {

// A cut-off chain stays cut until its outermost delivery has returned; otherwise every level of
// a branching loop would start the loop again from its next entry.
int chainDepth = 0;
bool chainCut = false;

// Held by each Run in progress, whichever action it belongs to; the outermost one to leave lifts
// the cut.
struct ChainScope {
    ChainScope() { ++chainDepth; }
    ~ChainScope() {
        if (--chainDepth == 0) chainCut = false;
    }
};

}  // namespace

const char* ActionTypeName(ActionType type) {
    switch (type) {
        case ActionType::PLAY: return "PLAY";
        case ActionType::RESUME: return "RESUME";
        case ActionType::PAUSE: return "PAUSE";
        case ActionType::STOP: return "STOP";
    }
    return "UNKNOWN";
}

void ActionListiner::Describe(engine::Fields<ActionListiner>& f) {
    f("listiner", &ActionListiner::listiner);
    f("actionType", &ActionListiner::actionType);
}

void ActionListiner::SendEvent() const {
    if (ActionBase* target = listiner.get()) target->Send(actionType);
}

void SendListiners(const std::vector<ActionListiner>& list) {
    for (const ActionListiner& entry : list) {
        // Tested before each entry, because the previous delivery may have cut the chain.
        if (chainCut) return;
        if (!entry.Empty()) entry.SendEvent();
    }
}

// PLAY and STOP reset the timer to this value, so it must be taken before any countdown changes
// `duration`.
void ActionBase::Awake() { defDuration = duration; }

void ActionBase::Play() { Run(ActionType::PLAY); }
void ActionBase::Resume() { Run(ActionType::RESUME); }
void ActionBase::Pause() { Run(ActionType::PAUSE); }
void ActionBase::Stop() { Run(ActionType::STOP); }
void ActionBase::Send(ActionType type) { Run(type); }

void ActionBase::Run(ActionType type) {
    if (chainCut) return;
    int& nesting = nesting_[static_cast<int>(type)];
    // Counted per action and per command: eight nested PLAYs of one action run and the ninth is
    // cut, while a STOP among them has its own count.
    if (nesting >= kMaxChainRepeats) {
        engine::Log::Error("ACTION LOOP " + std::string(ActionTypeName(type)) + " of " + name() +
                           ": its listener lists lead back to it without a timer; chain stopped");
        chainCut = true;
        return;
    }
    ChainScope scope;
    ++nesting;
    struct Leave {
        int& n;
        ~Leave() { --n; }
    } leave{nesting};

    switch (type) {
        case ActionType::PLAY:
            // State is set before the listeners run, so a listener that commands this action again
            // has the last word on it; PlayAction still follows, even after a cut.
            isWork = true;
            duration = defDuration;
            SendListiners(OnPlayListiners);
            PlayAction();
            break;
        case ActionType::RESUME:
            // Unlike PLAY, this leaves `duration` alone, so the countdown goes on from where it
            // was paused.
            isWork = true;
            SendListiners(OnResumeListiners);
            ResumeAction();
            break;
        case ActionType::PAUSE:
            isWork = false;
            SendListiners(OnPauseListiners);
            PauseAction();
            break;
        case ActionType::STOP:
            isWork = false;
            duration = defDuration;
            SendListiners(OnStopListiners);
            StopAction();
            break;
    }
}

void ActionBase::Update() {
    if (!isWork) return;
    duration -= engine::Time::deltaTime();
    if (duration > 0) return;
    // A looping action goes straight to PLAY, so its timer never sends the stop listeners or calls
    // StopAction.
    Run(loop ? ActionType::PLAY : ActionType::STOP);
}
