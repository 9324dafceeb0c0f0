/*
 * Keeps the server's open tickets as lines and grants what a ticket holds once the server no
 * longer lists it. A redemption is noted in the savegame and written before the server is asked.
 * Payment then comes by either of two ways: Receive compares a new list with the lines before it,
 * and Settle goes through the noted redemptions. Both share the record's Redeeming and
 * GrantedTicketIds, so for a whole ticket the second to come finds its id granted and pays
 * nothing.
 */
#include "items/tickets/item_tickets.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "analytics/transactions.h"
#include "backend/connections/login.h"
#include "backend/features/item_tickets.h"
#include "currency/super_cash.h"
#include "framework/events/event_bus.h"
#include "framework/scenes/game_state.h"
#include "items/consumables/item_transactions.h"
#include "items/items_events.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame_events.h"
#include "savegame/model/savegame_interfaces.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::ranges::find(ids, id) != ids.end();
}

bool ListsTicket(const std::vector<ItemTicketDto>& tickets, const std::string& id) {
  return std::ranges::any_of(tickets, [&id](const ItemTicketDto& ticket) { return ticket.TicketId == id; });
}

// What the lines of one ticket grant, for its report: one line per kind of item, with the amounts summed.
TransactionLines Received(const ItemTransactionLines& lines, const std::vector<ItemTicketModel>& items) {
  // The line for one item is multiplied by the count before it is merged: 3 of an item worth 100
  // and 2 of one worth 50, with the same type and context, become one line of 400.
  TransactionLines received;
  for (const ItemTicketModel& item : items) {
    TransactionData line = lines.ConsumableToTransactionData(*item.Item);
    line.Amount *= item.Amount;
    const auto same = std::ranges::find_if(received, [&line](const TransactionData& known) {
      return known.Type == line.Type && known.Context == line.Context;
    });
    if (same == received.end()) {
      received.push_back(std::move(line));
    } else {
      same->Amount += line.Amount;
    }
  }
  return received;
}

}  // namespace

// Both ends of a range count as inside, and one fitting range is enough: a range of 1 to 5 passes
// 1 and 5, not 0 or 6. A kind without a range passes no amount.
bool ItemTicketConfig::Allows(ConsumableType type, std::int64_t amount) const {
  return std::ranges::any_of(AmountRanges, [type, amount](const ItemTicketAmountRange& range) {
    return range.Type == type && amount >= range.Min && amount <= range.Max;
  });
}

ItemTicketServerStateModel::ItemTicketServerStateModel(IItemTicketBackend& backend, IConsumableItemModelPool& items,
                                                       ItemTicketSavegame& record, const ItemTicketConfig& config,
                                                       IGameStateProvider& gameState, ILoginService& login,
                                                       ISavegameSaving& saving, IPremiumCurrencyUpdater& superCash,
                                                       ITransactionHandlerService& reports, ItemTransactionLines& lines,
                                                       IEventBus& bus, ILogger& logger, IDisposer& disposer)
    : backend_(backend),
      items_(items),
      record_(record),
      config_(config),
      login_(login),
      saving_(saving),
      superCash_(superCash),
      reports_(reports),
      transactionLines_(lines),
      bus_(bus),
      logger_(logger),
      disposer_(disposer) {
  // Must come before the stored redemptions are resumed below, since Settle pays the stored
  // amounts without asking for the ranges again.
  DropStoredOutOfRange();
  gameState.Initialized().Subscribe(disposer, [this, &gameState](bool initialized) {
    if (!initialized) return;
    backend_.ItemTickets().Subscribe(disposer_, [this, &gameState](const std::vector<ItemTicketDto>& tickets) {
      // The subscription is bound to the model's disposer and outlasts the initialized state, so
      // the state is checked anew for each list.
      if (gameState.Initialized().Value()) Receive(tickets);
    });
    // Tickets asked to be redeemed before the game last ended: the server may have taken them without the answer
    // arriving. Asking again settles it either way.
    if (record_.Redeeming.empty()) return;
    std::vector<std::string> ids;
    for (const auto& ticket : record_.Redeeming) ids.push_back(ticket.TicketId);
    resumed_.insert(ids.begin(), ids.end());
    login_.DoOnNextLogin(disposer_, [this, ids] { return backend_.RedeemItemTickets(ids); })
        .Then(
            disposer_, [this] { Settle(); }, [](const auto&) {});
  });
}

// After the first value, only a growing number of lines while online gives true: 2 lines to 3 is
// true, 3 to 3 or 3 to 2 is false. A login alone sends nothing, because the connection is read
// when the lines change.
Observable<bool> ItemTicketServerStateModel::CanRedeemItems() const {
  const ReadOnlyProperty<bool> online = login_.IsConnectedAndLoggedIn();
  return lines_.Select([](const std::vector<ItemTicketModel>& lines) { return lines.size(); })
      .Pairwise()
      .Select(
          [online](const Change<std::size_t>& change) { return change.Current > change.Previous && online.Value(); })
      .StartWith(!lines_.Value().empty() && online.Value());
}

bool ItemTicketServerStateModel::IsRedemptionNoted() const {
  return !record_.Redeeming.empty();
}

Promise<Unit> ItemTicketServerStateModel::RedeemItemTickets() {
  std::vector<std::string> ids;
  std::vector<std::string> added;
  for (const ItemTicketModel& line : lines_.Value()) {
    if (Holds(ids, line.TicketId)) continue;
    ids.push_back(line.TicketId);
    const bool stored = std::ranges::any_of(record_.Redeeming, [&line](const RedeemingItemTicketSavegame& ticket) {
      return ticket.TicketId == line.TicketId;
    });
    if (stored) continue;
    RedeemingItemTicketSavegame ticket{.TicketId = line.TicketId};
    for (const ItemTicketModel& item : lines_.Value()) {
      if (item.TicketId == line.TicketId) ticket.Items.push_back({.ItemId = item.Item->Id(), .Amount = item.Amount});
    }
    record_.Redeeming.push_back(std::move(ticket));
    added.push_back(line.TicketId);
  }
  // Written before the server is asked, so that a ticket that it takes is paid even if its answer never arrives. Not
  // written, the server is not asked: the tickets stay open, and come again.
  if (!saving_.SaveNow()) {
    // Takes back just the notes of this call. An older note may belong to a request that the
    // server has already taken, and without it that ticket could go unpaid.
    std::erase_if(record_.Redeeming, [&added](const auto& ticket) { return Holds(added, ticket.TicketId); });
    logger_.Warning("The item tickets were not redeemed, since the savegame could not be written");
    return Promise<Unit>::Rejected(IoError("The savegame could not be written"));
  }
  // If the request fails, Settle does not run and the notes stay stored for the next start to ask
  // again.
  return backend_.RedeemItemTickets(ids).ThenSelect(disposer_, [this] {
    Settle();
    return Unit{};
  });
}

bool ItemTicketServerStateModel::IsPaidOrBeingPaid(const std::string& ticketId) const {
  return Holds(record_.GrantedTicketIds, ticketId) ||
         std::ranges::any_of(record_.Redeeming,
                             [&ticketId](const auto& stored) { return stored.TicketId == ticketId; });
}

// A line that was there before and is missing now counts as taken by the server. With tickets A
// and B before and only B in the new list, A goes to Collect. With A still listed but one line
// short, that line is granted and A's id is not recorded as granted, so the rest can still be
// paid.
void ItemTicketServerStateModel::Receive(const std::vector<ItemTicketDto>& tickets) {
  std::vector<ItemTicketModel> next;
  for (const ItemTicketDto& ticket : tickets) {
    if (Holds(record_.GrantedTicketIds, ticket.TicketId)) continue;  // an answer older than its payment
    if (std::optional<std::vector<ItemTicketModel>> lines = LinesOf(ticket))
      next.insert(next.end(), lines->begin(), lines->end());
  }
  const std::vector<ItemTicketModel> before = lines_.Value();
  lines_.Set(next);

  bool paid = false;
  std::vector<std::string> gone;
  for (const ItemTicketModel& line : before) {
    if (std::ranges::count(next, line) == 0 && !Holds(gone, line.TicketId)) gone.push_back(line.TicketId);
  }
  for (const std::string& id : gone) {
    std::vector<ItemTicketModel> removed;
    for (const ItemTicketModel& line : before) {
      if (line.TicketId == id && std::ranges::count(next, line) == 0) removed.push_back(line);
    }
    const bool whole = !ListsTicket(tickets, id);
    if (whole) {
      Collect(id, removed);
    } else {
      for (const ItemTicketModel& line : removed) Grant(line);
    }
    paid = true;
  }
  if (paid) bus_.Publish<SaveSavegameNowCommand>();
}

// One amount outside the ranges refuses the whole ticket and gives nullopt, even if other lines
// were read before it. An unknown item costs only its own line.
std::optional<std::vector<ItemTicketModel>> ItemTicketServerStateModel::LinesOf(const ItemTicketDto& ticket) {
  const bool known = refused_.contains(ticket.TicketId);
  std::vector<ItemTicketModel> lines;
  for (const ItemDto& item : ticket.Items) {
    IConsumableItem* entry = items_.GetConsumableItem(item.ItemId);
    if (!entry) {
      if (!known)
        logger_.Warning("Ticket {0} holds item {1}, which is no item; it is left out", ticket.TicketId, item.ItemId);
      continue;
    }
    IConsumable& consumable = entry->Consumable();
    if (!config_.Allows(consumable.Type(), item.Amount)) {
      if (refused_.insert(ticket.TicketId).second) {
        logger_.Warning("Ticket {0} grants {1} of item {2}, which no ticket may; it is refused", ticket.TicketId,
                        item.Amount, item.ItemId);
      }
      return std::nullopt;
    }
    lines.push_back({.TicketId = ticket.TicketId, .Item = &consumable, .Amount = item.Amount});
  }
  return lines;
}

// One line outside the ranges drops the whole stored redemption, as LinesOf refuses a whole
// ticket. An unknown item does not: its line is passed over here, and again when Settle pays.
void ItemTicketServerStateModel::DropStoredOutOfRange() {
  std::erase_if(record_.Redeeming, [this](const RedeemingItemTicketSavegame& ticket) {
    for (const ItemTicketLineSavegame& item : ticket.Items) {
      const IConsumableItem* entry = items_.GetConsumableItem(item.ItemId);
      if (!entry || config_.Allows(entry->Consumable().Type(), item.Amount)) continue;
      logger_.Warning("The stored redemption of ticket {0} grants {1} of item {2}, which no ticket may; it is dropped",
                      ticket.TicketId, item.Amount, item.ItemId);
      return true;
    }
    return false;
  });
}

// One pass over the stored redemptions, however many there are: the open tickets and the paid ones are looked up, not
// searched for.
void ItemTicketServerStateModel::Settle() {
  // A noted ticket that the server still lists was not taken, so its note stays; one that is no
  // longer listed is settled.
  std::unordered_set<std::string> open;
  for (const ItemTicketDto& ticket : backend_.ItemTickets().Value()) open.insert(ticket.TicketId);
  std::vector<RedeemingItemTicketSavegame> settled;
  // Settled notes are copied out before a payment is made: granting runs the code of subscribers,
  // which must not meet the vector in the middle of erase_if.
  std::erase_if(record_.Redeeming, [&](const RedeemingItemTicketSavegame& ticket) {
    if (open.contains(ticket.TicketId)) return false;
    settled.push_back(ticket);
    return true;
  });
  std::unordered_set<std::string> granted(record_.GrantedTicketIds.begin(), record_.GrantedTicketIds.end());
  for (const RedeemingItemTicketSavegame& ticket : settled) {
    // Skips a ticket that Receive has already paid, and a second note with the same id.
    if (!granted.insert(ticket.TicketId).second) continue;
    std::vector<ItemTicketModel> stored;
    for (const ItemTicketLineSavegame& item : ticket.Items) {
      if (IConsumableItem* entry = items_.GetConsumableItem(item.ItemId))
        stored.push_back({.TicketId = ticket.TicketId, .Item = &entry->Consumable(), .Amount = item.Amount});
    }
    Pay(ticket.TicketId, stored);
  }
  KeepNewestGrantedTickets(record_);
  if (!settled.empty()) bus_.Publish<SaveSavegameNowCommand>();
}

// The note goes first, even for a ticket already granted, or it would stay behind in Redeeming.
// The save is left to Receive.
void ItemTicketServerStateModel::Collect(const std::string& ticketId, const std::vector<ItemTicketModel>& lines) {
  std::erase_if(record_.Redeeming, [&ticketId](const auto& ticket) { return ticket.TicketId == ticketId; });
  if (Holds(record_.GrantedTicketIds, ticketId)) return;
  Pay(ticketId, lines);
  KeepNewestGrantedTickets(record_);
}

// The caller must have checked that the id is not granted yet. It is recorded before the grants,
// so code that they call already finds the ticket paid. The whole ticket is reported as one batch.
void ItemTicketServerStateModel::Pay(const std::string& ticketId, const std::vector<ItemTicketModel>& lines) {
  record_.GrantedTicketIds.push_back(ticketId);
  for (const ItemTicketModel& line : lines) Grant(line);
  reports_.OnTransactionBatch(TransactionSource::CollectItemTicket, {}, Received(transactionLines_, lines),
                              AnalyticsContext{{"ItemTicketId", ticketId}});
  if (resumed_.erase(ticketId) > 0) bus_.Publish(ItemTicketsSettledAtStartEvent{});
}

void ItemTicketServerStateModel::Grant(const ItemTicketModel& line) {
  IConsumable& item = *line.Item;
  // What a line's count means for a kind is the ticket's own rule, as it is each granter's (`ConsumablePackage`), so
  // it stays here; the content's ranges bound the count, and a kind without a range comes with no ticket at all.
  switch (item.Type()) {
    // 3 of an item that stands for 100 add 300 in one step.
    case ConsumableType::SuperCash: superCash_.AddSuperCash(item.Amount() * line.Amount); break;
    case ConsumableType::Boost:
    case ConsumableType::InstantCash:
    // Stored and not applied, instant cash included: 2 held and a count of 3 make 5, set in one
    // change.
    case ConsumableType::MysteryReward: item.StoredAmount().Set(item.StoredAmount().Value() + line.Amount); break;
    default:
      // Each received item goes where its kind keeps it (a chest to its stack); the kinds that apply or unlock
      // themselves as they are received (skill points, ad removal, the doublers, decorations, avatars) have a
      // range of one.
      for (int count = 0; count < line.Amount; ++count) item.Receive(ConsumableContext::ItemTicket);
      break;
  }
  // Sent once for each line whatever its count, and after the grant, so subscribers find the item
  // already given.
  collected_.OnNext(line);
}

}  // namespace lw
