/*
 * Decides when the special offers are on sale. The models derive their state from the savegame,
 * the config, the clock or game events, and combine it with Enabled() into isPurchasable_, which
 * panels and prompts here ask before they open. Timers and returns from a pause make the timed
 * models compute that state again. A trigger offer first waits for a strategy that
 * TriggerStrategyFactory makes, then runs for a fixed time. In every model Buy grants the goods
 * first, then writes the purchase to the shared IapSavegame, and refreshes the flags that depend
 * on it.
 */
#include "shop/offers/special_offers.h"

#include <algorithm>

#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "engine/core/numeric.h"
#include "engine/core/process_wide.h"
#include "engine/reactive/timers.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/lifetime/disposer.h"
#include "mine/economy/boosts.h"
#include "player_services/player_test_interfaces.h"
#include "savegame/model/offer_records.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offers/offer_config.h"
#include "shop/offers/offer_panel_turns.h"
#include "shop/offers/offers_events.h"
#include "shop/shop_events.h"
#include "shop/specials/specials_interfaces.h"
#include "tutorial_flags/skill_tutorial_interfaces.h"
#include "tutorial_flags/tutorial_flags.h"
#include "utility/collections/comparers.h"
#include "utility/text/format.h"
#include "utility/timers/time_utility.h"

namespace lw {
namespace {}  // namespace

// The field order carries the setup: IsActive reads isAlreadyBought_, so active_ comes after it,
// and expired_ and isPurchasable_ are built on the timer and the flag before them. Both lifecycles
// must exist before the body runs, because its subscriptions queue prompts on them.
StarterPackageOfferModel::StarterPackageOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                                   const IapOfferConfig& config, IapSavegame& record,
                                                   ITutorialModel& tutorial, OfferPanelTurns& panels,
                                                   IDispatcher& dispatcher, IEventBus& bus, IDisposer& disposer,
                                                   const StarterPackagePrompt& prompt, IapProduct product,
                                                   std::vector<IapPackageLine> packages)
    : IapOfferModel(listings, purchases, std::move(product), std::move(packages)),
      config_(config),
      record_(record),
      tutorial_(tutorial),
      panels_(panels),
      dispatcher_(dispatcher),
      bus_(bus),
      disposer_(disposer),
      prompt_(prompt),
      isAlreadyBought_(IsInBoughtOffers()),
      active_(IsActive()),
      endTimer_(disposer),
      expired_(endTimer_.TimeLeftSeconds()
                   .Select([](std::int64_t seconds) { return seconds < 1; })
                   .ToReadOnlyProperty(disposer)),
      isPurchasable_(CombineLatest(active_, Enabled(), [](bool active, bool enabled) { return active && enabled; })
                         .ToReadOnlyProperty(disposer, false)),
      lastChance_(CustomLifecycle::Create(disposer)),
      repeatingPrompt_(CustomLifecycle::Create(disposer)) {
  InitializeTimer();
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { InitializeTimer(); });
  // A newly unlocked mine region is the moment at which the conditions for activation are checked.
  // A package unlocked earlier needs no event, since StarterPackageUnlocked is kept in the
  // savegame.
  bus.OnEvent<MineRegionUnlockedEvent>().Subscribe(disposer, [this] {
    if (ShouldActivateStarterPackage()) ActivateOffer();
  });
  // expired_ serves only as a signal here: its value is ignored, and ShouldShowLastChance measures
  // the remaining time itself. It is needed because isPurchasable_ can stay true when the sale
  // runs out, and would then report no change.
  CombineLatest(expired_, isPurchasable_, [](bool, bool purchasable) {
    return purchasable;
  }).Subscribe(disposer, [this](bool purchasable) {
    if (purchasable && ShouldShowLastChance()) ScheduleLastChanceInterstitial();
  });
  SetupInterstitialAbTest();
}

// A window opened while the clock was further ahead than it lasts is open for its whole duration from the moment the
// clock is seen back.
std::int64_t StarterPackageOfferModel::RemainingDuration() const {
  const std::int64_t duration = config_.ProgressOffer.StarterPackageDuration;
  // A reference into the savegame: although the method is const, a start that lies too far ahead
  // is corrected in the record itself.
  DateTime& start = record_.StarterPackageOfferStart.Time;
  TimeUtility::PullBackFromFuture(start, TimeSpan::FromSeconds(static_cast<double>(duration)), Clock::LocalNow());
  // Goes below zero after the end: with a duration of 3600, a start 1000 seconds ago gives 2600
  // and one 4000 seconds ago gives -400. Callers therefore compare with 1 or 0 and not for
  // equality.
  return duration - TimeUtility::GetLocalTimeSecondsSince(start);
}

// The last chance begins when less than one second of the sale is left and lasts until the id is
// in the list of offers already shown, which OpenLastChanceInterstitial sees to.
bool StarterPackageOfferModel::ShouldShowLastChance() const {
  const std::vector<int>& shown = record_.OffersAlreadyShownAtStartUp;
  return RemainingDuration() < 1 && std::ranges::find(shown, IapId()) == shown.end() && Settings().Enabled;
}

// The offer outlives its own duration: once the time is up it stays active for the last chance,
// until that has been shown or the package is bought.
bool StarterPackageOfferModel::IsActive() const {
  return record_.StarterPackageUnlocked && !isAlreadyBought_.Value() &&
         (RemainingDuration() > 0 || ShouldShowLastChance());
}

bool StarterPackageOfferModel::IsFirstMineUnprestiged() const {
  const ITutorialModel& tutorial = tutorial_;
  return tutorial.CurrentMineNumber() == IMineIdentifierData::CoalMineId &&
         tutorial.GetPrestigeCountForMine(IMineIdentifierData::CoalMineId) < 1;
}

bool StarterPackageOfferModel::ShouldActivateStarterPackage() const {
  const int shafts = tutorial_.CurrentTier().Value();
  const ProgressOfferData& data = config_.ProgressOffer;
  // Both tiers are inclusive: with limits of 3 and 5, the tiers 3, 4 and 5 activate the offer,
  // while 2 and 6 do not.
  return data.TierToShowStarterPackage <= shafts && shafts <= data.MaxTierToShowStarterPackage && Settings().Enabled &&
         IsFirstMineUnprestiged();
}

void StarterPackageOfferModel::ActivateOffer() {
  IapSavegame& record = record_;
  // Only the first activation sets the start and opens the panel. Without the old value, each
  // further region unlocked within the tiers would start the sale anew.
  const bool wasUnlocked = std::exchange(record.StarterPackageUnlocked, true);
  if (!wasUnlocked) record.StarterPackageOfferStart.Time = Clock::LocalNow();
  // Must come before the panel is opened: it sets active_, on which isPurchasable_ depends, and
  // OpenPanelByItself does nothing while that is false.
  InitializeTimer();
  if (!wasUnlocked) OpenPanelByItself();
}

void StarterPackageOfferModel::OpenPanelByItself() {
  if (isPurchasable_.Value()) {
    panels_.Open(OpenStarterPackageOfferPanelCommand{IapId(), InterstitialOpeningReason::Automatically});
  }
}

// Brings both the flag and the countdown in line with the record and the clock. They can differ:
// in the last chance the timer is stopped while active_ is still true.
void StarterPackageOfferModel::InitializeTimer() {
  active_.Set(IsActive());
  if (RemainingDuration() < 1 || !record_.StarterPackageUnlocked) {
    endTimer_.Stop();
  } else {
    endTimer_.Update(RemainingDuration());
  }
}

void StarterPackageOfferModel::ScheduleLastChanceInterstitial() {
  // Both signals in the constructor can lead here, so an earlier turn is dropped and only one last
  // chance waits in the queue.
  lastChance_.Reset();
  panels_.AtNextTurn(PanelQueuePriority::ProgressInterstitial, 1, lastChance_,
                     [this] { OpenLastChanceInterstitial(); });
}

void StarterPackageOfferModel::OpenLastChanceInterstitial() {
  // Time passes between queueing and the turn, so both conditions are asked again; the package may
  // have been bought or disabled by then.
  if (!isPurchasable_.Value() || !ShouldShowLastChance()) return;
  // The last chance is over once its panel closes, whatever closed it.
  bus_.OnEvent<ProgressOfferPanelClosedEvent>()
      .First([this](const ProgressOfferPanelClosedEvent& event) { return std::abs(event.OfferId) == IapId(); })
      .Subscribe(lastChance_, [this] {
        record_.OffersAlreadyShownAtStartUp.push_back(IapId());
        // With the id now in the shown list, ShouldShowLastChance is false, and this call turns
        // active_ off.
        InitializeTimer();
      });
  panels_.Open(OpenStarterPackageOfferPanelCommand{IapId(), InterstitialOpeningReason::Automatically});
}

void StarterPackageOfferModel::Buy(const std::string& transactionId) {
  Grant(transactionId);
  AddToBoughtOffers();
  // Set before IsActive is asked, which reads this flag. The change also stops the repeating
  // prompt through the subscription made in SetupInterstitialAbTest.
  isAlreadyBought_.Set(true);
  active_.Set(IsActive());
  // A last chance still queued, or waiting for its panel to close, is dropped with the purchase.
  lastChance_.Reset();
}

// The prompt stops for good once the offer is bought or its sale has run out (the last chance takes over then).
void StarterPackageOfferModel::SetupInterstitialAbTest() {
  if (isAlreadyBought_.Value()) return;
  // The choice can change while the game runs: each value either sets the prompt up or takes it
  // down.
  prompt_.Test.UsesRepeatingInterstitial().Subscribe(disposer_, [this](bool repeating) {
    if (repeating) {
      SetupRepeatingInterstitial();
    } else {
      StopRepeatingInterstitial();
    }
  });
  // Skip(1) passes over the first value of expired_, so that the state found at setup does not
  // stop the prompt; a later run-out does.
  Merge(isAlreadyBought_.IfTrue().AsUnit(), expired_.Skip(1).IfTrue().AsUnit()).Subscribe(disposer_, [this] {
    StopRepeatingInterstitial();
  });
}

void StarterPackageOfferModel::StopRepeatingInterstitial() {
  repeatingPrompt_.Reset();
}

// An active offer waits for the info panel to close. One that is not active yet waits for its
// activation and then starts with the delay, because ActivateOffer opens the panel itself at that
// moment.
void StarterPackageOfferModel::SetupRepeatingInterstitial() {
  if (active_.Value()) return ScheduleInterstitialTrigger();
  repeatingPrompt_.Reset();
  active_.IfTrue().First().Subscribe(repeatingPrompt_, [this] { ScheduleDelayForNextInterstitialTrigger(); });
}

// One half of a loop: after the info panel closes and the set seconds pass, the panel opens, and
// the delay leads back here. Each stage resets repeatingPrompt_ first, so only one stage is ever
// pending, and a single reset ends the whole loop.
void StarterPackageOfferModel::ScheduleInterstitialTrigger() {
  repeatingPrompt_.Reset();
  prompt_.InfoPanelClosed.First([this](Unit) { return IsActive(); }).Subscribe(repeatingPrompt_, [this] {
    panels_.AtNextTurn(PanelQueuePriority::ProgressInterstitial,
                       static_cast<float>(prompt_.Test.SecondsToShowInterstitial()), repeatingPrompt_, [this] {
                         OpenPanelByItself();
                         // Runs even if the panel did not open because the offer was not
                         // purchasable, so the loop goes on.
                         ScheduleDelayForNextInterstitialTrigger();
                       });
  });
}

// Counted on the clock, so that time away counts: checked every minute and at every return to the game.
void StarterPackageOfferModel::ScheduleDelayForNextInterstitialTrigger() {
  repeatingPrompt_.Reset();
  // Fixed once as a point in time and copied into the check. With a delay of 30 minutes set at
  // 12:00, a player who leaves at 12:10 and returns at 12:45 passes the check on return.
  const DateTime repeatAt = Clock::UtcNow() + TimeSpan::FromMinutes(prompt_.Test.MinutesToDelayInterstitialRepeat());
  const auto check = [this, repeatAt] {
    // ScheduleInterstitialTrigger resets repeatingPrompt_, which ends both the minute check and
    // the pause subscription, so the check succeeds only once.
    if (Clock::UtcNow() >= repeatAt) ScheduleInterstitialTrigger();
  };
  Every(repeatingPrompt_, 60, check);
  dispatcher_.OnApplicationPauseLeave().Subscribe(repeatingPrompt_, check);
}

// One switch for all scheduled offers of the process, returned by reference so that callers can
// set it. While it is on, every day counts as the right weekday; the windows still end by their
// duration.
bool& ScheduledOfferModel::SimulateCorrectDayOfWeek() {
  struct Switch {
    bool On = false;
  };
  return ProcessWide<Switch>().On;
}

ScheduledOfferModel::ScheduledOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                         const IapOfferConfig& config, IapSavegame& record,
                                         IOfferModelNotificationPersistence& seenOffers, ITutorialModel& tutorial,
                                         const ISkillTutorialModel& skillTutorial, IDispatcher& dispatcher,
                                         IEventBus& bus, IDisposer& disposer, IapProduct product,
                                         std::vector<IapPackageLine> packages)
    : IapOfferModel(listings, purchases, std::move(product), std::move(packages)),
      record_(record),
      seenOffers_(seenOffers),
      tutorial_(tutorial),
      schedule_([&]() -> const ScheduledOfferData& {
        // An offer without a schedule cannot be built: the constructor throws, so the other
        // methods can use schedule_ without a check. It must be set before active_, since IsActive
        // reads it.
        const ScheduledOfferData* schedule = config.GetScheduledOfferData(Id());
        if (!schedule)
          throw ContentError("config/offers.json", 0, Format("The scheduled offer {0} has no schedule", IapId()));
        return *schedule;
      }()),
      isAlreadyBought_(LastImpression() && LastImpression()->Bought),
      active_(IsActive()),
      startTimer_(disposer, [this] { Refresh(); }),
      endTimer_(disposer, [this] { Refresh(); }),
      isPurchasable_(CombineLatest(active_, Enabled(), skillTutorial.IsTutorialActive(),
                                   [waits = schedule_.RequiresSkillTutorial](bool active, bool enabled, bool tutorial) {
                                     return active && enabled && !(waits && tutorial);
                                   })
                         .ToReadOnlyProperty(disposer, false)) {
  // The same three steps as in Refresh, in the same order.
  RemoveOutdatedImpressions();
  AddImpressionIfNecessary();
  UpdateState();
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { Refresh(); });
  bus.OnEvent<CheatResetAllScheduledOffersEvent>().Subscribe(disposer, [this] {
    std::erase_if(record_.ScheduledOfferImpressions,
                  [this](const auto& impression) { return impression->IapId == Id(); });
    Refresh();
  });
}

// Null when the offer has no impression. The savegame's list owns the record, so the pointer must
// not be kept across a call that erases impressions.
ScheduledOfferImpression* ScheduledOfferModel::LastImpression() const {
  return FindRecord(record_.ScheduledOfferImpressions, &ScheduledOfferImpression::IapId, Id()).get();
}

bool ScheduledOfferModel::IsCorrectDayOfTheWeek(DateTime localDate) const {
  return SimulateCorrectDayOfWeek() || localDate.DayOfWeek() == schedule_.DayOfTheWeek;
}

// The start belongs to the window, the end does not: with 120 minutes, an impression of 10:00 is
// active at 11:59 and no longer at 12:00. One that lies ahead of now is not active.
bool ScheduledOfferModel::LastImpressionStillActive(const ScheduledOfferImpression& impression) const {
  const TimeSpan since = Clock::LocalNow() - impression.Time.Time;
  return since >= TimeSpan{} && since < TimeSpan::FromMinutes(schedule_.DurationInMinutes);
}

DateTime ScheduledOfferModel::OfferEndTime(const ScheduledOfferImpression& impression) const {
  return impression.Time.Time + TimeSpan::FromMinutes(schedule_.DurationInMinutes);
}

bool ScheduledOfferModel::IsActive() const {
  const ScheduledOfferImpression* impression = LastImpression();
  // Once there is an impression, its window decides and not the weekday. An offer begun at 23:00
  // with 180 minutes therefore runs until 02:00 of the next day.
  const bool inRange = impression ? LastImpressionStillActive(*impression) : IsCorrectDayOfTheWeek(Clock::LocalNow());
  return tutorial_.IsGoldMineUnlocked() && inRange && !(impression && impression->Bought);
}

DateTime ScheduledOfferModel::OfferStartTime() const {
  const ScheduledOfferImpression* impression = LastImpression();
  DateTime date = TimeUtility::LocalDateNow();
  // Eight days, today included, because today may be the right weekday but already used by the
  // impression; the next match is then day 7, a week from now. The result is local midnight, and
  // can lie in the past when it is today.
  for (int day = 0; day < 8; ++day, date = date.AddDays(1)) {
    if (IsCorrectDayOfTheWeek(date) && !(impression && impression->Time.Time.Date() == date)) return date;
  }
  return date;
}

// An outdated impression must go first, because AddImpressionIfNecessary does nothing while one
// exists. The state comes last, as it is read from whatever impression is left.
void ScheduledOfferModel::Refresh() {
  RemoveOutdatedImpressions();
  AddImpressionIfNecessary();
  UpdateState();
}

void ScheduledOfferModel::RemoveOutdatedImpressions() {
  const ScheduledOfferImpression* impression = LastImpression();
  // One that lies ahead of now was made while the clock or the zone was ahead: kept, its window would last until the
  // clock came back to it, years maybe. Dropped, the weekday makes a new one from now.
  const TimeSpan since = impression ? Clock::LocalNow() - impression->Time.Time : TimeSpan{};
  // A used impression is kept for a day after its start, though its window may be much shorter.
  // Otherwise the same weekday would give the offer a second window as soon as the first had
  // ended.
  if (!impression || (since >= TimeSpan{} && since <= TimeSpan::FromDays(1))) return;
  std::erase_if(record_.ScheduledOfferImpressions, [this](const auto& each) { return each->IapId == Id(); });
  seenOffers_.Remove(IapId());
}

void ScheduledOfferModel::AddImpressionIfNecessary() {
  // The window starts when the offer is first seen on its day, not at midnight: with 120 minutes,
  // an impression made at 18:00 ends at 20:00.
  if (LastImpression() || !IsCorrectDayOfTheWeek(Clock::LocalNow())) return;
  AddRecord(record_.ScheduledOfferImpressions, ScheduledOfferImpression{Id(), {Clock::LocalNow()}, false});
}

void ScheduledOfferModel::UpdateState() {
  AdjustTimers();
  active_.Set(IsActive());
  isAlreadyBought_.Set(LastImpression() && LastImpression()->Bought);
}

// Only one of the two timers runs: the end timer during a window, the start timer outside it.
// Either one leads to Refresh, which comes back here and sets the next.
void ScheduledOfferModel::AdjustTimers() {
  const DateTime now = Clock::LocalNow();
  if (IsActive()) {
    startTimer_.Stop();
    const ScheduledOfferImpression* impression = LastImpression();
    // Widened before the multiplication, so that a long schedule does not overflow an int.
    const std::int64_t duration = std::int64_t{schedule_.DurationInMinutes} * 60;
    const std::int64_t seconds = impression ? (OfferEndTime(*impression) - now).WholeSeconds() : duration;
    // Never longer than its schedule from now, whatever the stored impression says.
    endTimer_.Start(std::clamp<std::int64_t>(seconds, 1, std::max<std::int64_t>(1, duration)));
  } else {
    endTimer_.Stop();
    // At least one second, also when OfferStartTime gives this morning's midnight. Starting with
    // zero or less would leave no wait before the next Refresh.
    startTimer_.Start(std::max<std::int64_t>(1, (OfferStartTime() - now).WholeSeconds()));
  }
}

void ScheduledOfferModel::Buy(const std::string& transactionId) {
  Grant(transactionId);
  // A purchase that the store finishes after the impression was dropped has none to mark.
  if (ScheduledOfferImpression* impression = LastImpression()) impression->Bought = true;
  AddToBoughtOffers();
  UpdateState();
}

// The offer id must have a short-term window in the config, since window_ is bound to it at once.
// The timer's end and each return to the game both lead to UpdateState.
ShortTermOfferModel::ShortTermOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                         const IapOfferConfig& config, IapSavegame& record, ITutorialModel& tutorial,
                                         IDispatcher& dispatcher, IDisposer& disposer, int offerId)
    : IapOfferModel(listings, purchases, offerId),
      record_(record),
      tutorial_(tutorial),
      window_(*config.GetShortTermOfferData(offerId)),
      isAlreadyBought_(IsBought()),
      active_(IsActive()),
      endTimer_(disposer, [this] { UpdateState(); }),
      isPurchasable_(CombineLatest(active_, Enabled(), [](bool active, bool enabled) {
                       return active && enabled;
                     }).ToReadOnlyProperty(disposer, false)) {
  UpdateState();
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { UpdateState(); });
}

// Purchases are looked up in a list of their own, ShortTermTempOfferIds, and not in the general
// list of bought offers.
bool ShortTermOfferModel::IsBought() const {
  return std::ranges::find(record_.ShortTermTempOfferIds, Id()) != record_.ShortTermTempOfferIds.end();
}

bool ShortTermOfferModel::IsActive() const {
  return tutorial_.IsStarterPackageUnlocked() && TimeUtility::IsWithinTimeFrame(window_.StartTime, window_.EndTime) &&
         !IsBought();
}

void ShortTermOfferModel::UpdateState() {
  if (IsActive()) {
    // Rounded up to one second when less is left, so that the timer still runs out once more and
    // UpdateState sees the closed window.
    endTimer_.Start(std::max<std::int64_t>(1, (window_.EndTime - Clock::LocalNow()).WholeSeconds()));
  } else {
    endTimer_.Stop();
  }
  isAlreadyBought_.Set(IsBought());
  active_.Set(IsActive());
}

void ShortTermOfferModel::Buy(const std::string& transactionId) {
  Grant(transactionId);
  AddToBoughtOffers();
  // Must come before UpdateState, which takes both flags from this list.
  record_.ShortTermTempOfferIds.push_back(Id());
  UpdateState();
}

// A required offer id of 0 means that there is no condition: the offer is active from the start,
// and the constructor leaves without listening for purchases.
SinglePurchaseOfferModel::SinglePurchaseOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                                   IapSavegame& record, IEventBus& bus, IDisposer& disposer,
                                                   int offerId)
    : IapOfferModel(listings, purchases, offerId),
      record_(record),
      requiredOfferId_(std::abs(Settings().CanBePurchasedAfterOfferId)),
      isAlreadyBought_(IsInBoughtOffers()),
      active_(IsOfferActive()),
      isPurchasable_(CombineLatest(active_, Enabled(), [](bool active, bool enabled) {
                       return active && enabled;
                     }).ToReadOnlyProperty(disposer, false)) {
  if (requiredOfferId_ == 0) return;
  bus.OnEvent<IapItemBoughtEvent>().Subscribe(disposer, [this](const IapItemBoughtEvent& event) {
    // Without this check, another purchase of the required offer would make an offer active again
    // that has already been bought.
    if (isAlreadyBought_.Value() || !event.IapOffer) return;
    // Both sides are compared without their sign, so a required id of -12 is met by the purchase
    // of offer 12.
    if (std::abs(event.IapOffer->Id()) == requiredOfferId_) active_.Set(true);
  });
}

bool SinglePurchaseOfferModel::IsOfferActive() const {
  const bool unlocked = requiredOfferId_ == 0 || ContainsOfferId(record_.BoughtOfferIds, requiredOfferId_);
  return unlocked && !IsInBoughtOffers();
}

void SinglePurchaseOfferModel::Buy(const std::string& transactionId) {
  Grant(transactionId);
  // The id is added only if missing, so a repeated purchase leaves one entry.
  if (!IsInBoughtOffers()) AddToBoughtOffers();
  isAlreadyBought_.Set(true);
  active_.Set(IsOfferActive());
}

// Fires once, when the total falls from above zero to about zero: 2 to 0 fires, 2 to 1 does not.
// Pairwise needs two values, so a total that is zero at the start does not count as a boost that
// ran out.
BoostOfferTriggerStrategy::BoostOfferTriggerStrategy(ICurrentProductionBoostProvider& boosts)
    : trigger_(boosts.ConsumableBoostTotal()
                   .Pairwise()
                   .First([](const Change<double>& change) {
                     return change.Previous > 0 && DoubleComparer::AlmostEqual(change.Current, 0);
                   })
                   .AsUnit()) {}

// trigger_ is set last, as its condition reads the fields before it. It holds this, so the
// strategy must live as long as the subscription; TriggerOfferModel keeps it in strategy_.
MysteryRewardOfferTriggerStrategy::MysteryRewardOfferTriggerStrategy(int offerId, const ITutorialModel& tutorial,
                                                                     const IapSavegame& record,
                                                                     const IMysteryRewardConfig& mysteryRewards,
                                                                     const IIapOfferConfig& config, IEventBus& bus)
    : offerId_(offerId),
      tutorial_(tutorial),
      record_(record),
      mysteryRewards_(mysteryRewards),
      config_(config),
      trigger_(bus.OnEvent<MysteryRewardUnlockedEvent>()
                   .First([this](const MysteryRewardUnlockedEvent& event) { return Accepts(event); })
                   .AsUnit()) {}

// The reward just opened must be of a required kind, but the count may be met by any of the
// required kinds. If small and big ones are required and enough big ones were used, opening a
// small one fires the trigger.
bool MysteryRewardOfferTriggerStrategy::Accepts(const MysteryRewardUnlockedEvent& event) const {
  if (tutorial_.InventoryTutorialActive().Value() || !event.PurchasedShopItem) return false;
  const std::vector<MysteryRewardTicketType> required = config_.GetRequiredTicketTypes(offerId_);
  const std::optional<MysteryRewardTicketType> opened = mysteryRewards_.GetTicketType(event.PurchasedShopItem->Id());
  if (!opened || std::ranges::find(required, *opened) == required.end()) return false;
  return std::ranges::any_of(required, [this](MysteryRewardTicketType type) { return HasUsedEnough(type); });
}

// The first record of a mystery reward of that kind counts; a kind without one has not been opened.
bool MysteryRewardOfferTriggerStrategy::HasUsedEnough(MysteryRewardTicketType type) const {
  for (const auto& record : record_.MysteryRewardSavegameList) {
    // Empty entries are passed over, and so are mysteries without a ticket type, as an empty
    // optional equals no type.
    if (!record || mysteryRewards_.GetTicketType(record->MysteryId) != type) continue;
    return record->UsedTicketCount >= config_.GetRequiredTickets(offerId_, type);
  }
  return false;
}

std::unique_ptr<ITriggerStrategy> TriggerStrategyFactory::CreateOfferTriggerStrategy(int offerId) const {
  const TriggerOfferType type = config_.GetTriggerType(offerId);
  // The registered kinds are asked first; the switch is reached only when they give nothing for
  // this type. A type that neither knows ends in the exception below.
  if (std::unique_ptr<ITriggerStrategy> feature = kinds_.Make(type, game_)) return feature;
  switch (type) {
    case TriggerOfferType::BoostOffer: return std::make_unique<BoostOfferTriggerStrategy>(boosts_);
    case TriggerOfferType::SmallMysteryRewardOffer:
    case TriggerOfferType::BigMysteryRewardOffer:
    case TriggerOfferType::MysteryRewardOffer:
      return std::make_unique<MysteryRewardOfferTriggerStrategy>(offerId, tutorial_, record_, mysteryRewards_, config_,
                                                                 bus_);
    default: break;
  }
  throw ArgumentOutOfRangeError(Format("triggerOfferType: {0} is not armed in this game", EnumName(type)));
}

// A record in TriggerOffers shows that the trigger has fired. With one, the countdown resumes
// after a restart; without one, the trigger is armed.
TriggerOfferModel::TriggerOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                     const IapOfferConfig& config, IapSavegame& record, IDispatcher& dispatcher,
                                     IEventBus& bus, IDisposer& disposer, const ITriggerStrategyFactory& strategies,
                                     int offerId)
    : IapOfferModel(listings, purchases, offerId),
      config_(config),
      record_(record),
      bus_(bus),
      disposer_(disposer),
      isAlreadyBought_(std::ranges::find(record.BoughtOfferIds, Id()) != record.BoughtOfferIds.end()),
      activeTimer_(disposer),
      isPurchasable_(CombineLatest(activeTimer_.TimeLeftSeconds(), Enabled(), isAlreadyBought_,
                                   [](std::int64_t seconds, bool enabled, bool bought) {
                                     return seconds > 0 && enabled && !bought;
                                   })
                         .ToReadOnlyProperty(disposer, false)) {
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] {
    if (HasFired()) UpdateTimer();
  });
  if (HasFired()) {
    UpdateTimer();
  } else {
    SetupTrigger(strategies);
  }
}

bool TriggerOfferModel::HasFired() const {
  return FindRecord(record_.TriggerOffers, &TriggerOfferSavegame::OfferId, IapId()) != nullptr;
}

void TriggerOfferModel::SetupTrigger(const ITriggerStrategyFactory& strategies) {
  strategy_ = strategies.CreateOfferTriggerStrategy(IapId());
  strategy_->Trigger().First().Subscribe(disposer_, [this] {
    // If a record has appeared since the trigger was armed, its start is kept and only the time
    // left is computed; a new record would begin the duration again.
    if (!HasFired()) return StartTimerWithNewSavegame();
    UpdateTimer();
    TryTriggeringInterstitialPanel();
  });
}

void TriggerOfferModel::StartTimerWithNewSavegame() {
  // The record comes first, because UpdateTimer reads the start from it. The panel comes last,
  // because isPurchasable_ needs the running timer.
  AddRecord(record_.TriggerOffers, TriggerOfferSavegame{IapId(), {Clock::UtcNow()}});
  UpdateTimer();
  TryTriggeringInterstitialPanel();
}

void TriggerOfferModel::UpdateTimer() {
  // Call only when a record exists: the result is used without a check, and the callers make sure
  // of it through HasFired or by adding one.
  const auto record = FindRecord(record_.TriggerOffers, &TriggerOfferSavegame::OfferId, IapId());
  const double elapsed = (Clock::UtcNow() - record->OfferStartDate.Time).TotalSeconds();
  // With a duration of 3600 and a start 600 seconds ago, 3000 seconds remain. The start is in UTC,
  // so a change of time zone does not move the end.
  const double remaining = static_cast<double>(config_.GetTriggerOfferDuration(IapId())) - elapsed;
  if (remaining > 0) {
    activeTimer_.Update(Saturate<std::int64_t>(remaining));
  } else {
    activeTimer_.Stop();
  }
}

void TriggerOfferModel::TryTriggeringInterstitialPanel() {
  // The time may be up, the offer bought or disabled when the trigger fires; then no panel is
  // asked for.
  if (!isPurchasable_.Value()) return;
  bus_.Publish(
      OpenTriggerOfferPanelCommand{IapId(), config_.GetTriggerType(IapId()), InterstitialOpeningReason::Automatically});
}

void TriggerOfferModel::Buy(const std::string& transactionId) {
  Grant(transactionId);
  AddToBoughtOffers();
  // This alone ends the sale: the timer may run on, but isPurchasable_ needs all three conditions.
  isAlreadyBought_.Set(true);
}

}  // namespace lw
