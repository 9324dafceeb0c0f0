#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/data_platform/config.h"
#include "analytics/data_platform/event_dto.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

class ILogger;

// Who is playing. An id that is not known is empty, or absent where the platform has no such account.
struct ClientInfo {
  std::string PlayFabId;
  std::string SavegameId;
  std::optional<std::string> GooglePlayId;
  std::optional<std::string> AppleGameCenterId;
  std::string FacebookId;
  std::string AppId;
  std::string AppBuildNumber;
  std::string MobileAdvertiserId;
  LW_FIELDS(PlayFabId, SavegameId, GooglePlayId, AppleGameCenterId, FacebookId, AppId, AppBuildNumber,
            MobileAdvertiserId)
};

struct DeviceInfo {
  std::string BundleIdentifier;
  std::string OperatingSystem;
  std::string OperatingSystemVersion;
  std::string Resolution;
  std::int64_t RamSizeMb = 0;
  std::string DeviceId;
  std::string DeviceLanguage;
  std::string DeviceModel;
  bool OnWifi = false;
  LW_FIELDS(BundleIdentifier, OperatingSystem, OperatingSystemVersion, Resolution, RamSizeMb, DeviceId, DeviceLanguage,
            DeviceModel, OnWifi)
};

struct AttributionInfo {
  std::optional<bool> Organic;
  std::string Id;
  LW_FIELDS(Organic, Id)
};

// What the game tells the data platform about itself. Each is asked afresh for every event.
class IClientMetadata {
 public:
  virtual ~IClientMetadata() = default;
  virtual ClientInfo Client() const = 0;
};

class IDeviceMetadata {
 public:
  virtual ~IDeviceMetadata() = default;
  virtual DeviceInfo Device() const = 0;
};

class IAttributionMetadata {
 public:
  virtual ~IAttributionMetadata() = default;
  virtual AttributionInfo Attribution() const = 0;
};

// These three are sent as they are, and may be null.
class IProgressMetadataService {
 public:
  virtual ~IProgressMetadataService() = default;
  virtual Json GetProgressMetadata() const = 0;
};

class IAbTestMetadataService {
 public:
  virtual ~IAbTestMetadataService() = default;
  virtual Json CurrentAbTestMetadata() const = 0;
};

class ITechnicalHealthProvider {
 public:
  virtual ~ITechnicalHealthProvider() = default;
  virtual Json GetMetaData() const = 0;
};

// The installation on this device, kept in its preferences. What is not stored reads as 0, empty or absent.
struct InstallationDataStore {
  static int CurrentSequenceNumber();
  static std::string CountryCode();
  static std::string VersionAtInstall();
  static std::optional<DateTime> InstallTime();

  static void SetCountryCode(const std::string& code);
  // Stores the version and the present time, where none is stored.
  static void NoteInstallation(const std::string& version);
};

// What outlasts an installation, because it travels with the player. All is absent while no player is known.
class IInstallationMetadata {
 public:
  virtual ~IInstallationMetadata() = default;

  // Counts the events from 0.
  virtual std::optional<int> TakeSequenceNumber() = 0;
  virtual std::optional<DateTime> FirstInstallTime() = 0;
  virtual std::optional<std::string> VersionAtFirstInstall() = 0;
};

struct MetadataProviders {
  IClientMetadata& Client;
  IDeviceMetadata& Device;
  IInstallationMetadata& Installation;
  IAttributionMetadata& Attribution;
  IProgressMetadataService& Progress;
  IAbTestMetadataService& AbTest;
  ITechnicalHealthProvider& TechnicalHealth;
};

// Asks a lookup service which country this device is in.
class GeoIpClient {
 public:
  GeoIpClient(WebService service, std::string accessKey, ILogger& logger)
      : service_(std::move(service)), accessKey_(std::move(accessKey)), logger_(logger) {}

  // Gives "XX" when the service does not know. A failure is logged, without the key, and gives nothing.
  void GetGeoData(IDisposer& owner, Callback<void(const std::string& countryCode)> found);

  // The country of the service's answer; a failure is logged, without the key, and gives nothing. The answer is a few
  // members, far below the bound.
  static constexpr std::size_t MostAnswerBytes = 64 << 10;
  std::optional<std::string> ReadCountry(const std::string& answer) const;

 private:
  std::string WithoutKey(const std::string& text) const;

  WebService service_;
  std::string accessKey_;
  ILogger& logger_;
};

// Whether the attribution service's conversion data, a text of its own members, tells of an organic install; throws
// the JsonError of data that does not read, or that is longer than any it sends.
bool IsOrganicInstall(std::string_view conversionData);

// What every event carries of the installation data.
struct StoredInstallation {
  std::string CountryCode;
  std::string VersionAtInstall;
  std::optional<IsoTime> InstallTime;

  static StoredInstallation Read();
};

// Fills in events, and knows whether the seven properties are there without which the hub takes none.
class MetadataModel {
 public:
  // While the country is unknown, it is looked up once a run, on first being online.
  MetadataModel(MetadataProviders providers, GeoIpClient& geo, ReadOnlyProperty<bool> online, IDisposer& owner);

  // As of the last check.
  ReadOnlyProperty<bool> Complete() const { return complete_; }
  void CheckComplete();
  // An event that Populate has just filled in holds what the providers would say, so its word saves asking them again.
  void NoteComplete(bool isComplete) { complete_.Set(isComplete); }
  // Whether the hub would take it.
  static bool HasEssentials(const EventDto& event);

  // All of the metadata; and only those essential fields that are still empty.
  void Populate(EventDto& event) const;
  void UpdateEssential(EventDto& event) const;

 private:
  MetadataProviders providers_;
  KeptFromPreferences<StoredInstallation> installation_{&StoredInstallation::Read};
  ReactiveProperty<bool> complete_;
};

}  // namespace lw
