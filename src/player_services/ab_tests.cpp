/*
 * Decides from the stored A/B tests which features are on, and switches them. The persistence
 * keeps the tests in the savegame and in an observable map; the model reduces that map to one
 * state per feature type, where nullopt means off and a string is the payload. The service
 * compares old and new states and calls the matching feature. Timers make the model look again
 * when a test starts or ends.
 */
#include "player_services/ab_tests.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "engine/container/container.h"
#include "framework/events/dispatcher.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/savegame.h"
#include "utility/logging/logger.h"
#include "utility/timers/synced_timers.h"

namespace lw {

AbTestPushNotificationPersistence::AbTestPushNotificationPersistence(Savegame& savegame) : stored_(savegame.AbTests) {
  for (const auto& test : stored_) tests_.Set(test->Name, *test);
}

void AbTestPushNotificationPersistence::UpdateWithNewData(const AbTestPushNotificationData& test) {
  // A test that comes again is removed and appended anew, so names stay unique and the front is
  // the one that has gone longest without an update.
  std::erase_if(stored_, [&test](const auto& stored) { return stored->Name == test.Name; });
  AddRecord(stored_, test);
  tests_.Set(test.Name, test);
  // A call adds at most one record, so taking out one is enough to get back to the limit.
  if (stored_.size() <= AbTestDataSavegame::MostKept) return;
  // Copied, because the erase below destroys the record that holds the name.
  const std::string oldest = stored_.front()->Name;
  Logger("AbTests").Warning("More than {0} A/B tests came; the one that came first, {1}, is left out",
                            AbTestDataSavegame::MostKept, oldest);
  stored_.erase(stored_.begin());
  tests_.Remove(oldest);
}

AbTestFeatureModel::AbTestFeatureModel(AbTestPushNotificationPersistence& persistence, IDispatcher& dispatcher,
                                       ICustomLifecycle& timers, IDisposer& disposer)
    : tests_(persistence.AbTests()), dispatcher_(dispatcher), timers_(timers), disposer_(disposer) {}

void AbTestFeatureModel::Initialize() {
  // Count changes cover added and removed tests, replacements cover a test that came again, and
  // StartWith gives the first calculation for the tests already stored.
  MergeAsUnit(tests_.ObserveCountChanged(), tests_.ObserveReplace()).StartWith({}).Subscribe(disposer_, [this] {
    UpdateStates();
  });
}

void AbTestFeatureModel::UpdateStates() {
  std::vector<AbTestFeatureType> types;
  // Types that already have a state are included even if their last test is gone; otherwise such a
  // feature would keep its old state instead of becoming nullopt.
  for (const auto& [type, state] : states_) types.push_back(type);
  for (const auto& [name, test] : tests_) {
    if (test.ContainsFeatureData && std::ranges::find(types, test.Feature) == types.end())
      types.push_back(test.Feature);
  }
  for (const AbTestFeatureType type : types) states_.Set(type, StateOf(type));

  // Drops the timers of the previous pass, which would otherwise pile up with each update.
  timers_.Reset();
  for (const auto& [name, test] : tests_) {
    UpdateAt(test.StartDate.Time);
    UpdateAt(test.EndDate.Time);
  }
}

// Only the test that arrived last counts for a type, even if it is disabled or not running yet. If
// an older test is running and a newer one starts tomorrow, the feature is off until then. On
// equal arrival times the first one found stays.
AbTestFeatureState AbTestFeatureModel::StateOf(AbTestFeatureType type) const {
  const AbTestPushNotificationData* newest = nullptr;
  for (const auto& [name, test] : tests_) {
    if (!test.ContainsFeatureData || test.Feature != type) continue;
    if (!newest || test.TimeOfArrival.Time > newest->TimeOfArrival.Time) newest = &test;
  }
  if (!newest || !newest->FeatureEnabled) return std::nullopt;

  const DateTime now = Clock::UtcNow();
  const bool started = newest->StartImmediately || newest->StartDate.Time <= now;
  // The end date matters only with DisableFeatureOnEnd, and the comparison is strict: at the end
  // date itself the test still runs.
  const bool ended = newest->DisableFeatureOnEnd && now > newest->EndDate.Time;
  return started && !ended ? AbTestFeatureState(newest->FeaturePayload) : std::nullopt;
}

void AbTestFeatureModel::UpdateAt(DateTime moment) {
  // A moment that has passed is already reflected in the states and needs no timer.
  if (moment < Clock::UtcNow()) return;
  auto& timer = Make<SyncedCountdownTimer>(timers_, timers_, dispatcher_.OnApplicationPauseLeave());
  // A test still runs at its very end, so the update has to come after the moment.
  timer.StartFromNow(moment + TimeSpan::FromMilliseconds(1));
  timer.IsExpired().IfTrue().First().Subscribe(timers_, [this] { UpdateStates(); });
}

AbTestFeatureService::AbTestFeatureService(All<IAbTestFeature> features, AbTestFeatureModel& model, IDisposer& disposer)
    : states_(model.FeatureStates()), disposer_(disposer) {
  for (IAbTestFeature* feature : features) {
    // A state is switched through exactly one feature, so a second one of the same type is refused
    // at construction.
    if (features_.Contains(feature->Feature()))
      throw ArgumentError(Format("Two features of the type {0}", feature->Feature()));
    features_.Set(feature->Feature(), feature);
  }
}

void AbTestFeatureService::Initialize() {
  // States that exist already raise no add event, so they are applied by hand first. That way it
  // does not matter whether the model was initialized before this service or after it.
  for (const auto& [type, state] : states_) Switch(type, std::nullopt, state);
  states_.ObserveAdd().Subscribe(disposer_,
                                 [this](const auto& added) { Switch(added.Key, std::nullopt, added.Value); });
  states_.ObserveReplace().Subscribe(
      disposer_, [this](const auto& change) { Switch(change.Key, change.OldValue, change.NewValue); });
  disposer_.OnDisposal([this] {
    // Runs the switch backwards at the end, so that no feature stays on beyond the savegame's
    // lifetime.
    for (const auto& [type, state] : states_) Switch(type, state, std::nullopt);
  });
}

void AbTestFeatureService::ActivateFeature(AbTestFeatureType type, const AbTestFeatureState& payload) {
  const AbTestFeatureState* current = states_.Find(type);
  Switch(type, current ? *current : std::nullopt, payload);
}

void AbTestFeatureService::DeactivateFeature(AbTestFeatureType type) {
  if (features_.Contains(type)) features_.At(type)->DeactivateFeature();
}

// Off to on activates, on to off deactivates, and a changed payload updates: "a" to "b" is one
// UpdateFeature call, without a deactivation between. Equal states do nothing, which matters
// because the model sets every state on each pass. A type without a bound feature is ignored.
void AbTestFeatureService::Switch(AbTestFeatureType type, const AbTestFeatureState& from,
                                  const AbTestFeatureState& to) {
  if (from == to || !features_.Contains(type)) return;
  IAbTestFeature& feature = *features_.At(type);
  if (!to) {
    feature.DeactivateFeature();
  } else if (!from) {
    feature.ActivateFeature(*to);
  } else {
    feature.UpdateFeature(*from, *to);
  }
}

void InstallAbTests(Container& savegame) {
  savegame.BindSingle<AbTestPushNotificationPersistence>();
  savegame.BindSingle<AbTestFeatureModel>();
  savegame.BindSingle<AbTestFeatureService>();

  // Each of these needs a Feature() type of its own, or the service's constructor throws.
  savegame.BindSingle<LoggingAbTestFeature>();
  savegame.BindSingle<DummyAbTestFeature>();
  savegame.BindSingle<NoAdsAbTestFeature>();
  savegame.BindSingle<EarlyGameUnlockMoveAbTestFeature>();
  savegame.BindSingle<SuperCashReductionAbTestFeature>();
}

}  // namespace lw
