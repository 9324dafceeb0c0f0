/*
 * Runs one lucky draw on top of its stored window: it builds a prize for each table row, derives
 * price, completion and display flags from the collected slots, and sells the prizes. The window
 * holds the lasting state, and the reactive fields here are computed from it. A change in the
 * number of collected slots refreshes the prizes' own flags, then the count and price, then what
 * is shown. A purchase is confirmed first and drawn by a separate call, which picks the prize,
 * pays, marks the slot and hands the item over, in that order.
 */
#include "features/lucky_games/draw/lucky_draw_model.h"

#include <algorithm>
#include <string>

#include "analytics/analytics_context.h"
#include "analytics/purchase_interaction.h"
#include "currency/super_cash.h"
#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "features/lucky_games/draw/lucky_draw_config.h"
#include "items/consumables/item_transactions.h"
#include "items/items_events.h"
#include "items/owned_once.h"
#include "localization/script_localization.h"
#include "player_services/ab_test_features.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/feedback/purchase_confirmation.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/random/weighted_random.h"
#include "utility/text/text_helpers.h"
#include "utility/timers/time_utility.h"

namespace lw {
namespace {

AnalyticsContext DrawData(const IPurchaseInteractionTrackingService& funnel) {
  return funnel.DataGenerator().SuperCashFeatureInteractionData(SuperCashInteractionType::LuckyDraw);
}

// Whether a showing stored at that UTC moment was on a local day before today. One never made is.
bool ShownBeforeToday(DateTime shownUtc) {
  // Zero or fewer ticks stand for a showing that never happened.
  if (shownUtc.Ticks <= 0) return true;
  // The stored moment is converted before its date is taken, because the two dates can differ:
  // 23:30 UTC on the 4th is 01:30 on the 5th at UTC+2, and counts as shown on the 5th.
  return Clock::ToLocal(shownUtc).Date() < TimeUtility::LocalDateNow();
}

}  // namespace

// ---- LuckyDrawInteractionTrackingModel ----

void LuckyDrawInteractionTrackingModel::TrackInterstitialOpen() {
  funnel_.StartRecording(InteractionAccessPoint::Interstitial, DrawData(funnel_));
}

void LuckyDrawInteractionTrackingModel::TrackFeatureClose() {
  funnel_.EndRecording(InteractionExitPoint::LuckyDrawClose, {});
}

// Every result but Confirmed is recorded as a closed popup, including the Dismissed that
// ConfirmBuyLuckyDraw puts in when the balance is short. The purchase is recorded at the
// confirmation, before DrawNextReward spends anything.
void LuckyDrawInteractionTrackingModel::TrackConfirmationResult(ConfirmationPopupResult result, double cost) {
  if (result == ConfirmationPopupResult::Confirmed) {
    funnel_.Record(InteractionMidPoint::Purchase, funnel_.DataGenerator().SuperCashSpentInteractionData(cost));
  } else {
    funnel_.Record(InteractionMidPoint::BuyConfirmationPopupClose, {});
  }
}

void LuckyDrawInteractionTrackingModel::TrackBuyAgain(double cost) {
  funnel_.Record(InteractionMidPoint::BuyAgainLuckyDraw, funnel_.DataGenerator().SuperCashSpentInteractionData(cost));
}

void LuckyDrawInteractionTrackingModel::TrackConfirmationOpen() {
  funnel_.Record(InteractionMidPoint::BuyConfirmationPopupOpen, DrawData(funnel_));
}

// ---- LuckyDrawRewardModel ----

LuckyDrawRewardModel::LuckyDrawRewardModel(const LuckyDrawRewardData& data, ILuckyDrawPersistence& window,
                                           IConsumable& consumable, IDisposer& owner)
    : data_(data),
      window_(window),
      consumable_(consumable),
      collected_(window.CollectedRewards().Contains(data.SlotId)) {
  // The notice concerns the whole collection, so each prize looks up its own slot again. The
  // lambda keeps this, so the object must not move while the owner's subscription lives; the model
  // holds it through a unique_ptr for that.
  window.CollectedRewards().ObserveCountChanged().Subscribe(
      owner, [this](int) { collected_.Set(window_.CollectedRewards().Contains(data_.SlotId)); });
}

void LuckyDrawRewardModel::Collect() {
  // Marking comes first, so a slot whose item is being handed over can no longer be drawn again.
  window_.SetRewardCollected(data_.SlotId);
  consumable_.Receive(ConsumableContext::LuckyDraw);
}

// ---- LuckyDrawModel ----

LuckyDrawModel::LuckyDrawModel(ILuckyDrawPersistence& window, const ILuckyDrawTables& tables,
                               const LuckyDrawConfig& config, const IConsumableItemModelPool& items,
                               IPremiumCurrencyProvider& superCash, ITutorialModel& tutorial,
                               IEarlyGameUnlockMoveAbTestFeature& earlyGame, IRandomRangeProvider& random,
                               IPurchaseConfirmPopupService& confirmations,
                               ILuckyDrawInteractionTrackingModel& tracking, const ItemTransactionLines& lines,
                               ILogger& logger)
    : window_(window),
      tables_(tables),
      config_(config),
      superCash_(superCash),
      random_(random),
      confirmations_(confirmations),
      tracking_(tracking),
      lines_(lines),
      logger_(logger) {
  // The prizes must exist before the next steps, which compare the stored slots with them.
  // Dropping and settling happen before the model subscribes, so the direct UpdateCollected call
  // is what takes their changes into account.
  CreateRewardModels(tables, items);
  DropUnknownSlots();
  SettleOwnedPrizes();
  UpdateCollected();
  // UpdateCollected counts the prizes' own flags and needs them refreshed first; the prizes
  // subscribed earlier, in CreateRewardModels.
  window_.CollectedRewards().ObserveCountChanged().Subscribe(Disposer(), [this](int) { UpdateCollected(); });
  FollowUnlock(tutorial, earlyGame);
  // The day's flags turn within a second of a showing, and back on the next local day.
  window_.SecondsRemainingToEnd().Subscribe(Disposer(), [this](std::int64_t) { UpdateFlags(); });
}

void LuckyDrawModel::CreateRewardModels(const ILuckyDrawTables& tables, const IConsumableItemModelPool& items) {
  for (const LuckyDrawRewardData& row : tables.GetRewards(window_.Id())) {
    IConsumableItem* item = items.GetConsumableItem(row.ConsumableId);
    if (!item) {
      // One missing item makes the whole model fail to construct, rather than leaving a draw with
      // a slot short.
      throw ContentError("tables/LuckyDrawContent.csv", 0,
                         "the item " + std::to_string(row.ConsumableId) + " of the lucky draw " +
                             std::to_string(row.LuckyDrawId) + " is in no shop");
    }
    // rewards_ owns the prizes, and rewardViews_ holds plain pointers to the same objects in the
    // same order for the interface. Both must be filled together.
    rewards_.push_back(std::make_unique<LuckyDrawRewardModel>(row, window_, item->Consumable(), Disposer()));
    rewardViews_.push_back(rewards_.back().get());
  }
}

void LuckyDrawModel::DropUnknownSlots() {
  // A copy, since DropCollectedReward changes the collection during the loop.
  const std::vector<int> stored = window_.CollectedRewards().Items();
  for (const int slot : stored) {
    if (std::ranges::any_of(rewards_, [slot](const auto& reward) { return reward->SlotId() == slot; })) continue;
    logger_.Warning("The lucky draw {0} forgets its drawn slot {1}, which none of its prizes has", window_.Id(), slot);
    window_.DropCollectedReward(slot);
  }
}

void LuckyDrawModel::SettleOwnedPrizes() {
  for (const auto& reward : rewards_) {
    // Skipping prizes already drawn lets this run again before each purchase without repeating the
    // log or the mark.
    if (reward->Collected().Value() || !IsOwnedAlready(reward->Consumable())) continue;
    logger_.Info("The lucky draw {0} counts its slot {1} as drawn: the player owns {2} already", Id(), reward->SlotId(),
                 reward->Consumable().Name());
    // Goes to the window directly and not through Collect, which would hand the item over a second
    // time. The slot still raises the count: with 2 drawn and 1 settled, the next price is the one
    // for 3.
    window_.SetRewardCollected(reward->SlotId());
  }
}

void LuckyDrawModel::FollowUnlock(ITutorialModel& tutorial, IEarlyGameUnlockMoveAbTestFeature& earlyGame) {
  // Here unlocked_ keeps its initial true and nothing is subscribed, so the shaft count plays no
  // part.
  if (!tutorial.IsCurrentMineFirstMineWithNoPrestige()) {
    UpdateFlags();
    return;
  }
  // Evaluated again when one of the three inputs changes. At tier 8 with an experiment tier of 6,
  // the draw is unlocked while the experiment runs, and locked without it under the default of 10.
  CombineLatest(tutorial.CurrentTier(), earlyGame.FeatureEnabled(), earlyGame.LuckyDrawUnlockCorridor(),
                [this](int tier, bool experiment, int experimentTier) {
                  return tier >= (experiment ? experimentTier : config_.TierToUnlockLuckyDraw);
                })
      .Subscribe(Disposer(), [this](bool unlocked) {
        // Must precede UpdateFlags, which reads it.
        unlocked_.Set(unlocked);
        UpdateFlags();
      });
}

void LuckyDrawModel::UpdateCollected() {
  const auto collected =
      std::ranges::count_if(rewards_, [](const auto& reward) { return reward->Collected().Value(); });
  collectedCount_.Set(static_cast<int>(collected));
  // Also asked when every prize is drawn, with a count equal to the number of prizes, so the
  // tables must accept that value.
  nextDrawCost_.Set(tables_.GetLuckyDrawCost(Id(), collectedCount_.Value()));
  // A draw without rows compares 0 with 0 and counts as complete, which keeps it hidden.
  allCollected_.Set(collectedCount_.Value() == static_cast<int>(rewards_.size()));
  UpdateFlags();
}

void LuckyDrawModel::UpdateFlags() {
  const std::int64_t secondsLeft = window_.SecondsRemainingToEnd().Value();
  // The interstitial and the notice build on this value, so neither is due while the widget is
  // hidden. A window with 0 seconds left is already over.
  const bool running = secondsLeft >= 1 && !allCollected_.Value() && unlocked_.Value() && config_.IsDrawEnabled(Id());
  showWidget_.Set(running);
  showInterstitial_.Set(running && ShownBeforeToday(window_.InterstitialShownTime()));
  showNotification_.Set(running && ShownBeforeToday(window_.NotificationShownTime()));
}

void LuckyDrawModel::MarkInterstitialShown() {
  window_.MarkInterstitialShown();
  // Clears the flag at once instead of at the next tick of the countdown.
  UpdateFlags();
}

void LuckyDrawModel::MarkNotificationShown() {
  window_.MarkNotificationShown();
  UpdateFlags();
}

bool LuckyDrawModel::EnoughSuperCash() const {
  return superCash_.SuperCash().Value() >= nextDrawCost_.Value();
}

Promise<bool> LuckyDrawModel::ConfirmBuyLuckyDraw() {
  // Captured once, so the popup, the offer and the funnel name the same price even if it changes
  // while the popup is open. EnoughSuperCash, by contrast, reads the price current when the answer
  // arrives.
  const double cost = nextDrawCost_.Value();
  tracking_.TrackConfirmationOpen();
  ConfirmPopupVto question{.ConfirmBuyText = ScriptLocalization::BuyForX(
                               RichTextStringHelper::NonBreaking(NumberFormatter::MinifySuperCash(cost, true))),
                           .ButtonConfirmText = ScriptLocalization::Yes(),
                           .HeadlineText = ScriptLocalization::ConfirmPurchaseHeadline(),
                           .ItemPreview = config_.GetDrawPurchaseSprite(),
                           .DisplayCurrentSuperCash = true,
                           .Description = config_.GetHeaderText(Id())};
  return confirmations_.ConfirmFeaturePurchaseWithSuperCash(question, cost)
      .ThenSelect(Disposer(), [this, cost](ConfirmationPopupResult result) {
        // A flow that reports a purchase may still leave the balance short: that is no confirmation.
        if (result == ConfirmationPopupResult::Confirmed && !EnoughSuperCash()) {
          // Overwriting the result makes the funnel record a closed popup and the promise give
          // false.
          result = ConfirmationPopupResult::Dismissed;
          OfferSuperCash(cost);
        }
        tracking_.TrackConfirmationResult(result, cost);
        return result == ConfirmationPopupResult::Confirmed;
      });
}

ILuckyDrawRewardModel* LuckyDrawModel::DrawNextReward(bool buyAgain) {
  // The price is the one the player agreed to, even when a prize owned since then leaves the pool below.
  const double cost = nextDrawCost_.Value();
  SettleOwnedPrizes();
  // Settling may have used up the last prizes; then nothing is charged.
  if (allCollected_.Value()) return nullptr;
  if (!EnoughSuperCash()) {
    OfferSuperCash(cost);
    return nullptr;
  }
  // Picked before paying, because the spend reason names the item received and because a failed
  // pick must cost nothing.
  LuckyDrawRewardModel* prize = DrawUncollected();
  if (!prize) return nullptr;
  const std::string type = buyAgain ? "BuyAgain" : "Buy";
  // The draw's ordinal is read before Collect raises the count: with 3 slots drawn, this is draw
  // 4.
  const SpendReason reason{.Source = TransactionSource::BuyLuckyDraw,
                           .Context = AnalyticsContextGenerator::LuckyDraw(type, collectedCount_.Value() + 1, Id()),
                           .Received = {lines_.ConsumableToTransactionData(prize->Consumable())}};
  // A refused spend leaves the picked prize undrawn, and the next attempt picks afresh.
  if (!superCash_.SuperCash().TrySpend(cost, reason)) {
    OfferSuperCash(cost);
    return nullptr;
  }
  prize->Collect();
  return prize;
}

// Only picks: the choice changes nothing until the caller collects it.
LuckyDrawRewardModel* LuckyDrawModel::DrawUncollected() const {
  RandomGenerator<LuckyDrawRewardModel*> generator(random_);
  int total = 0;
  for (const auto& reward : rewards_) {
    if (reward->Collected().Value()) continue;
    generator.AddOutcome(reward.get(), reward->Weight());
    total += reward->Weight();
  }
  // Reached when every remaining prize weighs 0. The generator is then not asked, and the caller
  // returns before spending.
  if (total <= 0) {
    logger_.Error("The lucky draw {0} has prizes left, but none that can be drawn", Id());
    return nullptr;
  }
  return generator.GetRandom();
}

void LuckyDrawModel::OfferSuperCash(double cost) {
  // Carries the full price, not the missing part.
  Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = cost});
}

// Adds up the same weights as DrawUncollected, so the two must change together for the shown odds
// to match the draw. With weights 50, 30 and 20, the second prize has 30/100 = 0.3, and 30/50 =
// 0.6 once the first is drawn.
float LuckyDrawModel::GetWeightedProbabilityForReward(const ILuckyDrawRewardModel& reward) const {
  if (reward.Collected().Value()) return 0;
  int total = 0;
  for (const auto& other : rewards_) {
    if (!other->Collected().Value()) total += other->Weight();
  }
  // The casts prevent integer division, which would give 0 for every share below 1. The test on
  // the total avoids dividing by zero when all remaining weights are 0.
  return total > 0 ? static_cast<float>(reward.Weight()) / static_cast<float>(total) : 0.0f;
}

}  // namespace lw
