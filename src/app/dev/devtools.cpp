#include "app/dev/devtools.h"

#include "app/application.h"
#include "backend/connections/backend_config.h"
#include "backend/connections/http_backend_client.h"
#include "devtools/cheat_savegames.h"
#include "devtools/debug_console.h"
#include "devtools/debug_options.h"
#include "devtools/diagnostics/exception_display.h"
#include "devtools/diagnostics/fps_display.h"
#include "devtools/diagnostics/request_counting.h"
#include "devtools/diagnostics/system_info.h"
#include "devtools/diagnostics/testing_tools.h"
#include "devtools/options/ads_options.h"
#include "devtools/options/application_options.h"
#include "devtools/options/asset_bundle_options.h"
#include "devtools/options/avatar_options.h"
#include "devtools/options/collectibles_options.h"
#include "devtools/options/consumables_options.h"
#include "devtools/options/daily_options.h"
#include "devtools/options/event_mine_options.h"
#include "devtools/options/event_season_options.h"
#include "devtools/options/expedition_options.h"
#include "devtools/options/game_options.h"
#include "devtools/options/impossible_island_options.h"
#include "devtools/options/lucky_draw_options.h"
#include "devtools/options/lucky_wheel_options.h"
#include "devtools/options/mainland_options.h"
#include "devtools/options/offer_model_options.h"
#include "devtools/options/offer_panel_options.h"
#include "devtools/options/shop_offer_options.h"
#include "devtools/options/skill_options.h"
#include "devtools/options/social_options.h"
#include "devtools/options/super_manager_options.h"
#include "devtools/options/testing_options.h"
#include "devtools/savegame_cheat_panel.h"
#include "framework/platform/build_info.h"
#include "framework/views/view_bindings.h"
#include "standins/ad_network.h"
#include "standins/backend/bundles.h"
#include "standins/backend/key_forge.h"
#include "standins/backend/standin_backend.h"
#include "standins/coupons.h"
#include "standins/messaging.h"
#include "standins/platform_games.h"
#include "standins/social_network.h"
#include "standins/store.h"

namespace lw {
namespace {

class StandInAdsOptions final : public DebugOptionsAdsContainer {
 public:
  LW_INJECT(StandInAdsOptions(const MediationConfig& mediation, ICheatPlayerPrefs& prefs, StandInAdNetwork& network))
      : DebugOptionsAdsContainer(mediation, prefs) {
    // The base constructor has run by now, so this call must stand between the options it added
    // and the one added below.
    StartCategory("Ads");
    // Capturing the reference parameter binds to the network itself, not to the parameter, so both
    // lambdas stay valid after the constructor returns. They do need the network to outlive this
    // container.
    AddValue<StandInAdMode>(
        "StandInAdMode", [&network] { return network.Mode(); },
        [&network](StandInAdMode mode) { network.SetMode(mode); });
  }
};

// How the stand-in server misbehaves, and which server-script revision a development build asks for.
class StandInAssetBundlesOptions final : public DebugOptionsAssetBundlesContainer {
 public:
  LW_INJECT(StandInAssetBundlesOptions(StandInBundleServer& server)) {
    // The value belongs to the server, and the getter asks for it at each read. A mode that other
    // code sets is therefore shown here too, with no copy to keep in step.
    AddValue<StandInBundleMode>(
        "StandInBundleMode", [&server] { return server.Mode(); },
        [&server](StandInBundleMode mode) { server.SetMode(mode); })
        .Sorted(40);
  }
};

class StandInBackendOptions final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(StandInBackendOptions(StandInBackend& backend)) : AbstractDebugOptionsContainer("Backend") {
    AddValue<StandInBackendMode>(
        "StandInBackendMode", [&backend] { return backend.Mode(); },
        [&backend](StandInBackendMode mode) { backend.SetMode(mode); });
    // Read and set through plain functions rather than through the injected backend, so this
    // option captures nothing and depends on no object's lifetime.
    AddValue<StandInKeyForgeMode>("StandInKeyForgeMode", &KeyForgeMode, &SetKeyForgeMode);
    // As on a full disk: the next writes of the stand-in's state fail.
    AddValue<int>(
        "FailingStateWrites", [&backend] { return backend.FailingStateWrites(); },
        [&backend](int count) { backend.FailStateWrites(count); });
    AddValue<int>("UseCloudScriptVersion", &BackendConfig::CurrentCloudScriptDebugVersion,
                  &BackendConfig::SetCurrentCloudScriptDebugVersion);
  }
};

// How the stand-in store answers, and purchases past the shop's panels.
class StandInStoreOptions final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(StandInStoreOptions(StandInStore& store)) : AbstractDebugOptionsContainer("Store") {
    AddValue<StandInStoreMode>(
        "StandInStoreMode", [&store] { return store.Mode(); },
        [&store](StandInStoreMode mode) { store.SetMode(mode); });
    // An action rather than a value: there is nothing to read back, and each use calls the store
    // once more.
    AddAction("ReleaseDeferredPurchases", [&store] { store.ReleaseDeferredPurchases(); });
    // A command in the form of a value, since it needs a typed argument. The getter has nothing to
    // report and returns an empty string; setting the value starts the purchase, so entering the
    // same id twice asks the store twice.
    AddValue<std::string>(
        "PurchaseStoreId", [] { return std::string(); },
        [&store](const std::string& storeId) { store.PurchaseStoreId(storeId); });
  }
};

// Hands a typed message to the offers, as the messaging service would.
class StandInMessagingOptions final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(StandInMessagingOptions(StandInMessaging& messaging)) : AbstractDebugOptionsContainer("Messaging") {
    // Works like PurchaseStoreId: the getter is a blank, and setting the text is what sends it.
    // The message goes on exactly as typed, without a check at this point.
    AddValue<std::string>(
        "SendInAppMessage", [] { return std::string(); },
        [&messaging](const std::string& message) { messaging.Send(message); });
  }
};

// How the stand-in coupon service answers.
class StandInCouponOptions final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(StandInCouponOptions(StandInCouponService& coupons)) : AbstractDebugOptionsContainer("Coupons") {
    AddValue<StandInCouponMode>(
        "StandInCouponMode", [&coupons] { return coupons.Mode(); },
        [&coupons](StandInCouponMode mode) { coupons.SetMode(mode); });
    // The getter and the setter are two differently named calls, FailingLedgerWrites and
    // FailLedgerWrites. The first reports the count that the service holds now, which need not be
    // the number last entered.
    AddValue<int>(
        "FailingLedgerWrites", [&coupons] { return coupons.FailingLedgerWrites(); },
        [&coupons](int count) { coupons.FailLedgerWrites(count); });
  }
};

// The social network's library, and how the stand-in network answers.
class StandInFacebookOptions final : public DebugOptionsFacebookContainer {
 public:
  LW_INJECT(StandInFacebookOptions(StandInSocialNetwork& network, IPlayerPrefs& prefs))
      : DebugOptionsFacebookContainer(network, prefs) {
    // Added in the derived constructor, so it follows the options that
    // DebugOptionsFacebookContainer adds in its own. The same network object serves both.
    AddValue<StandInSocialMode>(
        "StandInSocialMode", [&network] { return network.Mode(); },
        [&network](StandInSocialMode mode) { network.SetMode(mode); });
  }
};

// The platform's game services of this machine: its sign-in, its player, and how it answers a sign-in.
class StandInSocialServicesOptions final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(StandInSocialServicesOptions(StandInPlatformGames& platform, IPlayerPrefs& prefs))
      : AbstractDebugOptionsContainer("Social Services") {
    // Both callbacks are empty because the menu shows no outcome of its own. Whether the sign-in
    // worked can be read from SocialUserAuthenticated, and a failure is not reported by this
    // action.
    AddAction("Authenticate", [&platform] {
      platform.Authenticate(
          true, [](bool) {}, [](const Failure&) {});
    });
    AddAction("SignOut", [&platform] { platform.Logout(); });
    // Shows the id that applies, not the raw preference: with an empty preference it gives
    // DefaultPlayerId, and with "abc" it gives "abc". Without a setter, the option is for reading
    // only.
    AddValue<std::string>("SocialUserId", [&prefs] {
      const std::string id = prefs.EditorPlatformId.Get();
      return id.empty() ? std::string(StandInPlatformGames::DefaultPlayerId) : id;
    });
    // Asked of the platform at each read, so it follows Authenticate and SignOut without being
    // told of them.
    AddValue<bool>("SocialUserAuthenticated", [&platform] { return platform.IsAuthenticated(); });
    // The token and any failure are dropped here. The action exists for the request itself and its
    // effect on the platform.
    AddAction("RequestAnotherAuthCode",
              [&platform] { platform.RequestAuthToken([](const std::string&) {}, [](const Failure&) {}); });
    AddValue<StandInPlatformMode>(
        "StandInPlatformMode", [&platform] { return platform.Mode(); },
        [&platform](StandInPlatformMode mode) { platform.SetMode(mode); });
  }
};

// Builds a TContainer with its constructor arguments taken from the project container and hands it
// to the shared DebugOptions under the given name. DebugOptions must be bound by then, which
// BindTools sees to. The returned reference lets the caller chain Sorted and ShownAs.
template <class TContainer>
DebugOption& Register(Container& project, std::string actionName) {
  return project.Resolve<DebugOptions>().Register(std::move(actionName), project.Instantiate<TContainer>());
}

// A feature with options of its own adds its container here.
void RegisterOptionContainers(Container& project) {
  // Only the derived container is registered. It brings the options of DebugOptionsAdsContainer
  // along, so registering the base as well would offer them twice. The same holds for AssetBundle
  // and Facebook.
  Register<StandInAdsOptions>(project, "Ads").Sorted(10);
  Register<DebugOptionsApplicationContainer>(project, "Application").Sorted(20);
  Register<StandInAssetBundlesOptions>(project, "AssetBundle").Sorted(22);
  Register<DebugOptionsAvatarsContainer>(project, "Avatars").Sorted(23);
  Register<StandInBackendOptions>(project, "Backend").Sorted(25);
  Register<DebugOptionsBarrierContainer>(project, "Barrier").Sorted(30);
  // The gaps between the numbers leave room for additions: 32 fits between Barrier at 30 and Cash
  // at 40, and no other entry had to change its number.
  Register<DebugOptionsAbTestContainer>(project, "AbTests").Sorted(32);
  Register<DebugOptionsCashContainer>(project, "Cash").Sorted(40);
  Register<DebugOptionsConsumablesContainer>(project, "Consumables").Sorted(50);
  Register<DebugOptionsCollectiblesContainer>(project, "Collectibles").Sorted(55);
  Register<StandInCouponOptions>(project, "Coupons").Sorted(60);
  Register<DebugOptionsCrashReportingContainer>(project, "CrashReportingLogging").Sorted(75);
  Register<DebugOptionsDailyFeaturesContainer>(project, "DailyFeatures").Sorted(80);
  // EventMine remains the name it is registered under, and ShownAs sets the text apart from it. A
  // change to the shown text thus leaves the registered name alone.
  Register<DebugOptionsEventMineContainer>(project, "EventMine").Sorted(90).ShownAs("Event Mine");
  Register<DebugOptionsEventSeasonsContainer>(project, "EventSeasons").Sorted(95).ShownAs("Event Seasons");
  Register<DebugOptionsExpeditionsContainer>(project, "Expeditions").Sorted(97);
  Register<StandInFacebookOptions>(project, "Facebook").Sorted(100);
  Register<DebugOptionsItemTicketsContainer>(project, "ItemTickets").Sorted(110);
  Register<DebugOptionsLuckyDrawContainer>(project, "LuckyDraw").Sorted(115).ShownAs("Lucky Draw");
  Register<DebugOptionsLuckyWheelContainer>(project, "LuckyWheel").Sorted(116).ShownAs("Lucky Wheel");
  Register<DebugOptionsMainlandContainer>(project, "MainlandMines").Sorted(125).ShownAs("Mainland");
  Register<DebugOptionsImpossibleIslandContainer>(project, "ImpossibleIsland").Sorted(127).ShownAs("Impossible Island");
  Register<DebugOptionsManagerContainer>(project, "Managers").Sorted(130);
  Register<StandInMessagingOptions>(project, "Messaging").Sorted(140);
  Register<DebugOptionsOfferPanelsContainer>(project, "OfferPanels").Sorted(145);
  Register<DebugOptionsPlayWithFriendsContainer>(project, "PlayWithFriends").Sorted(150);
  Register<DebugOptionsProfilerContainer>(project, "Profiler").Sorted(160);
  Register<DebugOptionsShopOffersContainer>(project, "ShopOffers").Sorted(170);
  Register<StandInSocialServicesOptions>(project, "SocialServices").Sorted(171).ShownAs("Social Services");
  Register<DebugOptionsSkillPointsContainer>(project, "Skills").Sorted(172);
  Register<DebugOptionsSuperManagerContainer>(project, "SuperManagers").Sorted(175).ShownAs("Super Managers");
  Register<DebugOptionsOfferModelsContainer>(project, "ShopOfferModels").Sorted(171).ShownAs("Shop Offer Models");
  Register<StandInStoreOptions>(project, "Store").Sorted(180);
  Register<DebugOptionsTestingContainer>(project, "Testing").Sorted(190);
  Register<DebugOptionsDebugTimeContainer>(project, "Time").Sorted(200);
  Register<DebugOptionsIosTechContainer>(project, "IosTechFeedback").Sorted(210).ShownAs("iOS Tech");
  Register<DebugOptionsVersionBlocking>(project, "VersionBlocking").Sorted(250);
  // Registered last but given the lowest number of the list, 1, ahead of Ads with 10.
  Register<MostUsedCheatsContainer>(project, "MostUsed").Sorted(1);
}

// Makes bindings only. CreateTools and Register resolve DebugOptions, so this has to run before
// them.
void BindTools(Container& project) {
  project.BindSingle<DebugOptions>();
  project.BindSingle<DebugConsole>();
  project.BindSingle<DebugTestingToolsService>();
  BindSingletonView<ExceptionDisplayView>(project, "devtools/exception_display", true);
  BindSingletonView<FPSDisplayView>(project, "devtools/fps", true);
  project.BindSingle<ExceptionDisplayController>();
}

// While the preference is on, every call to the server is counted.
void CountBackendRequests(Container& project) {
  // The preference is read inside the handler, at each call, so switching it takes effect with the
  // next call and needs no new subscription. The subscription is tied to the project container,
  // not to a game level, and so carries on across mine switches.
  project.Resolve<HttpBackendClient>().Calls().Subscribe(project, [](const BackendCall& call) {
    if (BackendConfig::CountBackendRequests())
      RequestCountingService::Get().AddPlayerUpdateRequest(call.Function, call.AmountOfPlayerUpdates);
  });
}

// Runs once the bindings of BindTools are in place, since nearly every step here resolves or
// injects from the project container.
void CreateTools(Container& project) {
  RegisterOptionContainers(project);
  CountBackendRequests(project);
  project.Instantiate<SystemInfoService>();
  // Lets a remote command use the same options as the menu. DebugOptions is resolved once, here,
  // and captured by reference, whereas the option is looked up at each command. The value is
  // optional because an action such as SignOut takes none.
  project.Resolve<RemoteControl>().UseOption = [&options = project.Resolve<DebugOptions>()](
                                                   const std::string& category, const std::string& name,
                                                   const std::optional<std::string>& value) {
    return options.Find(category, name).Use(value);
  };
}

// Builds the panel's controller in the level's container. Both views hang under GameRoots::Shared,
// which GameInitializer binds in Phase::Cameras, so this step must stay in a later phase. LazyView
// puts off making them until they are needed.
void CreateSavegamePanel(Container& game) {
  game.Instantiate<SavegameCheatPanelController>(
      LazyView<SavegameCheatPanelView>(game, "devtools/savegame_panel", GameRoots::Shared),
      LazyView<CheatSavegameListView>(game, "devtools/savegame_list", GameRoots::Shared),
      game.Instantiate<CheatSavegames>());
}

}  // namespace

void WireDevtools(Wiring& wiring) {
  // The bind step and the create step share a phase, and the split between them keeps the order:
  // the tools are bound before CreateTools asks for them.
  wiring.Bind(Phase::Project, BindTools);
  wiring.Create(Phase::Project, CreateTools);
  // Persistence is the first phase of a level's build, so the cheats can reach the level's
  // container from the start. The handle is limited to the life of that container, and each new
  // level sets it again.
  wiring.Bind(Phase::Persistence,
              [](Container& game) { CheatContainer::Instance() = Handle<Container>::Until(game, game); });
  wiring.Create(Phase::GeneralViews, CreateSavegamePanel);
  // Needs GameRoots::Mine, bound in Phase::Cameras. As a child of the mine's root the view belongs
  // to this level, so every level makes its own.
  wiring.Create(Phase::Hud,
                [](Container& game) { CreateView<TestingToolsView>(game, "devtools/testing_tools", GameRoots::Mine); });
}

}  // namespace lw
