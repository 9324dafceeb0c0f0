#include "analytics/data_platform/metadata.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "engine/core/strings.h"
#include "engine/http/http.h"
#include "engine/json/mapping.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

using StoredText = Preference<std::string>;
constexpr auto VersionKey = "DataPlatform.Installation.AppBuildNumber";
constexpr auto CountryKey = "DataPlatform.Installation.CountryCode";
constexpr auto InstallTimeKey = "DataPlatform.Installation.Time";

struct GeoIpResponse {
  std::string CountryCode;
  LW_FIELDS(Keyed("country_code", CountryCode))
};

std::optional<IsoTime> ToIsoTime(std::optional<DateTime> time) {
  return time ? std::optional(IsoTime{*time}) : std::nullopt;
}

}  // namespace

int InstallationDataStore::CurrentSequenceNumber() {
  return Preference<int>("DataPlatform.Event.LastSequenceNumber").Get();
}

std::string InstallationDataStore::CountryCode() {
  return StoredText(CountryKey).Get();
}

std::string InstallationDataStore::VersionAtInstall() {
  return StoredText(VersionKey).Get();
}

std::optional<DateTime> InstallationDataStore::InstallTime() {
  return DateTime::ParseIso(StoredText(InstallTimeKey).Get());
}

void InstallationDataStore::SetCountryCode(const std::string& code) {
  StoredText(CountryKey).Set(code);
}

void InstallationDataStore::NoteInstallation(const std::string& version) {
  if (VersionAtInstall().empty()) StoredText(VersionKey).Set(version);
  if (!InstallTime()) StoredText(InstallTimeKey).Set(Clock::UtcNow().ToIso(7));
}

void GeoIpClient::GetGeoData(IDisposer& owner, Callback<void(const std::string&)> found) {
  const std::string url =
      service_.Url + (service_.Url.ends_with('/') ? "" : "/") + "check?access_key=" + EscapeUrlPiece(accessKey_);
  service_.Http.Send(owner, {.Url = url}, [this, found](const HttpResponse& response) {
    if (!response.IsSuccess()) {
      logger_.Error("The country lookup could not be contacted: status {0} {1}", response.Status,
                    WithoutKey(response.Error));
    } else if (const std::optional<std::string> country = ReadCountry(response.Body)) {
      found(*country);
    }
  });
}

std::optional<std::string> GeoIpClient::ReadCountry(const std::string& answer) const {
  constexpr int QuotedCharacters = 200;
  try {
    const std::string code = FromJson<GeoIpResponse>(Json::Parse(answer)).CountryCode;
    return code.empty() ? "XX" : code;
  } catch (const JsonError&) {
    const std::string quote(FirstCharacters(WithoutKey(answer), QuotedCharacters));
    logger_.Critical("The country lookup's result could not be read. Response : {0}",
                     quote.empty() ? "nullOrEmpty" : quote);
    return std::nullopt;
  }
}

// An error page may well repeat the address that was asked for.
std::string GeoIpClient::WithoutKey(const std::string& text) const {
  if (accessKey_.empty()) return text;
  return ReplaceAll(ReplaceAll(text, EscapeUrlPiece(accessKey_), "***"), accessKey_, "***");
}

MetadataModel::MetadataModel(MetadataProviders providers, GeoIpClient& geo, ReadOnlyProperty<bool> online,
                             IDisposer& owner)
    : providers_(providers) {
  InstallationDataStore::NoteInstallation(providers_.Client.Client().AppBuildNumber);
  if (InstallationDataStore::CountryCode().empty()) {
    online.IfTrue().First().Subscribe(owner, [this, &geo, &owner] {
      geo.GetGeoData(owner, [this](const std::string& countryCode) {
        InstallationDataStore::SetCountryCode(countryCode);
        CheckComplete();
      });
    });
  }
  CheckComplete();
}

std::vector<std::pair<std::string EventDto::*, std::string>> MetadataModel::Essentials() const {
  const DeviceInfo device = providers_.Device.Device();
  return {{&EventDto::AttributionId, providers_.Attribution.Attribution().Id},
          {&EventDto::AppVersionCurrent, providers_.Client.Client().AppBuildNumber},
          {&EventDto::DeviceId, device.DeviceId},
          {&EventDto::BundleIdentifier, device.BundleIdentifier},
          {&EventDto::OperatingSystem, device.OperatingSystem},
          {&EventDto::CountryCode, InstallationDataStore::CountryCode()},
          {&EventDto::AppVersionAtInstall, InstallationDataStore::VersionAtInstall()}};
}

void MetadataModel::CheckComplete() {
  complete_.Set(std::ranges::none_of(Essentials(), [](const auto& essential) { return essential.second.empty(); }));
}

void MetadataModel::UpdateEssential(EventDto& event) const {
  for (const auto& [field, value] : Essentials()) {
    if ((event.*field).empty()) event.*field = value;
  }
}

void MetadataModel::Populate(EventDto& event) const {
  UpdateEssential(event);
  event.SequenceNumber = providers_.Installation.TakeSequenceNumber();
  event.InstallationClientTimeUtc = ToIsoTime(InstallationDataStore::InstallTime());
  event.AppVersionAtFirstInstall = providers_.Installation.VersionAtFirstInstall();
  event.InstallationClientTimeFirstUtc = ToIsoTime(providers_.Installation.FirstInstallTime());
  event.OrganicAttribution = providers_.Attribution.Attribution().Organic;

  const DeviceInfo device = providers_.Device.Device();
  event.DeviceLanguage = device.DeviceLanguage;
  event.OperatingSystemVersion = device.OperatingSystemVersion;
  event.DeviceModel = device.DeviceModel;
  event.DeviceResolution = device.Resolution;
  event.RamSizeMegabytes = device.RamSizeMb;
  event.OnWifi = device.OnWifi;

  const ClientInfo client = providers_.Client.Client();
  event.AppId = client.AppId;
  event.SavegameId = client.SavegameId;
  event.PlayFabId = client.PlayFabId;
  event.GooglePlayId = client.GooglePlayId;
  event.AppleGameCenterId = client.AppleGameCenterId;
  event.FacebookId = client.FacebookId;
  event.MobileAdvertiserId = client.MobileAdvertiserId;

  event.Progress = providers_.Progress.GetProgressMetadata();
  event.ABTestMetadata = providers_.AbTest.CurrentAbTestMetadata();
  event.TechnicalHealth = providers_.TechnicalHealth.GetMetaData();
}

}  // namespace lw
