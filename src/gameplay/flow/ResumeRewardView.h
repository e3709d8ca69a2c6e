// The rewarded-resume button of the lose screen with its countdown: a 0..1 progress view and an
// optional text of the seconds left.
#pragma once

#include "framework/Frame/BaseFloatValueView.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ResumeRewardView : public engine::Behaviour {
public:
    engine::ObjRef<engine::Button> resumeBtn;
    engine::ObjRef<Framework::Views::BaseFloatValueView> baseFloatValueView;
    engine::ObjRef<engine::Text> timeTxt;

    engine::Event<> ResumeBtnClickedAction;

    void Show();
    void Hide();
    void UpdateTimeTxt(int _timeInSec);
    void UpdateWaitTimeProgressView(float _progress);

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<ResumeRewardView>& f) {
        f("resumeBtn", &ResumeRewardView::resumeBtn);
        f("baseFloatValueView", &ResumeRewardView::baseFloatValueView);
        f("timeTxt", &ResumeRewardView::timeTxt);
    }

private:
    engine::Subscription resume_;
};
