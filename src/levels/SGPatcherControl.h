// The foreground content check: asks the package for an update when it starts and lets it update
// or activate the content; without a connection it waits for the connection watch and asks again.
#pragma once

#include <memory>

#include "levels/ContentPackage.h"
#include "levels/RequiredUpdateMainBuildView.h"
#include "levels/UpdateInfoWindow.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "services/connectivity/RequireInternetWindowController.h"

class SGPatcherControl : public engine::Behaviour {
public:
    // Found on the same object when it awakes.
    engine::ObjRef<engine::content::PackageLoader> loader;
    // Held for the scene's own wiring; the check does not open them.
    engine::ObjRef<UpdateInfoWindow> updateInfoWindow;
    engine::ObjRef<RequiredUpdateMainBuildView> requiredUpdateMainBuildWindow;
    engine::ObjRef<RequireInternetWindowController> requireInternetWindow;

    int GetCurrentLevel() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<SGPatcherControl>& f) {
        f("updateInfoWindow", &SGPatcherControl::updateInfoWindow);
        f("requiredUpdateMainBuildWindow", &SGPatcherControl::requiredUpdateMainBuildWindow);
        f("requireInternetWindow", &SGPatcherControl::requireInternetWindow);
    }

protected:
    virtual ContentPackage& Package();
    void Check();

private:
    void OnUpdateInfo(const ContentPackage::Info& info);

    std::unique_ptr<ContentPackage> link_;
    engine::Subscription online_;
    unsigned check_ = 0;
};
