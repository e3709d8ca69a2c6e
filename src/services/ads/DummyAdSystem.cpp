/*
 * Plays the whole ad exchange synchronously: the caller is answered and the listener's callbacks
 * have run before a show method returns, with no network involved.
 */
#include "services/ads/DummyAdSystem.h"

#include "platform/core/Log.h"

void DummyAdSystem::Init() { engine::Log::Debug("DUMMYADS: Инициализация завершена"); }

bool DummyAdSystem::rewardVideoIsLoaded() {
    engine::Log::Debug("DUMMYADS: Проверка на загрузку рекламы результат: true");
    return true;
}

void DummyAdSystem::ShowInterstetial(IsLoadedCallback IsLoaded, std::string) {
    // Disabled ads are refused as in a real system, and no listener callback follows.
    if (!AdIsEnable()) {
        Answer(IsLoaded, false);
        return;
    }
    Answer(IsLoaded, true);
    engine::Log::Debug("DUMMYADS: Показать межстраничку");
    if (auto* listener = interstitialAdListener.get()) {
        listener->OnInterstitialShown();
        listener->OnInterstitialClosed();
    }
}

// Always answers true, with no test for disabled ads.
void DummyAdSystem::ShowRewardedVideo(IsLoadedCallback IsLoaded, std::string) {
    Answer(IsLoaded, true);
    engine::Log::Debug("DUMMYADS: Показать видео с наградой");
    if (auto* listener = rewardedVideoAdListener.get()) {
        engine::Log::Debug("DUMMYADS: Показ видео с наградой успешно завершен");
        listener->OnRewardedVideoShown();
        // The same reward as GetRewardParameters gives. It comes before the close, which confirms
        // it with true.
        listener->OnRewardedVideoFinished(1.0, "coins");
        listener->OnRewardedVideoClosed(true);
    }
}

void DummyAdSystem::ShowBanner(std::string) {
    if (AdIsEnable()) engine::Log::Debug("DUMMYADS: Показать баннер");
}

void DummyAdSystem::HideBanner() { engine::Log::Debug("DUMMYADS: Скрыть баннер"); }
