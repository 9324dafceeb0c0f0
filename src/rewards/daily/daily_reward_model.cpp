/*
 * Keeps the calendar's state, decides when a claim is open, and pays it. Evaluate compares the
 * stored date with the local one, sets canClaim_ and restarts the countdown; it runs on the
 * countdown's callback, on the tutorial flag, on the return from a pause and within a claim. Claim
 * is reached from the collect command or from a rewarded video, and leaves the grant, the report
 * and the event to the provider. Position and date live in the savegame record, and Claim ends by
 * asking for a save.
 */
#include "rewards/daily/daily_reward_model.h"

#include <algorithm>

#include "ads/rewarded_video.h"
#include "analytics/analytics_context.h"
#include "analytics/purchase_interaction.h"
#include "analytics/transactions.h"
#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "engine/core/process_wide.h"
#include "framework/events/dispatcher.h"
#include "items/consumables/item_transactions.h"
#include "player_services/ab_test_features.h"
#include "rewards/rewards_events.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame_events.h"
#include "shop/shop_events.h"
#include "tutorial_flags/tutorial_flags.h"
#include "tutorial_flags/tutorial_persistence.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"
#include "utility/timers/time_utility.h"

namespace lw {

DailyRewardPersistence::DailyRewardPersistence(DailyRewardSavegame& record, IDailyRewardData& data, ILogger& logger,
                                               IDisposer& disposer)
    : record_(record) {
  // The check comes before the first Set, so that cyclePosition_ starts with a position the
  // calendar has: with 28 days, a stored 0 or 29 becomes 1.
  if (record.CyclePos < 1 || record.CyclePos > data.MaxCycleIndex()) {
    logger.Warning("The daily reward's stored position {0} is not in the calendar; it starts again at 1",
                   record.CyclePos);
    record.CyclePos = 1;
  }
  cyclePosition_.Set(record.CyclePos);
  // Callers set the position through the handle that CyclePosition() returns, and this
  // subscription carries it to the record.
  cyclePosition_.Subscribe(disposer, [this](int position) { record_.CyclePos = position; });
}

DateTime DailyRewardPersistence::LastRewardReceived() const {
  return record_.LastRewardReceivedTimeStamp.Time;
}

void DailyRewardPersistence::SetLastRewardReceived(DateTime local) {
  record_.LastRewardReceivedTimeStamp.Time = local;
}

DailyRewardConsumableProvider::DailyRewardConsumableProvider(IDailyRewardData& data, IConsumableItemModelPool& items,
                                                             ISuperCashReductionAbTestFeature& reduction,
                                                             ITransactionHandlerService& reports,
                                                             ItemTransactionLines& lines, IEventBus& bus)
    : data_(data), items_(items), reduction_(reduction), reports_(reports), lines_(lines), bus_(bus) {}

IConsumable& DailyRewardConsumableProvider::GetConsumable(int position) const {
  // The flag is read at each call, so the same position can give another item once the flag
  // changes.
  const int id = data_.ItemId(position, reduction_.IsSCReductionFeatureEnabled().Value());
  IConsumableItem* entry = items_.GetConsumableItem(id);
  if (!entry) throw ContentError("tables/DailyReward.csv", 0, Format("item {0} is not an item of the game", id));
  return entry->Consumable();
}

void DailyRewardConsumableProvider::ClaimConsumable(int position, bool doubled) {
  // Looked up before anything is granted, so that an item which cannot be found throws with
  // nothing received.
  IConsumable& item = GetConsumable(position);
  item.Receive(ConsumableContext::DailyReward);
  if (doubled) item.Receive(ConsumableContext::DailyReward);
  const AnalyticsContext context = AnalyticsContextGenerator::DailyReward(position);
  // A doubled claim is two full grants, reported as one batch of two lines under the ad's own
  // source.
  if (doubled) {
    reports_.OnTransactionBatch(TransactionSource::CollectDailyRewardAd, {},
                                {lines_.ConsumableToTransactionData(item), lines_.ConsumableToTransactionData(item)},
                                context);
  } else {
    reports_.OnTransaction(TransactionSource::CollectDailyReward, {}, {lines_.ConsumableToTransactionData(item)},
                           context);
  }
  // Published once even for a doubled claim, which the last field tells. The model has not moved
  // the position on yet, so a listener that asks for the current position still gets the claimed
  // day.
  bus_.Publish(DailyRewardClaimedSuccessfulEvent{item.Id(), item.Type(), position, doubled});
}

namespace {

// Lets every claim be made; it lasts for the run, as the developer tools set it.
struct DailyRewardDebugCheatFlag {
  bool On = false;
};

bool& DailyRewardDebugCheat() {
  return ProcessWide<DailyRewardDebugCheatFlag>().On;
}

}  // namespace

// The collect command is built on canClaim_, so that property must stay declared ahead of it in
// the class: members are built in the order of their declaration.
DailyRewardModel::DailyRewardModel(DailyRewardPersistence& persistence, IDailyRewardData& data,
                                   IDailyRewardConsumableProvider& provider, ITutorialModel& tutorial,
                                   GeneralTutorialPersistence& visits, IAdModel& ads,
                                   IPurchaseInteractionTrackingService& interactions, IDispatcher& dispatcher)
    : persistence_(persistence),
      data_(data),
      provider_(provider),
      tutorial_(tutorial),
      visits_(visits),
      ads_(ads),
      interactions_(interactions),
      collect_(Disposer(), canClaim_, false),
      timer_(std::make_unique<CountdownTimer>(Disposer(), [this] { Evaluate(); })) {
  collect_.Subscribe(Disposer(), [this] { Claim(false); });
  tutorial.DailyRewardsEnabled().Subscribe(Disposer(), [this](bool) { Evaluate(); });
  dispatcher.OnApplicationPauseLeave().Subscribe(Disposer(), [this] { Evaluate(); });
}

// At 22:00 on the day of the last claim, midnight is 7200 seconds away and the result is 7201. If
// the last claim lies one day ahead, its day counts instead: 7200 + 86400 + 1 = 93601. The added
// second keeps the countdown from ending before midnight, when Evaluate would still find the same
// date.
std::int64_t DailyRewardModel::SecondsToNextClaim(DateTime localNow, DateTime lastClaimLocal) {
  const DateTime day = std::max(localNow.Date(), lastClaimLocal.Date());
  return (day.AddDays(1) - localNow).WholeSeconds() + 1;
}

void DailyRewardModel::Evaluate() {
  const DateTime now = Clock::LocalNow();
  // A last claim up to two days ahead (the clock went back a day, or the device flew west) stays as it is: were it
  // moved to now, the day would pay again once the clock came forward or the device home. The next claim waits until
  // local now has passed the claim's day. A claim further ahead becomes today's, so that it locks the reward for no
  // more than a day.
  DateTime last = persistence_.LastRewardReceived();
  if (TimeUtility::PullBackFutureDay(last)) {
    last = last.Date();
    persistence_.SetLastRewardReceived(last);
  }
  // Whole dates are compared, not hours: after a claim at 23:59 the next is open at midnight. The
  // cheat passes over both the tutorial and the date.
  const bool claimable =
      DailyRewardDebugCheat() || (tutorial_.DailyRewardsEnabled().Value() && last.Date() < now.Date());
  canClaim_.Set(claimable);
  timer_->Start(SecondsToNextClaim(now, last));
}

// The order matters. The position is read before it moves, and the date is stored and evaluated
// before the grant, so that listeners to the grant find the claim already closed unless the cheat
// is on. The save is asked for last, so that the record then holds the date, the grant and the new
// position together.
void DailyRewardModel::Claim(bool doubled) {
  const int position = persistence_.CyclePosition().Value();
  persistence_.SetLastRewardReceived(Clock::LocalNow().Date());
  Evaluate();
  provider_.ClaimConsumable(position, doubled);
  // The last day wraps to the first: with 28 days, 27 gives 28, and 28 gives 28 % 28 + 1 = 1.
  persistence_.CyclePosition().Set(position % data_.MaxCycleIndex() + 1);
  Publish(SaveSavegameNowCommand{});
}

// Once day 4 is claimed the position is 5: day 4 is Collected, day 5 CurrentLocked until the next
// claim opens, and day 6 Future. After the wrap to 1, all later days are Future again.
DailyRewardPreviewState DailyRewardModel::GetPreviewState(int position) const {
  const int current = persistence_.CyclePosition().Value();
  if (position == current)
    return canClaim_.Value() ? DailyRewardPreviewState::CurrentUnlock : DailyRewardPreviewState::CurrentLocked;
  return current < position ? DailyRewardPreviewState::Future : DailyRewardPreviewState::Collected;
}

Observable<bool> DailyRewardModel::ShouldShowDailyRewardNotification() const {
  return visits_.HasVisitedDailyRewardAtLeastOnce.Negate();
}

void DailyRewardModel::VisitDailyReward() {
  visits_.HasVisitedDailyRewardAtLeastOnce.Set(true);
  Publish(OpenShopCommand{ShopCategoryType::DailyDeals});
  interactions_.StartRecording(InteractionAccessPoint::BubbleDailyReward, {});
}

void DailyRewardModel::ShowRewardVideo() {
  ads_.ShowVideo(RewardedVideoType::DoubleDailyReward).Then(Disposer(), [this](RewardedVideoResult result) {
    // A video that failed, or for which there was no ad, pays double like a finished one. Any
    // other result pays nothing and leaves the claim as it was.
    const bool pays = result == RewardedVideoResult::Failed || result == RewardedVideoResult::Finished ||
                      result == RewardedVideoResult::NoAdsRewarded;
    if (pays) Claim(true);
  });
}

void DailyRewardModel::CheatForceEnableCanClaim(bool enabled) {
  DailyRewardDebugCheat() = enabled;
  Evaluate();
}

// Opens the claim directly, without Evaluate, so it stays open only until the next evaluation
// judges the date given here. The position must be one of the calendar's, since listeners look up
// its item.
void DailyRewardModel::SetRewardRotation(DateTime lastClaimLocal, int position) {
  persistence_.SetLastRewardReceived(lastClaimLocal);
  persistence_.CyclePosition().Set(position);
  canClaim_.Set(true);
}

}  // namespace lw
