/*
 * Holds the live state of tickets and expeditions and pays out an expedition's rewards. An update
 * copies another model's values into the existing properties, so whatever is bound to them stays
 * bound. A ticket's name is derived from its rarity, and an expedition's remaining seconds come
 * from a countdown that construction and updates start. CollectRewards keeps no trace of having
 * run, so a second call would pay again.
 */
#include "features/social/expeditions/expedition_models.h"

#include "analytics/transactions.h"
#include "features/social/expeditions/expeditions_events.h"
#include "framework/events/event_bus.h"
#include "items/consumables/item_transactions.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

// The parser tests raw numbers here before it casts them to the enum: 1 and 4 pass, 0 and 5 do
// not.
bool IsKnownRarity(int rarity) {
  return rarity >= 1 && rarity <= 4;
}

std::string ExpeditionRarityName(ExpeditionRarity rarity) {
  switch (rarity) {
    case ExpeditionRarity::Common: return ScriptLocalization::Get("ExpeditionTypeCommon");
    case ExpeditionRarity::Rare: return ScriptLocalization::Get("ExpeditionTypeRare");
    case ExpeditionRarity::Epic: return ScriptLocalization::Get("ExpeditionTypeEpic");
    case ExpeditionRarity::Legendary: return ScriptLocalization::Get("ExpeditionTypeLegendary");
  }
  // Reached when a number cast to the enum matches no case. As the switch has no default, a
  // compiler can point out a new rarity without a name.
  return {};
}

void ExpeditionRewardModel::Collect() const {
  for (int i = 0; i < Amount; ++i) Consumable->Receive(ConsumableContext::ExpeditionReward);
}

ExpeditionTicketModel::ExpeditionTicketModel(std::string ticketId, ExpeditionRarity rarity, TimeSpan duration,
                                             std::vector<ExpeditionRewardModel> rewards, bool isTutorialTicket)
    : ticketId_(std::move(ticketId)),
      rarity_(rarity),
      duration_(duration),
      rewards_(std::move(rewards)),
      isTutorialTicket_(isTutorialTicket) {
  // This subscription is what sets the name, so UpdateWithValuesFrom copies the rarity and leaves
  // the name out. It belongs to owner_ and ends with the ticket.
  rarity_.Subscribe(owner_, [this](ExpeditionRarity value) {
    name_.Set(ScriptLocalization::Get("ExpeditionTicketName", ExpeditionRarityName(value)));
  });
}

void ExpeditionTicketModel::UpdateWithValuesFrom(const IExpeditionTicketModel& other) {
  ticketId_.Set(other.TicketID().Value());
  rarity_.Set(other.Rarity().Value());
  duration_.Set(other.Duration().Value());
  rewards_.Set(other.Rewards().Value());
  isTutorialTicket_.Set(other.IsTutorialTicket().Value());
}

ExpeditionModel::ExpeditionModel(ExpeditionValues values, ITransactionHandlerService& transactions,
                                 const ItemTransactionLines& lines, IEventBus& bus)
    : transactions_(transactions),
      lines_(lines),
      bus_(bus),
      countdown_(std::make_unique<CountdownTimer>(owner_)),
      sharedGroupId_(std::move(values.SharedGroupId)),
      totalDuration_(values.TotalDuration),
      lastDiscount_(values.LastDiscount),
      nextDiscount_(values.NextDiscount),
      attendance_(values.Attendance),
      isOwnExpedition_(values.IsOwnExpedition),
      rarity_(values.Rarity),
      rewards_(std::move(values.Rewards)),
      invited_(std::move(values.InvitedFriendPlayFabIds)),
      participants_(std::move(values.Participants)) {
  // A negative value leaves the new countdown unstarted.
  UpdateEndTimer(values.SecondsRemaining);
}

ExpeditionModel::~ExpeditionModel() = default;

ReadOnlyProperty<std::int64_t> ExpeditionModel::SecondsRemaining() const {
  return countdown_->TimeLeftSeconds();
}

void ExpeditionModel::UpdateEndTimer(std::int64_t secondsRemaining) {
  if (secondsRemaining >= 0) countdown_->Start(secondsRemaining);
}

void ExpeditionModel::UpdateWithValuesFrom(const ExpeditionModel& other) {
  sharedGroupId_.Set(other.sharedGroupId_.Value());
  totalDuration_.Set(other.totalDuration_.Value());
  lastDiscount_.Set(other.lastDiscount_.Value());
  nextDiscount_.Set(other.nextDiscount_.Value());
  // Takes the other countdown as it stands now, not the seconds that the other model was built
  // with.
  UpdateEndTimer(other.SecondsRemaining().Value());
  attendance_.Set(other.attendance_.Value());
  isOwnExpedition_.Set(other.isOwnExpedition_.Value());
  rarity_.Set(other.rarity_.Value());
  rewards_.Set(other.rewards_.Value());
  // An expedition parsed from a server answer carries no invited friends, so a plain copy would
  // lose them. With two known here and none in the other the two stay; a list of three replaces
  // them whole.
  if (other.invited_.Value().size() > invited_.Value().size()) invited_.Set(other.invited_.Value());
  participants_.Set(other.participants_.Value());
}

void ExpeditionModel::CollectRewards() const {
  std::vector<const IConsumable*> received;
  for (const ExpeditionRewardModel& reward : rewards_.Value()) {
    // The transaction takes single items, so a reward with an Amount of 3 is listed three times,
    // just as often as Collect receives it.
    for (int i = 0; i < reward.Amount; ++i) received.push_back(reward.Consumable);
  }
  transactions_.OnTransaction(TransactionSource::ExpeditionComplete, {}, lines_.ConsumablesToTransactionData(received),
                              AnalyticsContextGenerator::Expedition(
                                  sharedGroupId_.Value(), static_cast<int>(rarity_.Value()), totalDuration_.Value()));
  for (const ExpeditionRewardModel& reward : rewards_.Value()) {
    reward.Collect();
    // Published after the reward was received, once for each entry with its amount, not once for
    // each item.
    bus_.Publish(ExpeditionRewardCollectedEvent{reward.Consumable, reward.Amount});
  }
}

}  // namespace lw
