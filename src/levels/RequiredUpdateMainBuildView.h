// The window for content that needs a newer build of the game: closing it quits.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"

class RequiredUpdateMainBuildView : public engine::Behaviour {
public:
    // The scene's close button, connected to Close when the window awakes.
    engine::ObjRef<engine::Button> closeButton;

    void Close();
    void Awake() override;
    void OnDestroy() override { close_.Reset(); }

    static void Describe(engine::Fields<RequiredUpdateMainBuildView>& f) {
        f("closeButton", &RequiredUpdateMainBuildView::closeButton);
    }

private:
    engine::Subscription close_;
};
