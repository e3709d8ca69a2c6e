// Composition root of the game scene: every service, model, view and controller of the game,
// bound in the fixed phases. Rows join the table as their types are built.
#pragma once

#include "framework/Frame/BaseMainContext.h"
#include "gameplay/choose/ChoosePanelView.h"
#include "gameplay/flow/GameLooseView.h"
#include "gameplay/flow/GameWinView.h"
#include "gameplay/flow/ResumeRewardView.h"
#include "gameplay/reporting/UserGroupSystem.h"
#include "levels/GameLevelController.h"
#include "levels/LevelStarter.h"
#include "levels/StarCounter.h"
#include "levels/TotalStarsCounter.h"
#include "meta/costumes/CostumizationDBController.h"
#include "meta/costumes/CostumizationSystemController.h"
#include "meta/levelmap/LevelMapView.h"
#include "meta/finds/LuckyFindView.h"
#include "meta/menu/GamePanelView.h"
#include "meta/menu/LevelErrorView.h"
#include "meta/menu/MenuView.h"
#include "meta/offers/CoinRewardOfferView.h"
#include "meta/gifts/GiftPrizeGiverFactory.h"
#include "meta/gifts/GiftRewardGiverView.h"
#include "meta/gifts/GiftView.h"
#include "meta/shop/ShopWindowView.h"
#include "meta/settings/SettingPanelView.h"
#include "gameplay/steps/LevelStepUIController.h"
#include "platform/core/ObjRef.h"
#include "platform/scene/Fields.h"
#include "services/audio/AudioChannels.h"

// Holds the scene's object references and turns them into container bindings. A new reference
// takes three edits that belong together: the member, its row in Describe and its line in one of
// the Bind methods. Without the Describe row, RequireSceneReferences cannot see that the reference
// is unset; without the Bind line, nobody can resolve it from the container.
class GameSceneContext : public Framework::BaseMainContext {
public:
    // Composes, then connects the settings switches so the stored settings apply at once.
    void SetupContainers() override;
    // Binds views from the scene references. GamePanelView and GameWinView are not among them:
    // BindControllers binds those beside the controllers.
    void BindView() override;
    // Mixes objects taken from the scene, such as the audio channels and the level controller,
    // with components bound by type alone.
    void BindManagers() override;
    // Besides the coin, level and switch models, this binds the two star sources: the level's
    // counter behind IStarCounter, and the player's total.
    void BindModels() override;
    // Must keep a binding for SettingPanelController, since SetupContainers resolves it right
    // after the phases and would otherwise fail.
    void BindControllers() override;
    // Throws naming each reference field the scene left unset, with the type it should hold.
    void RequireSceneReferences() const;

    // The scene has to set every reference from here down, as each has a row in Describe: a single
    // empty one makes SetupContainers throw before anything is bound.
    engine::ObjRef<GameLevelController> gameLevelController;
    engine::ObjRef<SettingPanelView> settingPanelView;
    engine::ObjRef<MenuView> menuView;
    engine::ObjRef<GiftView> giftView;
    engine::ObjRef<LevelErrorView> levelErrorView;
    engine::ObjRef<GamePanelView> gamePanelView;
    engine::ObjRef<GameWinView> gameWinView;
    engine::ObjRef<GameLooseView> gameLooseView;
    // The member has the same name as its type, so the type is written with a leading :: here and
    // wherever this class's methods use it.
    engine::ObjRef<::LuckyFindView> LuckyFindView;
    engine::ObjRef<ResumeRewardView> resumeRewardView;
    engine::ObjRef<GiftRewardGiverView> giftRewardGiverView;
    engine::ObjRef<GiftPrizeGiverFactory> giftPrizeGiverFactory;
    engine::ObjRef<ChoosePanelView> choosePanelView;
    engine::ObjRef<CoinRewardOfferView> coinRewardOfferView;
    engine::ObjRef<ShopWindowView> shopWindowView;
    // The same type as shopWindowView; it is bound under BaseShopWindowController::kViewName, so
    // an unnamed request never gets this one.
    engine::ObjRef<ShopWindowView> baseShopWindowView;
    engine::ObjRef<LevelStarter> levelStarter;
    engine::ObjRef<LevelMapView> levelMapView;
    engine::ObjRef<UserGroupSystem> userGroupSystem;
    // Bound twice, by its own type and by ICostumizationSystemController, with both bindings
    // pointing at this one object.
    engine::ObjRef<CostumizationSystemController> costumizationSystemController;
    engine::ObjRef<CostumizationDBController> costumizationDBController;
    // Held for the scene's designers; nothing is bound to it.
    engine::ObjRef<LevelStepUIController> levelStepUIController;
    // Not bound by its own type: it reaches the container only inside a LevelStarCounterAdapter,
    // as IStarCounter.
    engine::ObjRef<StarCounter> starCounter;
    engine::ObjRef<TotalStarsCounter> totalStarsCounter;

    // Bound as the unnamed IAudioSystem, so code that asks for audio without a name gets the
    // effects channel.
    engine::ObjRef<SoundAudioSystem> soundAudioSystem;
    // Bound as the IAudioSystem named "music".
    engine::ObjRef<MusicAudioSystem> musicAudioSystem;

    // Pairs each member with its field name. RequireSceneReferences walks these rows and prints
    // the names in its error, so a name should match its member's spelling.
    static void Describe(engine::Fields<GameSceneContext>& f) {
        f("gameLevelController", &GameSceneContext::gameLevelController);
        f("settingPanelView", &GameSceneContext::settingPanelView);
        f("menuView", &GameSceneContext::menuView);
        f("giftView", &GameSceneContext::giftView);
        f("levelErrorView", &GameSceneContext::levelErrorView);
        f("gamePanelView", &GameSceneContext::gamePanelView);
        f("gameWinView", &GameSceneContext::gameWinView);
        f("gameLooseView", &GameSceneContext::gameLooseView);
        f("LuckyFindView", &GameSceneContext::LuckyFindView);
        f("resumeRewardView", &GameSceneContext::resumeRewardView);
        f("giftRewardGiverView", &GameSceneContext::giftRewardGiverView);
        f("giftPrizeGiverFactory", &GameSceneContext::giftPrizeGiverFactory);
        f("choosePanelView", &GameSceneContext::choosePanelView);
        f("coinRewardOfferView", &GameSceneContext::coinRewardOfferView);
        f("shopWindowView", &GameSceneContext::shopWindowView);
        f("baseShopWindowView", &GameSceneContext::baseShopWindowView);
        f("levelStarter", &GameSceneContext::levelStarter);
        f("levelMapView", &GameSceneContext::levelMapView);
        f("userGroupSystem", &GameSceneContext::userGroupSystem);
        f("costumizationSystemController", &GameSceneContext::costumizationSystemController);
        f("costumizationDBController", &GameSceneContext::costumizationDBController);
        f("levelStepUIController", &GameSceneContext::levelStepUIController);
        f("starCounter", &GameSceneContext::starCounter);
        f("totalStarsCounter", &GameSceneContext::totalStarsCounter);
        f("soundAudioSystem", &GameSceneContext::soundAudioSystem);
        f("musicAudioSystem", &GameSceneContext::musicAudioSystem);
    }
};
