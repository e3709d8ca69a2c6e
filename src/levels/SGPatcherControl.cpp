/*
 * Runs the content check as a chain of callbacks: Start asks for update info, and the answer leads
 * to an update or to loading. An empty answer starts the connection watch instead, whose event
 * begins the next check.
 */
#include "levels/SGPatcherControl.h"

#include "levels/PackageLoaderLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

int SGPatcherControl::GetCurrentLevel() const { return engine::PlayerPrefs::GetInt("currentLevel", 1); }

void SGPatcherControl::Awake() { loader = gameObject().GetComponent<engine::content::PackageLoader>(); }

// Built on first use from loader, so Awake has to run before the first call.
ContentPackage& SGPatcherControl::Package() {
    if (!link_) link_ = std::make_unique<PackageLoaderLink>(loader);
    return *link_;
}

void SGPatcherControl::Start() { Check(); }

void SGPatcherControl::OnDestroy() { online_.Reset(); }

void SGPatcherControl::Check() {
    engine::ObjRef<SGPatcherControl> self(this);
    // Numbers the request so that only the newest answer counts: with checks 1 and 2 both pending,
    // check_ is 2 and the answer to 1 is dropped.
    unsigned check = ++check_;
    Package().RequestUpdateInfo([self, check](ContentPackage::Info info) {
        if (auto* c = self.get(); c && c->check_ == check) c->OnUpdateInfo(info);
    });
}

void SGPatcherControl::OnUpdateInfo(const ContentPackage::Info& info) {
    if (!info) {
        engine::Log::Debug("Соединение потеряно");
        auto* watch = requireInternetWindow.get();
        if (!watch) return;
        watch->StartListiner();
        // Replacing the handler keeps one at a time: one restored connection, one new check.
        online_ = watch->OnlineAction.Subscribe([this] {
            online_.Reset();
            if (auto* w = requireInternetWindow.get()) w->StopListiner();
            engine::Log::Debug("Соединение восстановлено");
            Check();
        });
        return;
    }
    if (info->status == engine::content::UpdateStatus::Update) Package().UpdateContent();
    else Package().Load();
}
