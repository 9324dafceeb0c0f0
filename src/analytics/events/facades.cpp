/*
 * Turns game events, purchases and user properties into what the attribution, app-analytics and
 * crash-reporting services take. Events sent by type are looked up in the configuration, dropped
 * if their row is not meant for that service, and given the debug flag. The app-analytics path
 * also cleans names and values, so a bad one is replaced and the rest of the event still goes out.
 * The SDKs are set up in the constructors, ahead of the first event. Calls to the crash reporter
 * run inside a guard that catches its exceptions.
 */
#include "analytics/events/facades.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/core/strings.h"
#include "framework/platform/application_services.h"
#include "framework/platform/build_info.h"
#include "utility/logging/log_sinks.h"

namespace lw {
namespace {

constexpr auto DebugFlagKey = "for_testing";

std::string DebugFlag(const IBuildInfoProvider& build) {
  return build.IsProductionBackend() ? "False" : "True";
}

// Works on a copy, so the caller's context stays as it was. A flag that the caller has already set
// wins.
AnalyticsContext WithDebugFlag(AnalyticsContext parameters, const IBuildInfoProvider& build) {
  if (!parameters.Contains(DebugFlagKey)) parameters.Set(DebugFlagKey, DebugFlag(build));
  return parameters;
}

// The emptiness test comes first because name[0] needs a character. Letters are ASCII ranges, so
// an accented letter fails.
bool IsPlainName(const std::string& name, std::size_t maxLength) {
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  return !name.empty() && name.size() <= maxLength && isLetter(name[0]) &&
         std::ranges::all_of(name, [&](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_'; });
}

bool IsParameterName(const std::string& name) {
  return IsPlainName(name, 40) && !name.starts_with("analytics_") && !name.starts_with("google_") &&
         !name.starts_with("ga_");
}

// Runs the call before it returns, so the lambdas below can capture their arguments by reference.
void GuardCrashReporter(const char* operation, const Action& call) {
  try {
    call();
  } catch (const std::exception& error) {
    EngineConsoleLogger().Log(LogLevel::Error, fmt::format("The crash reporter's {} failed", operation), &error);
  }
}

}  // namespace

// Worked out in whole numbers, so that half a cent rounds up as it does on paper.
std::string PurchaseReport::Revenue() const {
  // llround clears binary noise from the price and gives ten-thousandths. Times 7 is 70% in units
  // of 1/100000, and dividing by 1000 gives cents, with the 500 for rounding. So 0.05 becomes 500,
  // then 3500 + 500 = 4000, which is 4 cents or "0.04".
  const std::int64_t cents = (std::llround(LocalPrice * 10'000) * 7 + 500) / 1000;
  return fmt::format("{}.{:02}", cents / 100, cents % 100);
}

AnalyticsContext PurchaseReport::Parameters() const {
  return {{"currency", CurrencyCode},       {"revenue", Revenue()},  {"quantity", "1"},
          {"content_type", EnumName(Type)}, {"content_id", StoreId}, {"receipt_id", TransactionId}};
}

AttributionAnalyticsProvider::AttributionAnalyticsProvider(IAttributionSdk& sdk, const AnalyticsConfig& config,
                                                           IBuildInfoProvider& build, IDeviceIdProvider& device)
    : sdk_(sdk), config_(config), build_(build) {
  sdk.Start({config.AttributionDeveloperKey, device.AnalyticsDeviceId(), build.IsDebugBuild()});
}

void AttributionAnalyticsProvider::TrackEvent(AnalyticsEventType type,
                                              const std::optional<AnalyticsContext>& metadata) {
  const AnalyticsEventConfig row = config_.For(type);
  if (!row.SendToAttribution) return;
  // Missing and empty metadata differ: nullopt becomes success = true, while an empty context goes
  // out with just the debug flag.
  sdk_.SendEvent(row.Name, WithDebugFlag(metadata.value_or(AnalyticsContext{{"success", "true"}}), build_));
}

// Goes through TrackEvent, so the configuration can hold it back. The "price" is what Revenue()
// gives, not LocalPrice.
void AttributionAnalyticsProvider::TrackSpecialPurchase(AnalyticsEventType type, const PurchaseReport& purchase) {
  TrackEvent(type, AnalyticsContext{{"currency", purchase.CurrencyCode},
                                    {"price", purchase.Revenue()},
                                    {"content_id", purchase.StoreId},
                                    {"receipt_id", purchase.TransactionId}});
}

// Reads just the public key from the configuration and does not look up a row, so no
// SendToAttribution setting applies here.
void AttributionAnalyticsProvider::TrackInAppPurchase(const PurchaseReport& purchase) {
  sdk_.ValidateAndSendPurchase(
      {config_.GooglePublicKey, purchase.Signature, purchase.PayloadJson, purchase.Revenue(), purchase.CurrencyCode},
      WithDebugFlag(purchase.Parameters(), build_));
}

std::string AppAnalyticsEventSanitizer::SanitizePropertyName(const std::string& name) const {
  return NameIf(IsPlainName(name, 40), name, "Property");
}

std::string AppAnalyticsEventSanitizer::SanitizeEventName(const std::string& name) const {
  return NameIf(IsPlainName(name, 32), name, "Event");
}

std::string AppAnalyticsEventSanitizer::NameIf(bool isValid, const std::string& name, const char* kind) const {
  if (isValid) return name;
  logger_.Critical("invalid {0}-name: '{1}'", kind, name);
  // The mask keeps 31 bits, so at most 10 digits follow the 15 characters of the prefix: 25 in
  // all, within both the 32 and the 40 limit. The same name gets the same replacement throughout a
  // run.
  return "sanitized_name_" + std::to_string(std::hash<std::string>()(name) & 0x7fffffff);
}

std::string AppAnalyticsEventSanitizer::SanitizePropertyValue(const std::string& value) const {
  if (value.empty()) return "NULL";
  if (CharacterCount(value) <= 100) return value;
  logger_.Critical("parameter value is to long");
  // 10 characters of prefix, 87 of the value and 3 dots make exactly the 100 allowed.
  return fmt::format("sanitized_{}...", FirstCharacters(value, 87));
}

AnalyticsContext AppAnalyticsEventSanitizer::SanitizePayload(const AnalyticsContext& payload) const {
  constexpr std::size_t MaxParameters = 25;
  std::vector<AnalyticsContext::Entry> entries(payload.begin(), payload.end());
  if (entries.size() > MaxParameters) {
    logger_.Critical("Trying to send an event with to many parameters (Amount: {0})\nMaximum allowed parameters: {1}",
                     entries.size(), MaxParameters);
    // Of 30 entries, the first 24 stay and the marker takes the 25th place.
    entries.resize(MaxParameters);
    entries.back() = {"sanitized_param_amount", "--There-were-to-many-parameters.--Cutting-after-this-one--"};
  }
  AnalyticsContext result;
  for (const auto& [name, value] : entries) {
    result.Set(NameIf(IsParameterName(name), name, "Parameter"), SanitizePropertyValue(value));
  }
  return result;
}

AppAnalyticsService::AppAnalyticsService(IAppAnalyticsSdk* sdk, AppAnalyticsEventSanitizer& sanitizer,
                                         IBuildInfoProvider& build, IDeviceIdProvider& device,
                                         const AnalyticsConfig& config)
    : sdk_(sdk), sanitizer_(sanitizer), build_(build), config_(config) {
  if (!sdk) return;
  sdk->SetUserId(device.AnalyticsDeviceId());
  sdk->SetSessionTimeout(TimeSpan::FromSeconds(60));
  SetUserProperty(DebugFlagKey, DebugFlag(build));
}

void AppAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  const std::string cleanName = sanitizer_.SanitizePropertyName(name);
  const std::string cleanValue = sanitizer_.SanitizePropertyValue(value);
  // Tested after the cleaning, so a bad name is logged even where there is no SDK.
  if (sdk_) sdk_->SetUserProperty(cleanName, cleanValue);
}

void AppAnalyticsService::SendEvent(AnalyticsEventType type, const AnalyticsContext& payload) {
  if (const AnalyticsEventConfig row = config_.For(type); row.SendToAppAnalytics) Send(row.Name, payload);
}

void AppAnalyticsService::Send(const std::string& name, const AnalyticsContext& payload) {
  const std::string cleanName = sanitizer_.SanitizeEventName(name);
  // The flag goes in before the cleaning and counts as an entry: 25 without it become 26, of which
  // 24 and the marker remain.
  const AnalyticsContext parameters = sanitizer_.SanitizePayload(WithDebugFlag(payload, build_));
  if (sdk_) sdk_->SendEvent(cleanName, parameters);
}

void CrashReporterBindingWrapper::Log(const std::string& message) {
  GuardCrashReporter("Log", [&] { reporter_->Log(message); });
}

void CrashReporterBindingWrapper::RecordException(const std::string& message) {
  GuardCrashReporter("LogException", [&] { reporter_->RecordException(message); });
}

void CrashReporterBindingWrapper::SetKeyValue(const std::string& key, const std::string& value) {
  GuardCrashReporter("SetCustomKey", [&] { reporter_->SetKeyValue(key, value); });
}

void CrashReporterBindingWrapper::SetUserIdentifier(const std::string& id) {
  GuardCrashReporter("SetUserId", [&] { reporter_->SetUserIdentifier(id); });
}

// Needs a reporter that is not null, since the wrapper calls through it unchecked. The wrapper is
// put into use before the logger that forwards to it is added.
void InstallCrashReporter(std::shared_ptr<ICrashReporter> reporter) {
  CrashReporterWrapper::Use(std::make_shared<CrashReporterBindingWrapper>(std::move(reporter)));
  if (!Platform::Get().IsMobile()) return;
  QORLogger::Factory().AddLogger(
      std::make_shared<CrashReporterLogger>(&CrashReporterWrapper::Log, &CrashReporterWrapper::RecordCustomException));
}

}  // namespace lw
