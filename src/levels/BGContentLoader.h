// Brings the downloadable levels up to date in the background, or behind a loading screen when
// the player is already past the built-in levels without them. Until the content package is in
// place every pass meets "no connection" and, being invisible, ends at once without content.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"

class BGContentLoader : public engine::Behaviour {
public:
    static constexpr int kDownloadedSideLvl = 27;

    engine::ObjRef<engine::GameObject> loaderView;
    engine::Event<> LoadEnd;
    int downloadedSideLvl = kDownloadedSideLvl;
    bool invisibleLoad = true;
    bool updateFinishLoading = false;
    bool loadingInProcces = false;

    bool UpdateFinishLoading() const { return updateFinishLoading; }
    bool LoadingInProcces() const { return loadingInProcces; }

    // Begins a check-and-download pass unless one is under way.
    void StartLoading();
    int GetCurrentLevel() const;
    int AnyUpdateWasLoaded() const;

    static void Describe(engine::Fields<BGContentLoader>& f) { f("loaderView", &BGContentLoader::loaderView); }

protected:
    // The package's answer to the update-information request; without a package there is no
    // connection to ask. Ends the pass by calling LoadingWorkEnd, now or later.
    virtual void RequestUpdate();
    void LoadingWorkEnd();
    void DecideVisibility();
};
