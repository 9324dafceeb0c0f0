#include "player_services/active_ab_test.h"

#include "analytics/events/metadata_interfaces.h"
#include "backend/features/server_state_interfaces.h"
#include "engine/clock/clock.h"
#include "engine/container/container.h"
#include "engine/json/mapping.h"
#include "framework/contexts/config_binding.h"
#include "framework/events/dispatcher.h"
#include "framework/lifetime/disposer.h"
#include "player_services/remote_custom_attributes.h"
#include "utility/logging/logger.h"
#include "utility/reactive/reactive_extensions.h"
#include "utility/text/cipher_service.h"
#include "utility/timers/server_times.h"
#include "utility/timers/synced_timers.h"

namespace lw {

void FeatureTestDelivery::Initialize() {
  SubscribeIfPresent(disposer_, server_.FeatureTests(), [this](const std::vector<FeatureTestDto>& tests) {
    for (const FeatureTestDto& test : tests) Receive(test);
  });
}

void FeatureTestDelivery::Receive(const FeatureTestDto& test) {
  if (const AbTestPushNotificationData* stored = persistence_.AbTests().Find(test.Name);
      stored && stored->UpdateNumber == test.UpdateNumber)
    return;
  const DateTime now = Clock::UtcNow();
  const auto at = [now](double seconds) { return TimeAfter(now, seconds); };
  const std::optional<DateTime> sampleStart = at(test.SecondsToSampleStart), sampleEnd = at(test.SecondsToSampleEnd),
                                start = at(test.SecondsToStart), end = at(test.SecondsToEnd);
  if (test.Name.empty() || !sampleStart || !sampleEnd || !start || !end) {
    logger_.Warning("The feature test \"{0}\" has no name or times out of range, and was left out", test.Name);
    return;
  }
  const bool knownFeature = test.Feature && IsDefined(static_cast<AbTestFeatureType>(*test.Feature));
  if (test.Feature && !knownFeature)
    logger_.Warning("The feature test {0} names the unknown feature {1}, and switches none", test.Name, *test.Feature);
  persistence_.UpdateWithNewData(
      {.Name = test.Name,
       .Group = test.Group,
       .SampleStartDate = {*sampleStart},
       .SampleEndDate = {*sampleEnd},
       .StartDate = {*start},
       .StartImmediately = test.StartImmediately,
       .EndDate = {*end},
       .DisableFeatureOnEnd = test.DisableFeatureOnEnd,
       .ContainsFeatureData = knownFeature && test.FeatureEnabled.has_value(),
       .Feature = knownFeature ? static_cast<AbTestFeatureType>(*test.Feature) : AbTestFeatureType::Logging,
       .FeatureEnabled = test.FeatureEnabled.value_or(false),
       .FeaturePayload = test.FeaturePayload,
       .MainResponse = test.MainResponse,
       .TargetResponseValue = test.TargetResponseValue,
       .TargetSampleSize = test.TargetSampleSize,
       .SignificanceCriteria = test.SignificanceCriteria,
       .UpdateNumber = test.UpdateNumber,
       .TimeOfArrival = {now}});
}

ActiveAbTestModel::ActiveAbTestModel(AbTestPushNotificationPersistence& persistence, IDispatcher& dispatcher,
                                     ICustomLifecycle& timers, IDisposer& disposer)
    : tests_(persistence.AbTests()), dispatcher_(dispatcher), timers_(timers), disposer_(disposer) {}

void ActiveAbTestModel::Initialize() {
  MergeAsUnit(tests_.ObserveCountChanged(), tests_.ObserveReplace()).StartWith({}).Subscribe(disposer_, [this] {
    timers_.Reset();
    const DateTime now = Clock::UtcNow();
    for (const auto& [name, test] : tests_) {
      if (test.SampleStartDate.Time > now) UpdateAt(test.SampleStartDate.Time);
      if (test.EndDate.Time > now) UpdateAt(test.EndDate.Time);
    }
    Update();
  });
}

void ActiveAbTestModel::Update() {
  const DateTime now = Clock::UtcNow();
  const AbTestPushNotificationData* newest = nullptr;
  for (const auto& [name, test] : tests_) {
    if (test.SampleStartDate.Time > now || now > test.EndDate.Time) continue;
    if (!newest || test.TimeOfArrival.Time > newest->TimeOfArrival.Time) newest = &test;
  }
  // The record has no equality of its own; any field that changed counts.
  std::string text = newest ? ToJsonText(*newest) : std::string();
  if (text == activeText_) return;
  activeText_ = std::move(text);
  active_.Set(newest ? std::optional(*newest) : std::nullopt);
}

void ActiveAbTestModel::UpdateAt(DateTime moment) {
  auto& timer = Make<SyncedCountdownTimer>(timers_, timers_, dispatcher_.OnApplicationPauseLeave());
  // A test is still active at its very end, so the update has to come after the moment.
  timer.StartFromNow(moment + TimeSpan::FromMilliseconds(1));
  timer.IsExpired().IfTrue().First().Subscribe(timers_, [this] { Update(); });
}

void ActiveAbTestReporter::Initialize() {
  tests_.ActiveAbTest().Subscribe(disposer_, [this](const std::optional<AbTestPushNotificationData>& test) {
    attributes_.SetAbTest(test ? test->Name : "NotInAbTest");
  });
  metadata_.FollowActiveAbTest(disposer_, tests_.ActiveAbTest());
}

std::string ActiveAbTestInfoStringService::MapToInfo(const std::optional<AbTestPushNotificationData>& test) const {
  if (!test) return {};
  return cipher_.Encrypt(GetInfoString(*test), config_.PassPhrase, 128, CipherMode::ECB);
}

std::string ActiveAbTestInfoStringService::GetInfoString(const AbTestPushNotificationData& test) const {
  return "\"" + test.Name + "\" \"" + test.Group + "\"";
}

void ActiveAbTestInfoModel::Initialize() {
  tests_.ActiveAbTest().Subscribe(disposer_, [this](const std::optional<AbTestPushNotificationData>& test) {
    info_.Set(strings_.MapToInfo(test));
  });
}

std::string ConnectedText(const std::string& connected, const std::string& testInfo) {
  return testInfo.empty() ? connected : connected + " | " + testInfo;
}

void AbTestInstaller::InstallBindings(Container& savegame) {
  savegame.BindSingle<FeatureTestDelivery>();
  savegame.BindSingle<ActiveAbTestModel>();
  savegame.BindSingle<ActiveAbTestReporter>();
  savegame.BindSingle<ActiveAbTestInfoStringService>();
  savegame.BindSingle<ActiveAbTestInfoModel>();
}

}  // namespace lw
