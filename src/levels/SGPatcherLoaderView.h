// The package's download progress on a bar; its errors go to the log.
#pragma once

#include "platform/content/ContentPackage.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "platform/time/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class SGPatcherLoaderView : public engine::Behaviour {
public:
    engine::ObjRef<engine::Image> progressBar;
    engine::ObjRef<engine::Text> progressText;
    float mainProgress = 0;
    float deltaProgress = 0;
    // The package whose notifications this view shows; connected when the view starts.
    engine::ObjRef<engine::content::PackageLoader> loader;

    void OnProgressChanged(float progress);
    void OnError(const engine::content::PackageError& error);
    void OnInternalError(const engine::content::PackageError& error);

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<SGPatcherLoaderView>& f) {
        f("progressBar", &SGPatcherLoaderView::progressBar);
        f("progressText", &SGPatcherLoaderView::progressText);
        f("mainProgress", &SGPatcherLoaderView::mainProgress);
        f("deltaProgress", &SGPatcherLoaderView::deltaProgress);
        f("loader", &SGPatcherLoaderView::loader);
    }

private:
    engine::Subscription progress_, error_;
};
