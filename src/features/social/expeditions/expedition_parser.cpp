/*
 * Translates tickets and expeditions between server answers, savegame records and live models.
 * BoundedExpeditionState belongs before the parsing of an answer: it drops entries with unfit
 * times, tidies names and holds numbers to their ranges, which the Parse methods do not do again.
 * Answers and records then pass through the same reward filter and the same rarity scale. The
 * parser itself only holds references to services, some of which it hands on to each expedition
 * model.
 */
#include "features/social/expeditions/expedition_parser.h"

#include <algorithm>
#include <set>

#include "engine/clock/clock.h"
#include "engine/core/strings.h"
#include "items/items_interfaces.h"
#include "savegame/model/social_records.h"
#include "utility/logging/logger.h"
#include "utility/text/text_helpers.h"
#include "utility/timers/server_times.h"

namespace lw {
namespace {

// Reward drops items of any other kind, so a new kind must be listed here before an expedition can
// pay it.
constexpr ConsumableType SupportedKinds[] = {ConsumableType::Boost,       ConsumableType::Chest,
                                             ConsumableType::InstantCash, ConsumableType::SkillPoint,
                                             ConsumableType::SuperCash,   ConsumableType::MysteryReward};

// The two overloads let the Rewards template read server rewards, held by value, and stored ones,
// held by pointer, in the same way.
const ExpeditionRewardDto& Plain(const ExpeditionRewardDto& reward) {
  return reward;
}
const ExpeditionRewardSavegame& Plain(const std::shared_ptr<ExpeditionRewardSavegame>& reward) {
  return *reward;
}

// Only the item's id and the amount are stored; Reward looks the consumable up again by that id on
// loading. Each reward given here must have its consumable set.
RecordList<ExpeditionRewardSavegame> StoredRewards(const std::vector<ExpeditionRewardModel>& rewards) {
  RecordList<ExpeditionRewardSavegame> stored;
  for (const ExpeditionRewardModel& reward : rewards) {
    stored.push_back(std::make_shared<ExpeditionRewardSavegame>(
        ExpeditionRewardSavegame{.ItemID = reward.Consumable->Id(), .Amount = reward.Amount}));
  }
  return stored;
}

// No expedition holds more players than its maximum, whatever the server lists.
std::vector<ExpeditionParticipant> Participants(const std::vector<ExpeditionParticipantDto>& listed) {
  std::vector<ExpeditionParticipant> participants;
  for (const ExpeditionParticipantDto& participant : listed) {
    // Of seven listed players the first five are kept, in the server's order.
    if (std::ssize(participants) == ExpeditionMaximumAttendingPlayers) break;
    participants.push_back({participant.Name, participant.LastPurchasedEventSeasonPass});
  }
  return participants;
}

// Whether every time of the expedition is one that a date holds.
bool HasTimes(const ExpeditionDto& expedition) {
  const DateTime now = Clock::UtcNow();
  // One unfit value among the four is enough to refuse the whole expedition, the discounts
  // included.
  for (const std::int64_t seconds :
       {expedition.TotalDuration, expedition.SecondsRemaining, expedition.LastDiscount, expedition.NextDiscount}) {
    if (!TimeAfter(now, static_cast<double>(seconds))) return false;
  }
  return true;
}

// The server pads each name with spaces to its full length; a name is shown without them.
void PlainNames(ExpeditionDto& expedition) {
  for (ExpeditionParticipantDto& participant : expedition.Participants)
    participant.Name = std::string(Trim(PlainText(participant.Name, ExpeditionStateBounds::MaxNameCharacters)));
}

// A value that the answer gave is held to its range; one that it did not give stays absent.
template <class T>
Answered<T> Held(const Answered<T>& answered, T lowest, T highest, const char* what, ILogger& logger) {
  // An absent value must not turn into the lowest one, or a missing answer would look like a real
  // count of 0 or a real cap of 1.
  if (!answered.Given()) return answered;
  const T value = *answered.Given();
  // With a range from 0, a value of -2 is held at 0 and logged, while a value already in range
  // passes without a warning.
  const T held = std::clamp(value, lowest, highest);
  if (held != value) logger.Warning("The expedition state's {0} of {1} is held at {2}", what, value, held);
  return held;
}

}  // namespace

ExpeditionSystemStateDto BoundedExpeditionState(ExpeditionSystemStateDto state, ILogger& logger) {
  using Bounds = ExpeditionStateBounds;
  // Only the running expedition is given up; the rest of the answer stays in use.
  if (state.ActiveExpedition && !HasTimes(*state.ActiveExpedition)) {
    logger.Warning("Left out the running expedition {0}, whose times are out of range",
                   state.ActiveExpedition->SharedGroupId);
    state.ActiveExpedition = nullptr;
  }
  if (state.ActiveExpedition) PlainNames(*state.ActiveExpedition);
  // Counted before the removal, so that the warning can tell how many went: five listed and three
  // left gives 2.
  const size_t listed = state.ExpeditionsToJoin.size();
  std::erase_if(state.ExpeditionsToJoin, [](const ExpeditionDto& expedition) { return !HasTimes(expedition); });
  if (state.ExpeditionsToJoin.size() < listed)
    logger.Warning("Left out {0} expeditions to join whose times are out of range",
                   listed - state.ExpeditionsToJoin.size());
  for (ExpeditionDto& expedition : state.ExpeditionsToJoin) PlainNames(expedition);

  std::set<std::string> seen;
  const size_t tickets = state.ExpeditionTickets.size();
  std::erase_if(state.ExpeditionTickets, [&seen](const ExpeditionTicketDto& ticket) {
    // The order of the two tests matters. A ticket that lasts too long is refused before its id is
    // noted, so a later ticket with the same id and a fitting duration is still kept. Of two
    // fitting tickets with one id, the first stays. The set is captured by reference because the
    // algorithm may copy the predicate.
    return ticket.Duration > Bounds::MaxWaitSeconds || !seen.insert(ticket.TicketID).second;
  });
  if (state.ExpeditionTickets.size() < tickets)
    logger.Warning("Left out {0} expedition tickets listed before or lasting more than a day",
                   tickets - state.ExpeditionTickets.size());

  // The lowest cap is 1 because ExpeditionCapModel reads 0 or less as no cap at all.
  state.MaxExpeditionsPerDay = Held(state.MaxExpeditionsPerDay, 1, Bounds::MaxExpeditionsPerDay, "daily cap", logger);
  state.ExpeditionsStartedToday =
      Held(state.ExpeditionsStartedToday, 0, Bounds::MaxExpeditionsPerDay, "count of the day", logger);
  // The zero is spelled as a 64-bit value because the template deduces one type from the answer
  // and both limits.
  state.SecondsRemainingToReroll =
      Held(state.SecondsRemainingToReroll, std::int64_t{0}, Bounds::MaxWaitSeconds, "wait for a reroll", logger);
  state.SecondsRemainingToCapReset =
      Held(state.SecondsRemainingToCapReset, std::int64_t{0}, Bounds::MaxWaitSeconds, "wait for the cap", logger);
  // A hash cut short would no longer be the hash of the tickets, so one that is too long is
  // cleared whole. The tickets themselves stay.
  if (state.ExpeditionTicketsHash.size() > Bounds::MaxHashBytes) {
    logger.Warning("Left out the expedition tickets' hash of {0} bytes", state.ExpeditionTicketsHash.size());
    state.ExpeditionTicketsHash.clear();
  }
  return state;
}

ExpeditionParser::ExpeditionParser(IConsumableItemModelPool& items, ITransactionHandlerService& transactions,
                                   const ItemTransactionLines& lines, IEventBus& bus, ILogger& logger)
    : items_(items), transactions_(transactions), lines_(lines), bus_(bus), logger_(logger) {}

// Gives nothing for an unknown item, an unsupported kind or an amount above the maximum; only the
// last is logged. The upper limit also bounds the work of a payout, since
// ExpeditionRewardModel::Collect receives the items one by one.
std::optional<ExpeditionRewardModel> ExpeditionParser::Reward(int itemId, int amount) const {
  IConsumableItem* item = items_.GetConsumableItem(itemId);
  if (!item) return std::nullopt;
  IConsumable& consumable = item->Consumable();
  if (std::ranges::find(SupportedKinds, consumable.Type()) == std::end(SupportedKinds)) return std::nullopt;
  if (amount > MaxRewardAmount) {
    logger_.Warning("An expedition reward of {0} times item {1} is more than any expedition pays; it is dropped",
                    amount, itemId);
    return std::nullopt;
  }
  // The model keeps the address of the item's consumable and does not own it, so the item must
  // outlive every model that names it.
  return ExpeditionRewardModel{&consumable, amount};
}

// Refused rewards leave no gap: three listed with one unknown item give two models. The result can
// be empty, and the ticket or expedition is made all the same.
template <class Stored>
std::vector<ExpeditionRewardModel> ExpeditionParser::Rewards(const std::vector<Stored>& rewards) const {
  std::vector<ExpeditionRewardModel> models;
  for (const Stored& reward : rewards) {
    if (auto model = this->Reward(Plain(reward).ItemID, Plain(reward).Amount)) models.push_back(*model);
  }
  return models;
}

// An expedition outlives an unknown rarity: 7 becomes Common, while its times and rewards stay as
// they are. A ticket with a rarity of 7 is dropped instead by the two ticket methods below.
ExpeditionRarity ExpeditionParser::Rarity(int rarity) const {
  if (IsKnownRarity(rarity)) return static_cast<ExpeditionRarity>(rarity);
  logger_.Warning("An expedition of the unknown rarity {0} is shown as a common one", rarity);
  return ExpeditionRarity::Common;
}

// Callers must expect null, which stands for a ticket whose rarity is outside the scale.
ExpeditionTicketPtr ExpeditionParser::ParseExpeditionTicket(const ExpeditionTicketDto& dto) const {
  if (!IsKnownRarity(dto.Rarity)) {
    logger_.Warning("The expedition ticket {0} of the unknown rarity {1} is dropped", dto.TicketID, dto.Rarity);
    return nullptr;
  }
  return std::make_shared<ExpeditionTicketModel>(dto.TicketID, static_cast<ExpeditionRarity>(dto.Rarity),
                                                 TimeSpan::FromSeconds(static_cast<double>(dto.Duration)),
                                                 Rewards(dto.Rewards), dto.IsTutorialTicket);
}

// The stored name is not read back, since the new model derives its name from the rarity in the
// language of the moment.
ExpeditionTicketPtr ExpeditionParser::DeserializeExpeditionTicket(const ExpeditionTicketSavegame& record) const {
  // A stored enum can hold a number outside the scale, so it is tested as a number here too.
  if (!IsKnownRarity(static_cast<int>(record.Rarity))) return nullptr;
  return std::make_shared<ExpeditionTicketModel>(record.TicketID, record.Rarity,
                                                 TimeSpan::FromSeconds(static_cast<double>(record.Duration)),
                                                 Rewards(record.Rewards), record.IsTutorialTicket);
}

std::shared_ptr<ExpeditionTicketSavegame> ExpeditionParser::SerializeExpeditionTicket(
    const IExpeditionTicketModel& ticket) const {
  auto record = std::make_shared<ExpeditionTicketSavegame>();
  record->TicketID = ticket.TicketID().Value();
  record->Name = ticket.Name().Value();
  record->Rarity = ticket.Rarity().Value();
  // The record holds whole seconds, so a fraction of a second in the duration is not stored.
  record->Duration = ticket.Duration().Value().WholeSeconds();
  record->Rewards = StoredRewards(ticket.Rewards().Value());
  record->IsTutorialTicket = ticket.IsTutorialTicket().Value();
  return record;
}

ExpeditionPtr ExpeditionParser::Make(ExpeditionValues values) const {
  return std::make_shared<ExpeditionModel>(std::move(values), transactions_, lines_, bus_);
}

ExpeditionPtr ExpeditionParser::ParseExpedition(const ExpeditionDto* dto) const {
  if (!dto) return nullptr;
  // The invited friends stay empty here, and ExpeditionModel::UpdateWithValuesFrom counts on that
  // list being no longer than the known one to keep the friends.
  return Make({.SharedGroupId = dto->SharedGroupId,
               .TotalDuration = dto->TotalDuration,
               .LastDiscount = dto->LastDiscount,
               .NextDiscount = dto->NextDiscount,
               .SecondsRemaining = dto->SecondsRemaining,
               .Attendance = dto->Attendance,
               .IsOwnExpedition = dto->IsOwnExpedition,
               .Rarity = Rarity(dto->Rarity),
               .Rewards = Rewards(dto->Rewards),
               .Participants = Participants(dto->Participants)});
}

// The remaining seconds are taken as stored, without subtracting the time since the save. The
// record's RewardsCollected has no place in the model, so whoever needs it must read it from the
// record.
ExpeditionPtr ExpeditionParser::DeserializeExpedition(const ExpeditionSavegame& record) const {
  return Make({.SharedGroupId = record.SharedGroupID,
               .TotalDuration = record.TotalDuration,
               .LastDiscount = record.LastDiscount,
               .NextDiscount = record.NextDiscount,
               .SecondsRemaining = record.SecondsRemaining,
               .Attendance = record.Attendance,
               .IsOwnExpedition = record.IsOwnExpedition,
               .Rarity = Rarity(static_cast<int>(record.Rarity)),
               .Rewards = Rewards(record.Rewards),
               .InvitedFriendPlayFabIds = record.InvitedFriendPlayFabIds});
}

// The model does not know whether it was collected, so the caller says so. The result is null only
// for a null model, and ExpeditionCollecting::Collect relies on this.
std::shared_ptr<ExpeditionSavegame> ExpeditionParser::SerializeExpedition(const ExpeditionModel* model,
                                                                          bool rewardsCollected) const {
  if (!model) return nullptr;
  auto record = std::make_shared<ExpeditionSavegame>();
  record->SharedGroupID = model->SharedGroupId().Value();
  record->RewardsCollected = rewardsCollected;
  record->TotalDuration = model->TotalDuration().Value();
  record->LastDiscount = model->LastDiscount().Value();
  record->NextDiscount = model->NextDiscount().Value();
  // The countdown's present value is stored, so a record made 60 seconds into a countdown from 600
  // holds about 540.
  record->SecondsRemaining = model->SecondsRemaining().Value();
  record->Attendance = model->Attendance().Value();
  record->IsOwnExpedition = model->IsOwnExpedition().Value();
  record->Rarity = model->Rarity().Value();
  record->Rewards = StoredRewards(model->Rewards().Value());
  record->InvitedFriendPlayFabIds = model->InvitedFriendPlayFabIds().Value();
  return record;
}

}  // namespace lw
