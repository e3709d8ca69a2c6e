#include "gameplay/flow/ResumeRewardView.h"

#include <string>

#include "gameplay/flow/ViewHelpers.h"
#include "platform/core/GameObject.h"

void ResumeRewardView::Start() {
    // The view starts hidden in the scene, so its button is wired when the view is first shown.
    if (!resume_.Connected()) resume_ = flowview::Forward(resumeBtn, ResumeBtnClickedAction);
}

void ResumeRewardView::OnDestroy() { resume_.Reset(); }

void ResumeRewardView::Show() {
    if (!resume_.Connected()) resume_ = flowview::Forward(resumeBtn, ResumeBtnClickedAction);
    gameObject().SetActive(true);
}

void ResumeRewardView::Hide() { gameObject().SetActive(false); }

void ResumeRewardView::UpdateTimeTxt(int _timeInSec) {
    if (auto* t = timeTxt.get()) t->text = std::to_string(_timeInSec);
}

void ResumeRewardView::UpdateWaitTimeProgressView(float _progress) {
    if (auto* v = baseFloatValueView.get()) v->SetNormalizedValue(_progress);
}
