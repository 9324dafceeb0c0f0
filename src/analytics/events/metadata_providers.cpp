/*
 * Gathers what the data platform attaches to its events: ids, device, attribution, feature test,
 * installation, progress and performance. Each provider answers for one part when asked, and keeps
 * back just what is fixed or worth not making twice. InstallDataPlatform binds them and builds the
 * SDK over their interfaces. Without a savegame the client part has an empty savegame id, the
 * installation part gives nullopt and the progress part null. The installation answers also write
 * into the savegame that they read.
 */
#include "analytics/events/metadata_providers.h"

#include <sys/utsname.h>
#include <array>
#include <cmath>

#include "analytics/data_platform/data_platform_sdk.h"
#include "analytics/events/outside_services.h"
#include "analytics/events/performance.h"
#include "backend/connections/connectivity.h"
#include "currency/super_cash.h"
#include "domain/mine_identifier.h"
#include "engine/scene/stage.h"
#include "framework/contexts/config_binding.h"
#include "framework/events/dispatcher.h"
#include "framework/platform/application_services.h"
#include "framework/platform/build_info.h"
#include "localization/localization_store.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_progress.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/model/selected_savegame_service.h"
#include "utility/preferences/player_prefs.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {
namespace {

// Joins the ids kept in the preferences with the savegame's id and the app's version. signIn_ may
// be null, which AccountOn takes as nobody being signed in.
class ClientMetadata final : public Implements<IClientMetadata> {
 public:
  LW_INJECT(ClientMetadata(IPlayerPrefs& prefs, IPlatformSignInStatus* signIn, ISavegameProvider& savegames,
                           const CurrentVersion& version))
      : prefs_(prefs), signIn_(signIn), savegames_(savegames), version_(version) {}

  ClientInfo Client() const override {
    // Held as a shared_ptr for the whole call, so the savegame cannot go away between the null
    // test and the reading of its Id.
    const std::shared_ptr<Savegame> savegame = savegames_.Savegame().Value();
    const StoredIds& stored = stored_.Get();
    return {.PlayFabId = stored.PlayFabId,
            .SavegameId = savegame ? savegame->Id : "",
            .GooglePlayId = AccountOn(PlatformKind::Android, stored.GooglePlayId),
            .AppleGameCenterId = AccountOn(PlatformKind::Ios, stored.AppleGameCenterId),
            .FacebookId = stored.FacebookId,
            .AppId = version_.BundleIdentifier,
            .AppBuildNumber = version_.Version,
            .MobileAdvertiserId = Platform::Get().IsMobile() ? stored.AdvertisingId : "Editor Advertiser Id"};
  }

 private:
  // Every event carries them.
  struct StoredIds {
    std::string PlayFabId;
    std::string GooglePlayId;
    std::string AppleGameCenterId;
    std::string FacebookId;
    std::string AdvertisingId;
  };

  StoredIds ReadStoredIds() const {
    return {.PlayFabId = prefs_.LastBackendId.Get(),
            .GooglePlayId = prefs_.GooglePlayId.Get(),
            .AppleGameCenterId = prefs_.AppleGameCenterId.Get(),
            .FacebookId = prefs_.FacebookUserId.Get(),
            .AdvertisingId = prefs_.AdvertisingId.Get()};
  }

  // Gives nullopt on another platform or where nobody is signed in. A sign-in without a stored id
  // gives "Anonymous": on Android with an empty id, GooglePlayId is "Anonymous" and
  // AppleGameCenterId is nullopt.
  std::optional<std::string> AccountOn(PlatformKind platform, const std::string& id) const {
    if (Platform::Get().Kind != platform || !signIn_ || !signIn_->IsSignedIn()) return std::nullopt;
    return id.empty() ? "Anonymous" : id;
  }

  IPlayerPrefs& prefs_;
  IPlatformSignInStatus* signIn_;
  ISavegameProvider& savegames_;
  const CurrentVersion& version_;
  // The lambda reads prefs_ through this, so prefs_ has to stay declared above it.
  KeptFromPreferences<StoredIds> stored_{[this] { return ReadStoredIds(); }};
};

// The constructor reads what stays the same during a run into fixed_. Device() copies that and
// adds the resolution, language and connection as they are at the call.
class DeviceMetadata final : public Implements<IDeviceMetadata> {
 public:
  LW_INJECT(DeviceMetadata(IDeviceIdProvider& device, IConnectionProvider& connection, const CurrentVersion& version))
      : connection_(connection) {
    // Zeroed first, so each field is a terminated string even if uname fills nothing in.
    utsname system{};
    uname(&system);
    const PlatformKind platform = Platform::Get().Kind;
    // The shift by 20 divides by 1,048,576, so 4,294,967,296 becomes 4096.
    fixed_ = {.BundleIdentifier = version.BundleIdentifier,
              .OperatingSystem = platform == PlatformKind::Ios ? "iOS" : EnumName(platform),
              .OperatingSystemVersion = std::string(system.sysname) + ' ' + system.release,
              .RamSizeMb = SystemMemory() >> 20,
              .DeviceId = device.AnalyticsDeviceId(),
              .DeviceModel = system.machine};
  }

  // There is no carrier network here, so any connection is a local one.
  DeviceInfo Device() const override {
    DeviceInfo device = fixed_;
    device.Resolution = Resolution();
    device.DeviceLanguage = LocalizationStore::Get().CurrentLanguage().LanguageCode;
    device.OnWifi = connection_.IsConnected().Value();
    return device;
  }

 private:
  // The text is made again only for another size: every event carries it.
  const std::string& Resolution() const {
    const Screen& screen = Stage::Get().GetScreen();
    const Vec2 pixels = screen.Size() * screen.PixelsPerUnit();
    const std::array size{std::lround(pixels.X), std::lround(pixels.Y)};
    // The empty test is for the first call: resolutionSize_ starts as 0 by 0, so a screen of that
    // size would otherwise match and return an empty text. A size of 390 by 844 at 3 pixels per
    // unit gives "1170x2532".
    if (size != resolutionSize_ || resolution_.empty()) {
      resolution_ = Format("{0}x{1}", size[0], size[1]);
      resolutionSize_ = size;
    }
    return resolution_;
  }

  IConnectionProvider& connection_;
  DeviceInfo fixed_;
  mutable std::array<long, 2> resolutionSize_{};
  mutable std::string resolution_;
};

// organic_ has three states: nullopt until conversion data has been read, then true or false. The
// subscription uses this object and the logger, so both must last as long as it does.
class AttributionMetadata final : public Implements<IAttributionMetadata> {
 public:
  LW_INJECT(AttributionMetadata(IAttributionSdk& sdk, ILogger& logger, IDisposer& disposer)) : sdk_(sdk) {
    sdk.Callbacks().OnConversionDataSuccess.Subscribe(disposer, [this, &logger](const std::string& text) {
      try {
        // If the parsing throws, nothing is assigned and an earlier answer stays. The JsonError is
        // stopped here, so it does not reach whoever raised the callback.
        organic_ = IsOrganicInstall(text);
      } catch (const JsonError& error) {
        logger.Error(error, "The conversion data could not be read");
      }
    });
  }

  AttributionInfo Attribution() const override { return {organic_, sdk_.Id()}; }

 private:
  IAttributionSdk& sdk_;
  std::optional<bool> organic_;
};

// Both interfaces share one test_: the updater writes what the metadata reads. A second test
// followed at the same time would overwrite the first.
class AbTestMetadataService final : public Implements<IAbTestMetadataService, IAbTestMetadataServiceUpdater> {
 public:
  void FollowActiveAbTest(IDisposer& owner, const Observable<std::optional<AbTestDataSavegame>>& test) override {
    test.Subscribe(owner, [this](const std::optional<AbTestDataSavegame>& active) { test_ = active; });
    // The end of the subscription alone would leave the last value in test_, and later events
    // would still carry that test.
    owner.OnDisposal([this] { test_.reset(); });
  }

  Json CurrentAbTestMetadata() const override {
    // No active test gives null, not an object with empty fields.
    if (!test_) return nullptr;
    const auto iso = [](SerializableTimestamp stored) { return ToJson(IsoTime{stored.Time}); };
    return Json::Object({{"Name", test_->Name},
                         {"Group", test_->Group},
                         {"StartDate", iso(test_->StartDate)},
                         {"EndDate", iso(test_->EndDate)},
                         {"SampleStartDate", iso(test_->SampleStartDate)},
                         {"SampleEndDate", iso(test_->SampleEndDate)},
                         {"MainResponse", test_->MainResponse},
                         {"TargetResponseValue", test_->TargetResponseValue},
                         {"TargetSampleSize", test_->TargetSampleSize},
                         {"SignificanceCriteria", test_->SignificanceCriteria},
                         {"UpdateNumber", test_->UpdateNumber}});
  }

 private:
  std::optional<AbTestDataSavegame> test_;
};

// A savegame from before these values were kept in it takes over the device's.
class InstallationDataWrapper final : public Implements<IInstallationMetadata> {
 public:
  LW_INJECT(InstallationDataWrapper(ISavegameProvider& savegames)) : savegames_(savegames) {}

  std::optional<int> TakeSequenceNumber() override {
    PlayerDataSavegame* player = Player();
    if (!player) return std::nullopt;
    int& next = player->EventSequenceNumber;
    // -1 marks a savegame that has no number yet, and it goes on from the device's count.
    if (next == -1) next = InstallationDataStore::CurrentSequenceNumber();
    // Returns the current number and stores the next: 41 is returned and 42 is left. The sum is
    // made as a double, so 2147483647 + 1 cannot overflow an int before Saturate narrows it.
    return std::exchange(next, Saturate<int>(next + 1.0));
  }

  // nullopt means that there is no player data. If there is, but the store has no time either, the
  // default DateTime is written and returned.
  std::optional<DateTime> FirstInstallTime() override {
    PlayerDataSavegame* player = Player();
    if (!player) return std::nullopt;
    if (!player->InstallTime.IsSet())
      player->InstallTime.Time = InstallationDataStore::InstallTime().value_or(DateTime{});
    return player->InstallTime.Time;
  }

  std::optional<std::string> VersionAtFirstInstall() override {
    PlayerDataSavegame* player = Player();
    if (!player) return std::nullopt;
    // If the store's version is empty too, the empty text is returned and the store is asked again
    // at the next call.
    if (player->VersionAtInstall.empty()) player->VersionAtInstall = InstallationDataStore::VersionAtInstall();
    return player->VersionAtInstall;
  }

 private:
  // The local shared_ptr ends with this call, so the pointer lasts just as long as something else
  // holds the savegame. Use it at once and do not keep it. It is null without a savegame or
  // without player data.
  PlayerDataSavegame* Player() const {
    const std::shared_ptr<Savegame> savegame = savegames_.Savegame().Value();
    return savegame ? savegame->PlayerData.get() : nullptr;
  }

  ISavegameProvider& savegames_;
};

// The data platform calls a mine a post office, and a shaft a floor.
class ProgressMetadataService final : public Implements<IProgressMetadataService> {
 public:
  LW_INJECT(ProgressMetadataService(ISavegameProvider& savegames, Lazy<ISelectedSavegameService> selected,
                                    Lazy<IPremiumCurrencyProvider> superCash, Lazy<IMineIdentifierData> mines))
      : savegames_(savegames), selected_(selected), superCash_(superCash), mines_(mines) {}

  Json GetProgressMetadata() const override {
    // The savegame is tested first, so selected_ is not used before there is one. Both tests come
    // before Current() and the progress sums, which need a loaded game.
    if (!savegames_.Savegame().Value() || !selected_->SelectedMineRx().Value()) return nullptr;
    const SavegameProgress progress(savegames_.Current(), MainlandMineIds());
    // Set one by one, since a list of members is copied into the object, and the context with all of its members.
    Json metadata = Json::Object();
    metadata.Set("PlaytimeSeconds", progress.OverallPlayTimeInSeconds());
    metadata.Set("ProgressionFormulaResult", progress.TotalProgressValue());
    metadata.Set("PremiumCurrency", superCash_->SuperCash().Value());
    metadata.Set("GameContext", ProgressContext());
    return metadata;
  }

 private:
  // The table of mines does not change while the game runs.
  const std::vector<int>& MainlandMineIds() const {
    // Kept in an optional, not a bare vector, so that an empty list counts as fetched and is not
    // asked for again.
    if (!mainlandMineIds_) mainlandMineIds_ = mines_->MainlandMineIds();
    return *mainlandMineIds_;
  }

  // The keys are the platform's words and the getters the game's, so HighestUnlockedFloor comes
  // from HighestUnlockedCorridor. Renaming a key changes what is sent.
  Json ProgressContext() const {
    Json context = Json::Object();
    context.Set("HighestUnlockedPostOffice", selected_->HighestUnlockedMineNumber());
    context.Set("HighestUnlockedFloor", selected_->HighestUnlockedCorridor());
    context.Set("HighestUnlockedMainlandPostOffice", selected_->HighestUnlockedSuperMineId());
    context.Set("CurrentActivePostOffice", selected_->SelectedMineNumber());
    context.Set("CurrentActivePrestige", selected_->SelectedMinePrestige());
    return context;
  }

  ISavegameProvider& savegames_;
  Lazy<ISelectedSavegameService> selected_;
  Lazy<IPremiumCurrencyProvider> superCash_;
  Lazy<IMineIdentifierData> mines_;
  mutable std::optional<std::vector<int>> mainlandMineIds_;
};

// The frame rate is the last one that FPSService measured, while the memory is read at the call.
class TechnicalHealthProvider final : public Implements<ITechnicalHealthProvider> {
 public:
  LW_INJECT(TechnicalHealthProvider(FPSService& fps, PerformanceMetricProvider& metrics))
      : fps_(fps), metrics_(metrics) {}

  Json GetMetaData() const override {
    return Json::Object(
        {{"FramesPerSecond", fps_.CurrentFramesPerSecond().Value()}, {"AllocatedRamMb", metrics_.GetRamUsageMb()}});
  }

 private:
  FPSService& fps_;
  PerformanceMetricProvider& metrics_;
};

// Four conditions must hold together. The pause and quit events have no value before they first
// occur, so StartWith(true) lets the combination have one from the start. A pause counts as false
// and its end as true again; quitting gives false, and nothing turns that back.
struct DataPlatformConnectionService {
  LW_INJECT(DataPlatformConnectionService(IConnectionProvider& connection, IPlayerPrefs& prefs, IDispatcher& dispatcher,
                                          IDisposer& disposer))
      : CanSend(CombineUsingAnd(connection.IsConnected(), prefs.GdprConsentProvided.Watch(),
                                dispatcher.OnApplicationPause().Negate().StartWith(true),
                                dispatcher.OnApplicationQuit().Select([] { return false; }).StartWith(true))
                    .ToReadOnlyProperty(disposer)) {}

  const ReadOnlyProperty<bool> CanSend;
};

}  // namespace

void InstallDataPlatform(Container& project, Callback<WebService()> endpointService, Callback<WebService()> geoIp) {
  BindConfig<DataPlatformConfig>(project, "data_platform");
  project.BindSingle<ClientMetadata>();
  project.BindSingle<DeviceMetadata>();
  project.BindSingle<AttributionMetadata>();
  project.BindSingle<AbTestMetadataService>();
  project.BindSingle<InstallationDataWrapper>();
  project.BindSingle<ProgressMetadataService>();
  project.BindSingle<TechnicalHealthProvider>();
  // The function runs when the SDK is resolved, which may be after this one has returned, so it
  // captures the two callbacks by value.
  project
      .BindFunction<DataPlatformSdk>([endpointService, geoIp](Container& home) -> DataPlatformSdk& {
        const DataPlatformSdk::Surroundings surroundings{endpointService(), geoIp(),
                                                         home.Instantiate<DataPlatformConnectionService>().CanSend,
                                                         Platform::Get().DataDir};
        // Filled by position, so the order must match the members of MetadataProviders. A new
        // provider needs a BindSingle above, a place here and an entry in Needs below, which names
        // what the function resolves.
        const MetadataProviders providers{
            home.Resolve<IClientMetadata>(),          home.Resolve<IDeviceMetadata>(),
            home.Resolve<IInstallationMetadata>(),    home.Resolve<IAttributionMetadata>(),
            home.Resolve<IProgressMetadataService>(), home.Resolve<IAbTestMetadataService>(),
            home.Resolve<ITechnicalHealthProvider>()};
        return Make<DataPlatformSdk>(home, surroundings, home.Resolve<DataPlatformConfig>(), providers, home);
      })
      .Constructs<DataPlatformConnectionService>()
      .Needs<IClientMetadata, IDeviceMetadata, IInstallationMetadata, IAttributionMetadata, IProgressMetadataService,
             IAbTestMetadataService, ITechnicalHealthProvider, DataPlatformConfig>();
}

}  // namespace lw
