// Shows the update-info window when the content server offers a newer version to a player who
// has content installed already: its size and release notes. OK and Cancel close the window;
// the download goes on in the background either way. Each version is offered once a run: the
// retries after a failed download ask again, and the player has been told.
#pragma once

#include <string>

#include "levels/UpdateInfoWindow.h"
#include "platform/content/ContentPackage.h"
#include "platform/core/Event.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class UpdateInfoShower : public engine::Behaviour {
public:
    engine::ObjRef<engine::content::PackageLoader> patcherLoader;
    engine::ObjRef<UpdateInfoWindow> updateInfoWindow;

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<UpdateInfoShower>& f) {
        f("patcherLoader", &UpdateInfoShower::patcherLoader);
        f("updateInfoWindow", &UpdateInfoShower::updateInfoWindow);
    }

private:
    void OnUpdateInfo(const engine::content::UpdateInfo& info);
    void Close();
    engine::Subscription info_, ok_, cancel_;
    std::string shownVersion_;
};
