#pragma once

#include <optional>
#include <string>

#include "engine/clock/date_time.h"
#include "engine/json/fields.h"
#include "engine/json/json.h"

namespace lw {

class JsonWriter;

// A UTC time that travels in the ISO 8601 round-trip form.
struct IsoTime {
  DateTime Time;
  bool operator==(const IsoTime&) const = default;
};
void WriteJson(JsonWriter& writer, IsoTime value);
void ReadJson(const Json& json, IsoTime& value);

// One event with all that is known about its sender, as it is cached and sent. Names and order are the hub's.
struct EventDto {
  std::string EventId;
  int EventVersion = 3;
  std::string EventName;
  std::string AppVersionCurrent;
  std::string BundleIdentifier;
  std::string CountryCode;
  std::string DeviceLanguage;
  std::string DeviceModel;
  std::string DeviceResolution;
  std::string DeviceId;
  std::string PlayFabId;
  std::string SavegameId;
  std::optional<std::string> GooglePlayId;
  std::optional<std::string> AppleGameCenterId;
  std::string FacebookId;
  std::string OperatingSystem;
  std::string OperatingSystemVersion;
  std::int64_t RamSizeMegabytes = 0;
  std::string AppId;
  IsoTime CurrentClientTimeUtc;
  std::optional<bool> OrganicAttribution;
  std::optional<int> SequenceNumber;
  std::string AppVersionAtInstall;
  std::optional<std::string> AppVersionAtFirstInstall;
  std::optional<IsoTime> InstallationClientTimeUtc;
  std::optional<IsoTime> InstallationClientTimeFirstUtc;
  bool OnWifi = false;
  Json Payload;
  std::string AttributionId;
  std::string MobileAdvertiserId;
  Json Progress;
  Json ABTestMetadata;
  Json TechnicalHealth;
  IsoTime SentEventTimeUtc;
  bool HasNetworkConnectivity = false;
  int AmountOfSentRetries = 0;
  LW_FIELDS(EventId, EventVersion, EventName, AppVersionCurrent, BundleIdentifier, CountryCode, DeviceLanguage,
            DeviceModel, DeviceResolution, DeviceId, PlayFabId, SavegameId, GooglePlayId, AppleGameCenterId, FacebookId,
            OperatingSystem, OperatingSystemVersion, RamSizeMegabytes, AppId, CurrentClientTimeUtc, OrganicAttribution,
            SequenceNumber, AppVersionAtInstall, AppVersionAtFirstInstall, InstallationClientTimeUtc,
            InstallationClientTimeFirstUtc, OnWifi, Payload, AttributionId, MobileAdvertiserId, Progress,
            ABTestMetadata, TechnicalHealth, SentEventTimeUtc, HasNetworkConnectivity, AmountOfSentRetries)

  // One line of JSON. Parse throws JsonError for anything but an event with an id.
  std::string Serialize() const;
  static EventDto Parse(std::string_view text);
};

// A GUID that owes nothing to the game's seeded chance: runs with one seed must not share event ids, and the number of
// events must not change the game's luck.
std::string NewEventId();

}  // namespace lw
