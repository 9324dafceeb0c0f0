#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/core/callback.h"
#include "engine/reactive/property.h"

namespace lw {

// A value that belongs to the device rather than to the savegame. Setting it saves it at once.
// T is bool, int, float, std::int64_t, std::string or a list of ints or of strings.
template <class T>
class Preference {
 public:
  explicit Preference(std::string key, T fallback = {});

  T Get() const;
  void Set(const T& value);

  // Whether the key is stored at all, and its value if so.
  bool Exists() const;
  std::optional<T> Find() const;
  void Delete();

  // The value now, and as it is set through this object.
  ReadOnlyProperty<T> Watch();

 private:
  std::string key_;
  T fallback_;
  std::optional<ReactiveProperty<T>> watched_;
};

namespace detail {
std::uint64_t PreferencesRevision();
}  // namespace detail

// A value worked out from the preferences, which it works out again only once they have changed: for what is read
// often and changes seldom.
template <class T>
class KeptFromPreferences {
 public:
  explicit KeptFromPreferences(Callback<T()> read) : read_(std::move(read)) {}

  const T& Get() const {
    // Taken before reading, so that a reading that stores something, as a new id, is not trusted until read again.
    const std::uint64_t revision = detail::PreferencesRevision();
    if (revision_ != revision) {
      value_ = read_();
      revision_ = revision;
    }
    return *value_;
  }

 private:
  Callback<T()> read_;
  mutable std::optional<std::uint64_t> revision_;
  mutable std::optional<T> value_;
};

// The game's named preferences. Keys are as players' devices have them, spelling and all. A feature that has a key to
// itself can just as well keep its own Preference.
class IPlayerPrefs {
 public:
  virtual ~IPlayerPrefs() = default;

  // The installation's GUID, made at first use.
  std::string InstallationId();

  // The player's choices.
  Preference<bool> GdprConsentProvided{"GdprConsentProvided"};
  Preference<bool> PlayerHasSetLanguageManually{"language"};
  // 1 while the sound is off; any other number leaves it on.
  Preference<int> MusicMuted{"Audio.MusicMuted"};
  Preference<int> SfxMuted{"Audio.SFXMuted"};
  Preference<bool> PushNotificationsEnabled{"Push.ShouldReceive", true};
  Preference<bool> EnableHighPerformanceMode{"EnableBatterSaver", true};

  // The savegame and its copy in the cloud.
  Preference<std::string> SavegameId{"Savegame.worker"};
  Preference<std::string> LastSavegameVersion{"Savegame.LastSave.Version", "New"};
  Preference<std::int64_t> LastCloudSaveSyncTime{"game.cloudsave.lastSync", DateTime::MaxTicks};
  // Only the presence of this key counts, whatever it holds, so switching the cloud save on removes it.
  ReadOnlyProperty<bool> CloudSaveDisabled();
  void SetCloudSaveIsDisabled(bool disabled);

  // The device, and the accounts that are known on it.
  Preference<std::string> AndroidDeviceId{"AndroidId"};
  Preference<std::string> IosDeviceId{"IosId"};
  Preference<std::string> EditorDeviceId{"EditorId"};
  Preference<std::string> AdvertisingId{"AdvertisingId"};
  Preference<std::string> CountryCode{"CountryCode"};
  Preference<std::string> LastBackendId{"backend.lastId"};
  Preference<std::string> FacebookUserId{"facebookUserId"};
  Preference<std::vector<std::string>> FacebookPermissions{"facebookPermissions"};
  Preference<std::string> AppleGameCenterId{"GameCenterId"};
  Preference<std::string> GooglePlayId{"PlayStoreId"};
  Preference<std::string> EditorPlatformId{"EditorPlatformId"};
  Preference<bool> EditorPlatformLoggedIn{"EditorPlatformLoggedIn"};
  // The last platform sign-in state. A negative one is stored as 0.
  int ConsistentPlatformConnectionState() const { return consistentPlatformConnectionState_.Get(); }
  void SetConsistentPlatformConnectionState(int state);
  Preference<std::string> ReferrerId{"ReferrerId"};
  Preference<bool> HasCachedReferrerBefore{"CachedReferrerBefore"};

  // What the services have been told, and have told us.
  Preference<bool> HasRegisteredForPushNotifications{"Push.HasRegistered"};
  Preference<bool> AnalyticsInstallationEventSent{"analytics.installationEvent.sent"};
  Preference<bool> BackendMigrationStartedEventSent{"BackendMigrationStartedEventSent"};
  Preference<std::vector<int>> SentAnalyticsEvents{"Attribution.SentEvents"};
  Preference<int> TotalValueToDateInUSDCents{"TotalValueToDateInUSDCents"};
  Preference<std::string> BlockedClientVersions{"cvb"};
  Preference<bool> AssetBundleUseCDN{"AssetBundleUseCDN", true};

  // The videos watched in one mine.
  Preference<int> MineAdsCount(int mineId) const;

 private:
  Preference<std::string> installationId_{"game.id"};
  Preference<int> cloudSaveSwitch_{"game.cloudsave.disabled"};
  std::optional<ReactiveProperty<bool>> cloudSaveDisabled_;
  Preference<int> consistentPlatformConnectionState_{"ConsistentPlatformLoginState"};
};

// The development switches.
class ICheatPlayerPrefs {
 public:
  ICheatPlayerPrefs();
  virtual ~ICheatPlayerPrefs() = default;

  Preference<bool> ColorizedLogs;
  Preference<bool> LogsDisabled{"LogsDisabled"};
  Preference<bool> DisposerAdvancedLogsActive{"DisposerAdvancedLogs"};
  Preference<bool> FallbackAdDisabled{"FallbackAdDisabled"};
  Preference<bool> SimulateIPhoneXSafeArea{"SimulateiPhoneXSafeArea"};
  Preference<bool> WriteLoadingTimesToFile{"WriteLoadingTimesToFile"};
  Preference<bool> CountBackendRequests{"backend.countRequests"};

  // The switches that change the game and stay on across starts.
  std::vector<Observable<bool>> PersistentCheats();
};

class PlayerPrefsManager final : public Implements<IPlayerPrefs, ICheatPlayerPrefs> {
 public:
  // The one that the project level binds, for code that no container creates.
  static PlayerPrefsManager& Instance();
};

}  // namespace lw
