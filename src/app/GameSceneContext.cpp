/*
 * Fills the game scene's container. SetupContainers first checks that the scene has set its
 * references, then lets the base class run the binding phases, and last resolves the settings
 * controller. Scene objects go in as instances through the raw pointers of the ObjRef members,
 * while the other services and controllers are bound by type for the container to supply. Where
 * one type has several bindings, a name tells them apart, and the code that asks must use the same
 * name.
 */
#include "app/GameSceneContext.h"

#include "gameplay/steps/LevelStepBackupController.h"

#include "framework/Frame/UpdateManager.h"
#include "framework/Statistics/StatisticSystemController.h"
#include "services/ads/AppLovinAdSystem.h"
#include "services/analytics/TessalAnalytics.h"
#include "services/audio/Vibration.h"
#include "framework/Models/CoinValueModel.h"
#include "gameplay/choose/ChoosePanelController.h"
#include "gameplay/flow/GameLooseController.h"
#include "gameplay/flow/GameWinController.h"
#include "gameplay/flow/LevelContinueTimer.h"
#include "gameplay/flow/ResumeRewardController.h"
#include "gameplay/reporting/StatisticTimeTracker.h"
#include "levels/GameEndCounter.h"
#include "levels/LevelModel.h"
#include "levels/LevelStarCounterAdapter.h"
#include "levels/LevelPrefabLoader.h"
#include "levels/LevelStartCounter.h"
#include "levels/SGLevelPrefabLoader.h"
#include "meta/finds/LuckyFindController.h"
#include "meta/menu/LevelErrorController.h"
#include "meta/menu/MenuController.h"
#include "meta/offers/CoinRewardOfferController.h"
#include "meta/gifts/GiftController.h"
#include "meta/gifts/GiftRewardGiverController.h"
#include "meta/shop/BaseShopWindowController.h"
#include "meta/shop/ShopWindowController.h"
#include "meta/settings/SettingPanelController.h"
#include "meta/settings/SwitchMusicModel.h"
#include "meta/settings/SwitchSoundModel.h"
#include "meta/settings/SwitchVibroModel.h"
#include "meta/settings/SwitcherController.h"

// The order matters: the Bind methods read the scene references, so these are checked first, and
// SettingPanelController can be resolved only after BindControllers has bound it.
void GameSceneContext::SetupContainers() {
    RequireSceneReferences();
    BaseMainContext::SetupContainers();
    // Nothing else asks for it before the menu's settings button does, which would be too late
    // for a muted channel.
    Container().Resolve<SettingPanelController>();
}

void GameSceneContext::RequireSceneReferences() const {
    // Every reference of the root supplies a binding that some part of the game asks for: one
    // the scene leaves unset is a wiring fault, told here rather than by whoever asks first.
    std::string unset;
    // The check goes by the rows of Describe, not by the members themselves, so a reference
    // without a row there is never reported. All gaps are gathered before the throw, so one run
    // names them all.
    for (const auto& field : engine::FieldsOf<GameSceneContext>().list()) {
        // Passed over are fields with no target accessor, list fields, and references that already
        // hold an object. The const_cast is there because the accessor takes a non-const object;
        // this method changes nothing through it.
        if (!field.target || field.list || field.target(const_cast<GameSceneContext*>(this), 0)) continue;
        // The separator goes before every entry but the first. With menuView and giftView unset
        // the text reads "GameSceneContext.menuView (MenuView), GameSceneContext.giftView
        // (GiftView)".
        unset += (unset.empty() ? "" : ", ") + ("GameSceneContext." + field.name) + " (" + field.refType + ")";
    }
    if (!unset.empty()) throw di::ResolveError("the game scene does not set " + unset);
}

namespace {

// The delayed win and loss actions reach the flows through these interfaces: the same component
// as the flow's own binding, not a second one.
template <class Interface, class Impl>
void BindAs(di::Container& container) {
    // The factory resolves Impl's own binding and wraps its address in a shared_ptr whose deleter
    // does nothing, so dropping the interface's pointer never destroys a component it does not
    // own. Impl therefore needs a binding of its own, and the wrapped pointer is good only as long
    // as that component lives.
    container.BindShared<Interface, Impl>({}, [](di::Container& c) {
        return std::shared_ptr<Impl>(&c.Resolve<Impl>(), [](Impl*) {});
    });
}

}  // namespace

void GameSceneContext::BindView() {
    Container().BindInstance<GameLooseView>(gameLooseView.get());
    Container().BindInstance<SettingPanelView>(settingPanelView.get());
    Container().BindInstance<ChoosePanelView>(choosePanelView.get());
    Container().BindInstance<GiftView>(giftView.get());
    Container().BindInstance<GiftRewardGiverView>(giftRewardGiverView.get());
    Container().BindInstance<MenuView>(menuView.get());
    Container().BindInstance<LevelMapView>(levelMapView.get());
    Container().BindInstance<ShopWindowView>(shopWindowView.get());
    // Both shop windows are ShopWindowView, so this one is bound under a name and the ordinary
    // shop keeps the unnamed binding.
    Container().BindInstance<ShopWindowView>(baseShopWindowView.get(), BaseShopWindowController::kViewName);
    // Inside this class the plain name means the member LuckyFindView, which hides the type; the
    // leading :: reaches the type.
    Container().BindInstance<::LuckyFindView>(LuckyFindView.get());
    Container().BindInstance<LevelErrorView>(levelErrorView.get());
    Container().BindInstance<GiftPrizeGiverFactory>(giftPrizeGiverFactory.get());
    Container().BindInstance<CoinRewardOfferView>(coinRewardOfferView.get());
    Container().BindInstance<ResumeRewardView>(resumeRewardView.get());
}

void GameSceneContext::BindManagers() {
    // Sound effects take the unnamed IAudioSystem and music the one named "music".
    // GameSceneStarter::InjectFields asks for them in just this way, so a changed name here has to
    // change there too.
    Container().BindInstance<IAudioSystem>(soundAudioSystem.get());
    Container().BindInstance<IAudioSystem>(musicAudioSystem.get(), "music");
    Container().BindShared<Framework::Interfaces::IVibrationSystem, TapticVibrationSystem>();
    Container().BindNewComponent<TessalAnalytics>();
    Container().BindNewComponent<Framework::LevelPrefabLoader>();
    Container().BindNewComponent<Framework::SGLevelPrefabLoader>();
    Container().BindNewComponent<GameEndCounter>();
    Container().BindInstance<GameLevelController>(gameLevelController.get());
    Container().BindNewComponent<Framework::Managers::UpdateManager>();
    Container().BindNewComponent<Framework::Managers::Statistics::StatisticSystemController>();
    Container().BindInstance<UserGroupSystem>(userGroupSystem.get());
    Container().BindNewComponent<StatisticTimeTracker>();
    // Bound under the base type, which is what GameSceneStarter injects; the concrete ad system is
    // named only on this line.
    Container().BindNewComponent<Framework::Managers::Ads::BaseAdSystem, AppLovinAdSystem>();
}

void GameSceneContext::BindModels() {
    // The empty braces leave the binding unnamed and without a factory of its own; Init is handed
    // over as the step that sets up the model. WebProbe::Read looks for this same type in the
    // scene's container when it reports the coins.
    Container().BindShared<CoinValueModel>({}, {}, &CoinValueModel::Init);
    Container().BindShared<LevelModel>({}, {}, &LevelModel::Init);
    // The three switches share the SwitchModel type, so the name alone decides which setting a
    // caller gets.
    Container().BindShared<SwitchModel, SwitchVibroModel>("vibroSwitcherModel");
    Container().BindShared<SwitchModel, SwitchMusicModel>("musicSwitcherModel");
    Container().BindShared<SwitchModel, SwitchSoundModel>("soundSwitcherModel");
    // The star total and the star views take any star source; the scene's is the level's counter.
    Container().BindShared<IStarCounter, LevelStarCounterAdapter>({}, [this](di::Container&) {
        // The adapter is built over the scene's starCounter, read when the factory runs. The
        // lambda captures this, so the context must still be alive at that time.
        return std::make_shared<LevelStarCounterAdapter>(starCounter.get());
    });
    // The map's episodes open by the stars the player holds.
    Container().BindInstance<TotalStarsCounter>(totalStarsCounter.get());
}

void GameSceneContext::BindControllers() {
    Container().BindShared<SoundSwitcherController>();
    Container().BindShared<MusicSwitcherController>();
    Container().BindShared<VibroSwitcherController>();
    // SetupContainers resolves this controller as soon as the phases are done, so its Init and
    // whatever it depends on must work that early, before any menu is opened.
    Container().BindShared<SettingPanelController>({}, {}, &SettingPanelController::Init);
    Container().BindNewComponent<ChoosePanelController>();
    Container().BindInstance<CostumizationDBController>(costumizationDBController.get());
    Container().BindInstance<CostumizationSystemController>(costumizationSystemController.get());
    // The level actions reach the same controller through the interface they were written for.
    Container().BindInstance<ICostumizationSystemController>(costumizationSystemController.get());
    Container().BindNewComponent<ShopWindowController>();
    Container().BindNewComponent<BaseShopWindowController>();
    Container().BindInstance<GamePanelView>(gamePanelView.get());
    Container().BindNewComponent<MenuController>();
    Container().BindNewComponent<LevelErrorController>();
    Container().BindInstance<GameWinView>(gameWinView.get());
    Container().BindNewComponent<GameWinController>();
    // This relies on the GameWinController binding just above. Binding the interface with
    // BindNewComponent instead would give the delayed win actions a second controller with its own
    // state.
    BindAs<IGameWinController, GameWinController>(Container());
    Container().BindInstance<LevelStarter>(levelStarter.get());
    Container().BindNewComponent<LevelStartCounter>();
    Container().BindNewComponent<ResumeRewardController>();
    Container().BindNewComponent<LevelStepBackupController>();
    Container().BindNewComponent<LevelContinueTimer>();
    Container().BindInstance<LevelStepUIController>(levelStepUIController.get());
    Container().BindNewComponent<GameLooseController>();
    // Pairs with the GameLooseController binding above in the same way as the win flow.
    BindAs<IGameLooseController, GameLooseController>(Container());
    Container().BindNewComponent<GiftRewardGiverController>();
    Container().BindNewComponent<CoinRewardOfferController>();
    Container().BindNewComponent<GiftController>();
    Container().BindNewComponent<LuckyFindController>();
}
