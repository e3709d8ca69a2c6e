/*
 * Passes content calls to the scene's loader, looked up each time, or answers in its place when
 * there is none.
 */
#include "levels/PackageLoaderLink.h"

// Without a loader, done runs before this returns, so the caller must be ready for it.
void PackageLoaderLink::RequestUpdateInfo(std::function<void(Info)> done) {
    if (auto* l = loader_.get()) l->RequestUpdateInfo(std::move(done));
    else done(std::nullopt);
}

void PackageLoaderLink::UpdateContent() {
    if (auto* l = loader_.get()) l->UpdateContent();
}

void PackageLoaderLink::Load() {
    if (auto* l = loader_.get()) l->Load();
}

std::string PackageLoaderLink::InstalledVersion() const {
    auto* l = loader_.get();
    return l ? l->InstalledVersion() : std::string(engine::content::PackageLoader::kEmptyVersion);
}

engine::Event<>& PackageLoaderLink::OnWorkEnd() {
    auto* l = loader_.get();
    return l ? l->OnWorkEnd : noWorkEnd_;
}

engine::Event<const engine::content::PackageError&>& PackageLoaderLink::OnError() {
    auto* l = loader_.get();
    return l ? l->OnError : noError_;
}
