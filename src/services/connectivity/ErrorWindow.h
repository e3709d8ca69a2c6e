// A window with an error text whose one button closes the application.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ErrorWindow : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> errorText;
    engine::ObjRef<engine::Button> closeButton;

    void Show(const std::string& errorMessage);

    // Connected when the window is first loaded, so the button works whether or not the window
    // starts hidden.
    void Awake() override;
    void OnDestroy() override { close_.Reset(); }

    static void Describe(engine::Fields<ErrorWindow>& f) {
        f("errorText", &ErrorWindow::errorText);
        f("closeButton", &ErrorWindow::closeButton);
    }

private:
    engine::Subscription close_;
};
