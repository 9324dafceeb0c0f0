/*
 * Runs the current wheel: it turns the reward table into slots with weighted odds, keeps the flags
 * that the UI watches, and sells spins. Changes of the remaining seconds and of the unlock state
 * drive Tick, which refreshes the discount and the interstitial and badge flags; changes of the
 * balance refresh what the player can afford. GiveSpinRewards ties these together in a fixed
 * order: check window, price and balance, draw, spend, raise the count, grant. The other public
 * actions record funnel steps, stamp what was shown or announce a repeat spin.
 */
#include "features/lucky_games/wheel/lucky_wheel_model.h"

#include <fmt/core.h>

#include "analytics/purchase_interaction.h"
#include "currency/super_cash.h"
#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "items/consumables/item_transactions.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "tutorial_flags/tutorial_flags.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

constexpr float PercentageDenominator = 10000;

// Called for each reward row while the model is built, so an unknown item stops construction, even
// on a disabled wheel.
IConsumable& ItemOf(const IConsumableItemModelPool& items, int itemId, int wheelId) {
  IConsumableItem* item = items.GetConsumableItem(itemId);
  if (!item)
    throw ContentError("tables/LuckyWheelRewards.csv", 0,
                       fmt::format("the wheel {} names the item {}, which the item table lacks", wheelId, itemId));
  return item->Consumable();
}

// The local calendar day of a UTC moment; a stamp never set lies before every day.
std::optional<DateTime> LocalDay(DateTime utc) {
  if (utc == DateTime{}) return std::nullopt;
  return Clock::ToLocal(utc).Date();
}

}  // namespace

// One call for each unit, matching the one transaction line for each unit that GiveSpinRewards
// reports.
void LuckyWheelRewardModel::Receive(ConsumableContext context) const {
  for (int i = 0; i < data_.Amount; ++i) item_.Receive(context);
}

// The initializer of enabled_ calls Id(), which reads persistence_, so persistence_ has to stay
// declared before it. The enabled state is read once here and isn't refreshed later.
LuckyWheelModel::LuckyWheelModel(ILuckyWheelPersistence& persistence, const ILuckyWheelRewardImporter& rewardTable,
                                 const ILuckyWheelCostImporter& costs, const LuckyWheelConfig& config,
                                 const IConsumableItemModelPool& items, IRandomRangeProvider& random,
                                 IPremiumCurrencyProvider& superCash, ITutorialModel& tutorial,
                                 const ItemTransactionLines& lines, IPurchaseInteractionTrackingService& funnel,
                                 IEventBus& bus, IDisposer& disposer)
    : persistence_(persistence),
      costs_(costs),
      config_(config),
      superCash_(superCash),
      tutorial_(tutorial),
      lines_(lines),
      funnel_(funnel),
      bus_(bus),
      random_(random),
      enabled_(config.IsWheelEnabled(Id())) {
  for (const LuckyWheelRewardData& data : rewardTable.GetRewards(Id())) {
    rewards_.push_back(std::make_unique<LuckyWheelRewardModel>(data, ItemOf(items, data.ItemId, Id())));
    // The generator keeps a raw pointer to the reward. Each reward lives in its own unique_ptr, so
    // its address stays the same while the vector grows.
    random_.AddOutcome(rewards_.back().get(), data.Weight);
  }
  // The tier gate applies just to a first mine without prestige; with TierToUnlock at 5, tier 4
  // stays locked and tier 5 opens the wheel. Otherwise the enabled state alone decides. Which
  // branch applies is settled once, at construction.
  if (enabled_ && tutorial_.IsCurrentMineFirstMineWithNoPrestige()) {
    tutorial_.CurrentTier().Subscribe(disposer, [this](int tier) { unlocked_.Set(tier >= config_.TierToUnlock); });
  } else {
    unlocked_.Set(enabled_);
  }
  SecondsRemainingToEnd().Subscribe(disposer, [this] { Tick(); });
  superCash_.SuperCash().Subscribe(disposer, [this] { UpdateAffordability(); });
  // An unlock refreshes the flags at once instead of waiting for the next second.
  unlocked_.Subscribe(disposer, [this] { Tick(); });
  disposer.OnDisposal([this] {
    for (auto* property : {&discountAvailable_, &oneSpinAvailable_, &tenSpinAvailable_, &unlocked_, &showInterstitial_,
                           &showNotification_})
      property->Dispose();
  });
}

// A weight of 250 gives 0.025. The divisor is fixed, not the sum of the weights, so the results
// add up to 1 only where the weights total 10000.
float LuckyWheelModel::GetProbabilityFor(const LuckyWheelRewardModel& reward) const {
  return static_cast<float>(reward.Weight()) / PercentageDenominator;
}

double LuckyWheelModel::GetSpinCost(LuckyWheelSpinType type) const {
  return type == LuckyWheelSpinType::Single ? costs_.Get1xCost(Id()) : costs_.Get10xCost(Id());
}

double LuckyWheelModel::Get1XSpinCostReduced() const {
  return costs_.GetReduced1xCost(Id());
}

// The price depends on the discount flag, so whatever flips that flag must also refresh
// affordability, as UpdateDiscount does.
double LuckyWheelModel::Get1XSpinCost() const {
  return discountAvailable_.Value() ? Get1XSpinCostReduced() : GetSpinCost(LuckyWheelSpinType::Single);
}

double LuckyWheelModel::GetSpinCostWithDiscount(LuckyWheelSpinType type) const {
  return type == LuckyWheelSpinType::Single ? Get1XSpinCost() : GetSpinCost(LuckyWheelSpinType::Ten);
}

// Once a second while the window is open: the discount, then the day's interstitial and badge.
void LuckyWheelModel::Tick() {
  // On a disabled wheel the discount, interstitial and badge flags keep their initial false.
  if (!enabled_) return;
  // Comes first because the badge below reads the discount flag.
  UpdateDiscount();
  const bool open = SecondsRemainingToEnd().Value() >= 1;
  showInterstitial_.Set(open && unlocked_.Value() && IsDue(persistence_.InterstitialShownTime()));
  showNotification_.Set(open && unlocked_.Value() && discountAvailable_.Value() &&
                        IsDue(persistence_.NotificationShownTime()));
}

void LuckyWheelModel::UpdateDiscount() {
  const TimeSpan sinceUse = Clock::UtcNow() - persistence_.DiscountUsedTime();
  // Whole hours count: with a wait of 24, 86399 seconds since the last use are too few and 86400
  // are enough.
  const bool available =
      SecondsRemainingToEnd().Value() >= 1 && sinceUse.WholeSeconds() / 3600 >= config_.HoursBetweenDiscounts;
  if (available == discountAvailable_.Value()) return;
  discountAvailable_.Set(available);
  UpdateAffordability();
}

void LuckyWheelModel::UpdateAffordability() {
  const double balance = superCash_.SuperCash().Value();
  // A balance equal to the price is enough, the same limit that GiveSpinRewards applies.
  oneSpinAvailable_.Set(balance >= Get1XSpinCost());
  tenSpinAvailable_.Set(balance >= GetSpinCost(LuckyWheelSpinType::Ten));
}

// Stamps stay in UTC; the day they fall on is the player's local one.
bool LuckyWheelModel::IsDue(DateTime shownUtc) const {
  // Compares calendar days, not elapsed hours: something shown at 23:50 is due again after
  // midnight, while something shown at 00:10 waits for the next day. A clock set back to an
  // earlier day doesn't make it due.
  const std::optional<DateTime> shown = LocalDay(shownUtc);
  return !shown || Clock::LocalNow().Date() > *shown;
}

void LuckyWheelModel::MarkInterstitialShown() {
  persistence_.MarkInterstitialShown();
  Tick();
}

void LuckyWheelModel::MarkNotificationShown() {
  persistence_.MarkNotificationShown();
  Tick();
}

// Takes the count after the whole purchase, so the rigged slot comes up for a first single spin
// and not for a larger first purchase.
const LuckyWheelRewardModel& LuckyWheelModel::Draw(int spinCountAfter) const {
  if (spinCountAfter == 1) {
    for (const auto& reward : rewards_) {
      if (reward->IsRiggedReward()) return *reward;
    }
  }
  return *random_.GetRandom();
}

std::vector<const LuckyWheelRewardModel*> LuckyWheelModel::GiveSpinRewards(LuckyWheelSpinType type,
                                                                           AnalyticsContextTypes button,
                                                                           double shownPrice) {
  // Worked out again now, and this is the amount charged. If 100 was shown and 80 is in force, the
  // player pays 80; if 80 was shown and 100 is in force, the purchase is refused.
  const double price = GetSpinCostWithDiscount(type);
  const CurrencyBalance<double> balance = superCash_.SuperCash();
  if (SecondsRemainingToEnd().Value() < 1 || price > shownPrice) {
    bus_.Publish(OpenTextBannerEvent{ScriptLocalization::LuckyWheelOfferEnded()});
    return {};
  }
  if (price > balance.Value()) {
    bus_.Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = price});
    return {};
  }
  // The enum's numeric value is the number of spins to draw.
  const int spins = static_cast<int>(type);
  const int countAfter = SpinCount() + spins;
  std::vector<const LuckyWheelRewardModel*> drawn;
  TransactionLines received;
  // Drawing comes before paying because the spend reason lists the items received. If the spend
  // then fails, the draws are dropped and nothing has been granted or counted.
  for (int i = 0; i < spins; ++i) {
    drawn.push_back(&Draw(countAfter));
    // A reward with an amount of 3 adds three lines.
    for (int n = 0; n < drawn.back()->Amount(); ++n)
      received.push_back(lines_.ConsumableToTransactionData(drawn.back()->Reward()));
  }
  const SpendReason reason{.Source = TransactionSource::BuyLuckyWheel,
                           .Context = AnalyticsContextGenerator::LuckyWheel(countAfter, EnumName(type), Id(), button),
                           .Received = std::move(received)};
  if (!balance.TrySpend(price, reason)) {
    bus_.Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = price});
    return {};
  }
  // Noted before the count and the rewards go out, so that it describes the purchase just paid
  // for.
  const bool discounted = type == LuckyWheelSpinType::Single && discountAvailable_.Value();
  // The spin bonus hears of the new count and pays the milestones it reaches.
  persistence_.SpinCount().Set(countAfter);
  for (const LuckyWheelRewardModel* reward : drawn) reward->Receive(ConsumableContext::LuckyWheel);
  if (discounted) {
    const DateTime due = persistence_.DiscountUsedTime() + TimeSpan::FromHours(config_.HoursBetweenDiscounts);
    // Stamps the use if there was none before or the wait since the last one is over, so a running
    // wait isn't started again. Tick then updates the flag and the single spin's price straight
    // away.
    if (persistence_.DiscountUsedTime() == DateTime{} || Clock::UtcNow() >= due) persistence_.MarkDiscountUsed();
    Tick();
  }
  return drawn;
}

AnalyticsContext LuckyWheelModel::FunnelData(double price) const {
  return funnel_.DataGenerator().PurchaseInteractionData(SuperCashInteractionType::LuckyWheel, price);
}

// Price is the full figure behind the shortened text. Handing it back as shownPrice lets
// GiveSpinRewards notice a rise while the popup was open.
LuckyWheelModel::Confirmation LuckyWheelModel::ConfirmLuckyWheelSpin(LuckyWheelSpinType type) const {
  const double price = GetSpinCostWithDiscount(type);
  const std::string amount = NumberFormatter::MinifySuperCash(price);
  funnel_.Record(InteractionMidPoint::BuyConfirmationPopupOpen, FunnelData(price));
  return {.Text = type == LuckyWheelSpinType::Single ? ScriptLocalization::SpinFor(amount)
                                                     : ScriptLocalization::Spin10xFor(amount),
          .ButtonText = ScriptLocalization::Yes(),
          .Price = price};
}

// Logs the answer and nothing more; the payment happens in GiveSpinRewards.
void LuckyWheelModel::RecordConfirmation(double price, bool confirmed) const {
  funnel_.Record(confirmed ? InteractionMidPoint::Purchase : InteractionMidPoint::BuyConfirmationPopupClose,
                 FunnelData(price));
}

void LuckyWheelModel::ActivateSpinAgain(LuckyWheelSpinType type) {
  // Recorded before the subscribers are told, so this step precedes anything they record while
  // spinning.
  funnel_.Record(InteractionMidPoint::BuyAgainLuckyWheelSpin, FunnelData(GetSpinCostWithDiscount(type)));
  spinAgain_.OnNext(type);
}

void LuckyWheelModel::OnPanelCloseInteraction() const {
  funnel_.EndRecording(InteractionExitPoint::LuckyWheelClose, {});
}

}  // namespace lw
