/*
 * Switches the referenced visual object, not the component's own; while it is unset, IsShown
 * reports false.
 */
#include "services/connectivity/RequireInternetWindow.h"

void RequireInternetWindow::Show() {
    if (auto* v = visual.get()) v->SetActive(true);
}

void RequireInternetWindow::Hide() {
    if (auto* v = visual.get()) v->SetActive(false);
}

bool RequireInternetWindow::IsShown() const {
    auto* v = visual.get();
    return v && v->activeSelf();
}
