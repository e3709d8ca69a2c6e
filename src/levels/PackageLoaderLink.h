// The content package as the game sees it, over the package's loader component in the scene.
// Without a loader nothing can be fetched: every request answers "no connection".
#pragma once

#include "levels/ContentPackage.h"
#include "platform/core/ObjRef.h"

class PackageLoaderLink : public ContentPackage {
public:
    explicit PackageLoaderLink(engine::ObjRef<engine::content::PackageLoader> loader) : loader_(loader) {}

    void RequestUpdateInfo(std::function<void(Info)> done) override;
    void UpdateContent() override;
    void Load() override;
    std::string InstalledVersion() const override;
    engine::Event<>& OnWorkEnd() override;
    engine::Event<const engine::content::PackageError&>& OnError() override;

private:
    engine::ObjRef<engine::content::PackageLoader> loader_;
    // Stand in for the loader's own events while there is no loader.
    engine::Event<> noWorkEnd_;
    engine::Event<const engine::content::PackageError&> noError_;
};
