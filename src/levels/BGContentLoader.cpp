#include "levels/BGContentLoader.h"

#include "levels/InstalledContent.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
std::string InstalledVersion() {
    return Framework::InstalledContent::HasCurrent() ? Framework::InstalledContent::Current().InstalledVersion()
                                                     : std::string(Framework::InstalledContent::kEmptyVersion);
}
}  // namespace

int BGContentLoader::GetCurrentLevel() const { return engine::PlayerPrefs::GetInt("currentLevel", 1); }

int BGContentLoader::AnyUpdateWasLoaded() const { return engine::PlayerPrefs::GetInt("updateWasLoaded", 0); }

void BGContentLoader::StartLoading() {
    if (loadingInProcces) return;
    loadingInProcces = true;
    RequestUpdate();
}

void BGContentLoader::DecideVisibility() {
    engine::Log::Debug("VERSION " + InstalledVersion());
    if (InstalledVersion() == Framework::InstalledContent::kEmptyVersion && GetCurrentLevel() > downloadedSideLvl) {
        invisibleLoad = false;
        engine::Log::Debug("Видимая загрузка");
    } else {
        invisibleLoad = true;
        engine::Log::Debug("Невидимая загрузка");
    }
    if (AnyUpdateWasLoaded() == 1) {
        invisibleLoad = true;
        engine::Log::Debug("Невидимая загрузка");
    }
}

void BGContentLoader::RequestUpdate() {
    DecideVisibility();
    engine::Log::Debug("Соединение потеряно");
    // A visible pass would wait here for the connection to come back; the invisible one ends.
    // Without a package nothing could ever be fetched, so the visible case ends too rather than
    // leave a level above the built-in ones waiting for ever.
    invisibleLoad = true;
    LoadingWorkEnd();
}

void BGContentLoader::LoadingWorkEnd() {
    loadingInProcces = false;
    if (!invisibleLoad)
        if (auto* view = loaderView.get()) view->SetActive(false);
    updateFinishLoading = true;
    engine::PlayerPrefs::SetInt("updateWasLoaded", 1);
    engine::Log::Debug("VERSION " + InstalledVersion());
    LoadEnd.Invoke();
}
