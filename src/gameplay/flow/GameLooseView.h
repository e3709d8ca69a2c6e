// The lose screen: a first stage, then a second with the resume-for-coins button, the restart
// button that appears later, and Back. The buttons only raise events.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"

// The resume and restart buttons each have two references: the object, switched to show or hide
// the button, and the Button itself, whose press is forwarded to an event.
class GameLooseView : public engine::Behaviour {
public:
    // The stages exclude each other once Show2Stage has run, since it turns this one off.
    engine::ObjRef<engine::GameObject> visual1Stage;
    engine::ObjRef<engine::GameObject> visual2Stage;
    engine::ObjRef<engine::GameObject> resumeMoneyBtnObject;
    engine::ObjRef<engine::Button> resumeMoneyBtn;
    engine::ObjRef<engine::Button> backBtn;
    engine::ObjRef<engine::GameObject> restartBtnObject;
    engine::ObjRef<engine::Button> restartBtn;

    // These events carry no check of the screen's state; the subscriber must decide whether a
    // press still counts.
    engine::Event<> RestartBtnClickedAction;
    engine::Event<> ResumeMoneyBtnClicked;
    engine::Event<> BackBtnClicked;

    void Show1Stage();
    void Show2Stage();
    void HideAll();
    void ShowResumeMoneyBtn();
    void HideResumeMoneyBtn();
    void ShowRestartBtn();
    void HideRestartBtn();

    void Start() override;
    void OnDestroy() override;

    // Only the scene references are described. Events and subscriptions are made at run time.
    static void Describe(engine::Fields<GameLooseView>& f) {
        f("visual1Stage", &GameLooseView::visual1Stage);
        f("visual2Stage", &GameLooseView::visual2Stage);
        f("resumeMoneyBtnObject", &GameLooseView::resumeMoneyBtnObject);
        f("resumeMoneyBtn", &GameLooseView::resumeMoneyBtn);
        f("backBtn", &GameLooseView::backBtn);
        f("restartBtnObject", &GameLooseView::restartBtnObject);
        f("restartBtn", &GameLooseView::restartBtn);
    }

private:
    // Hold the links from button to event, made in Start and dropped in OnDestroy.
    engine::Subscription restart_, resumeMoney_, back_;
};
