/*
 * Fills events with what is known of the app, the device, the player and the installation, and
 * tells whether enough is known to send. The first run's version and time and the looked-up
 * country are kept in preferences, since they must outlast a run. MetadataModel stores the
 * installation first, asks GeoIpClient for a country when none is stored, and checks again once it
 * has come. Populate fills a new event in full, while UpdateEssential later adds only essential
 * values that were missing when the event was made.
 */
#include "analytics/data_platform/metadata.h"

#include <algorithm>
#include <array>

#include "engine/clock/clock.h"
#include "engine/core/strings.h"
#include "engine/http/http.h"
#include "engine/json/mapping.h"
#include "engine/json/read_text.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

using StoredText = Preference<std::string>;
// The stored values are found under these names, so a changed name would make an existing
// installation look new.
constexpr auto VersionKey = "DataPlatform.Installation.AppBuildNumber";
constexpr auto CountryKey = "DataPlatform.Installation.CountryCode";
constexpr auto InstallTimeKey = "DataPlatform.Installation.Time";

// Of the conversion data's members only one is read; its value may be of any type.
struct ConversionData {
  static constexpr std::size_t MostBytes = 256 << 10;
  Json InstallStatus;
  LW_FIELDS(Keyed("install_status", InstallStatus))
};

struct GeoIpResponse {
  std::string CountryCode;
  LW_FIELDS(Keyed("country_code", CountryCode))
};

std::optional<IsoTime> ToIsoTime(std::optional<DateTime> time) {
  return time ? std::optional(IsoTime{*time}) : std::nullopt;
}

// The seven properties without which the hub takes no event, in the order of EssentialValues.
constexpr std::array EssentialFields{&EventDto::AttributionId,      &EventDto::AppVersionCurrent,
                                     &EventDto::DeviceId,           &EventDto::BundleIdentifier,
                                     &EventDto::OperatingSystem,    &EventDto::CountryCode,
                                     &EventDto::AppVersionAtInstall};
using EssentialTexts = std::array<std::string, EssentialFields.size()>;

// The order must match EssentialFields entry for entry. All are strings, so the compiler would
// accept two that are swapped.
EssentialTexts EssentialValues(const ClientInfo& client, const DeviceInfo& device, const AttributionInfo& attribution,
                               const StoredInstallation& installation) {
  return {attribution.Id,
          client.AppBuildNumber,
          device.DeviceId,
          device.BundleIdentifier,
          device.OperatingSystem,
          installation.CountryCode,
          installation.VersionAtInstall};
}

// Only the fields that are still empty.
void FillEssentials(EventDto& event, EssentialTexts values) {
  for (std::size_t index = 0; index < EssentialFields.size(); ++index) {
    std::string& field = event.*EssentialFields[index];
    if (field.empty()) field = std::move(values[index]);
  }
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

// Writes only what is missing, so updates leave the first values alone: installed as build 100 and
// updated to 120, it still says 100.
void InstallationDataStore::NoteInstallation(const std::string& version) {
  if (VersionAtInstall().empty()) StoredText(VersionKey).Set(version);
  if (!InstallTime()) StoredText(InstallTimeKey).Set(Clock::UtcNow().ToIso(7));
}

// The callback runs only for an answer that could be read. After a failure the country stays
// unstored, and the next run of the app asks again.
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
    const std::string code = ReadWholeText<GeoIpResponse>(answer, MostAnswerBytes).CountryCode;
    // An answer with an empty country code gives XX, which counts as a value: it is stored, meets
    // the essential check and is not looked up again.
    return code.empty() ? "XX" : code;
  } catch (const JsonError&) {
    // The key is masked before the text is cut, because a cut through the key would leave a part
    // that no longer matches.
    const std::string quote(FirstCharacters(WithoutKey(answer), QuotedCharacters));
    logger_.Critical("The country lookup's result could not be read. Response : {0}",
                     quote.empty() ? "nullOrEmpty" : quote);
    return std::nullopt;
  }
}

bool IsOrganicInstall(std::string_view conversionData) {
  return ReadWholeText<ConversionData>(conversionData, ConversionData::MostBytes).InstallStatus == "Organic";
}

// An error page may well repeat the address that was asked for.
std::string GeoIpClient::WithoutKey(const std::string& text) const {
  if (accessKey_.empty()) return text;
  // The text may hold the key as it stands in the address or unescaped, so both forms are masked:
  // a/b as a%2Fb and as a/b.
  return ReplaceAll(ReplaceAll(text, EscapeUrlPiece(accessKey_), "***"), accessKey_, "***");
}

MetadataModel::MetadataModel(MetadataProviders providers, GeoIpClient& geo, ReadOnlyProperty<bool> online,
                             IDisposer& owner)
    : providers_(providers) {
  // Goes before the check at the end, which needs a version at install even on the first run.
  InstallationDataStore::NoteInstallation(providers_.Client.Client().AppBuildNumber);
  if (InstallationDataStore::CountryCode().empty()) {
    // First makes this one lookup a run, at the first time online; later reconnections do not
    // repeat it.
    online.IfTrue().First().Subscribe(owner, [this, &geo, &owner] {
      geo.GetGeoData(owner, [this](const std::string& countryCode) {
        InstallationDataStore::SetCountryCode(countryCode);
        // The country may have been the last value missing, and complete_ turning true is what
        // lets the cached events go.
        CheckComplete();
      });
    });
  }
  CheckComplete();
}

StoredInstallation StoredInstallation::Read() {
  return {.CountryCode = InstallationDataStore::CountryCode(),
          .VersionAtInstall = InstallationDataStore::VersionAtInstall(),
          .InstallTime = ToIsoTime(InstallationDataStore::InstallTime())};
}

void MetadataModel::CheckComplete() {
  // Uses the present values, not those of an event, so sending can begin before another event is
  // published.
  const std::array values = EssentialValues(providers_.Client.Client(), providers_.Device.Device(),
                                            providers_.Attribution.Attribution(), installation_.Get());
  complete_.Set(std::ranges::none_of(values, [](const std::string& value) { return value.empty(); }));
}

bool MetadataModel::HasEssentials(const EventDto& event) {
  return std::ranges::none_of(EssentialFields, [&event](auto field) { return (event.*field).empty(); });
}

// The providers are only asked when something is missing: asking takes longer than sending.
void MetadataModel::UpdateEssential(EventDto& event) const {
  if (HasEssentials(event)) return;
  // An event cached before the country was known gets it here. Values it already has stay: one
  // made under build 100 keeps that version when sent under 120.
  FillEssentials(event, EssentialValues(providers_.Client.Client(), providers_.Device.Device(),
                                        providers_.Attribution.Attribution(), installation_.Get()));
}

// Each provider is asked once, so that the fields of one event agree with each other.
void MetadataModel::Populate(EventDto& event) const {
  // The client and device answers are not const, since their texts are moved into the event
  // further down. The essential values are copied out before that.
  ClientInfo client = providers_.Client.Client();
  DeviceInfo device = providers_.Device.Device();
  const AttributionInfo attribution = providers_.Attribution.Attribution();
  const StoredInstallation& installation = installation_.Get();
  FillEssentials(event, EssentialValues(client, device, attribution, installation));
  event.SequenceNumber = providers_.Installation.TakeSequenceNumber();
  event.InstallationClientTimeUtc = installation.InstallTime;
  event.AppVersionAtFirstInstall = providers_.Installation.VersionAtFirstInstall();
  event.InstallationClientTimeFirstUtc = ToIsoTime(providers_.Installation.FirstInstallTime());
  event.OrganicAttribution = attribution.Organic;

  // What is left of the answers is the event's alone.
  event.DeviceLanguage = std::move(device.DeviceLanguage);
  event.OperatingSystemVersion = std::move(device.OperatingSystemVersion);
  event.DeviceModel = std::move(device.DeviceModel);
  event.DeviceResolution = std::move(device.Resolution);
  event.RamSizeMegabytes = device.RamSizeMb;
  event.OnWifi = device.OnWifi;

  event.AppId = std::move(client.AppId);
  event.SavegameId = std::move(client.SavegameId);
  event.PlayFabId = std::move(client.PlayFabId);
  event.GooglePlayId = std::move(client.GooglePlayId);
  event.AppleGameCenterId = std::move(client.AppleGameCenterId);
  event.FacebookId = std::move(client.FacebookId);
  event.MobileAdvertiserId = std::move(client.MobileAdvertiserId);

  // Taken at publishing and not renewed by UpdateEssential, so an event sent days later still
  // tells the state it was made in.
  event.Progress = providers_.Progress.GetProgressMetadata();
  event.ABTestMetadata = providers_.AbTest.CurrentAbTestMetadata();
  event.TechnicalHealth = providers_.TechnicalHealth.GetMetaData();
}

}  // namespace lw
