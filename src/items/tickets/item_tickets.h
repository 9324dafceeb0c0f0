#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/subject.h"
#include "items/items_interfaces.h"
#include "utility/promises/promise.h"

namespace lw {

class IEventBus;
class IGameStateProvider;
class IItemTicketBackend;
class ILogger;
class ILoginService;
class IPremiumCurrencyUpdater;
class ISavegameSaving;
class ITransactionHandlerService;
class ItemTransactionLines;
struct ItemTicketSavegame;

// How many of an item of one kind a line of a ticket may grant.
struct ItemTicketAmountRange {
  ConsumableType Type = ConsumableType::Boost;
  int Min = 1;
  int Max = 1;
  LW_FIELDS(Type, Min, Max)
};

// content/config/item_tickets.json. A kind without a range is granted by no ticket.
struct ItemTicketConfig {
  std::vector<ItemTicketAmountRange> AmountRanges;
  LW_FIELDS(AmountRanges)

  bool Allows(ConsumableType type, std::int64_t amount) const;
};

// One item line of one ticket.
struct ItemTicketModel {
  std::string TicketId;
  IConsumable* Item = nullptr;
  int Amount = 0;
  bool operator==(const ItemTicketModel&) const = default;
};

// The server's item tickets as lines of known items, from the game's first build on. Every line that leaves the
// server's list is paid, whatever removed it; each ticket once, also when the game ends between the server's answer
// and the next save: a ticket to redeem is written to disk before the server is asked (when that fails, it is not
// asked, and the ticket stays open), and one paid is stored as paid. A ticket with a line whose amount lies outside
// its kind's range is refused with one line: it is neither shown, nor kept, nor redeemed.
class ItemTicketServerStateModel {
 public:
  LW_INJECT(ItemTicketServerStateModel(IItemTicketBackend& backend, IConsumableItemModelPool& items,
                                       ItemTicketSavegame& record, const ItemTicketConfig& config,
                                       IGameStateProvider& gameState, ILoginService& login, ISavegameSaving& saving,
                                       IPremiumCurrencyUpdater& superCash, ITransactionHandlerService& reports,
                                       ItemTransactionLines& lines, IEventBus& bus, ILogger& logger,
                                       IDisposer& disposer));

  ReadOnlyProperty<std::vector<ItemTicketModel>> ItemTickets() const { return lines_; }
  // Whether the ticket is paid, or its stored redemption will pay it: no popup offers it then.
  bool IsPaidOrBeingPaid(const std::string& ticketId) const;
  // True when lines have come while online and logged in (and at once when there are some), false otherwise.
  Observable<bool> CanRedeemItems() const;
  // Redeems every ticket shown. Resolves once the server has confirmed, and the tickets are paid. Rejected, without a
  // word to the server, with an IoError when the savegame cannot be written; rejected otherwise while the server did
  // not confirm, when IsRedemptionNoted tells whether the redemption is asked again at the next start.
  Promise<Unit> RedeemItemTickets();
  bool IsRedemptionNoted() const;
  // Each line once it is paid.
  Observable<ItemTicketModel> OnItemTicketCollected() const { return collected_; }

 private:
  void Receive(const std::vector<struct ItemTicketDto>& tickets);
  // The ticket's lines of known items, or none when one of its amounts is out of range, which is said once a run.
  std::optional<std::vector<ItemTicketModel>> LinesOf(const ItemTicketDto& ticket);
  // Stored redemptions from before a limit was set or from a changed savegame: out of range, they are dropped.
  void DropStoredOutOfRange();
  // Pays what one ticket grants and stores it as paid; a ticket paid before is skipped.
  void Collect(const std::string& ticketId, const std::vector<ItemTicketModel>& lines);
  // Notes the ticket as paid, and grants its lines; the caller then holds the paid ids to their bound.
  void Pay(const std::string& ticketId, const std::vector<ItemTicketModel>& lines);
  void Grant(const ItemTicketModel& line);
  // After the server's answer to a redemption: the tickets asked for that it no longer lists are paid from the record.
  void Settle();

  IItemTicketBackend& backend_;
  IConsumableItemModelPool& items_;
  ItemTicketSavegame& record_;
  const ItemTicketConfig& config_;
  ILoginService& login_;
  ISavegameSaving& saving_;
  IPremiumCurrencyUpdater& superCash_;
  ITransactionHandlerService& reports_;
  const ItemTransactionLines& transactionLines_;
  IEventBus& bus_;
  ILogger& logger_;
  IDisposer& disposer_;
  ReactiveProperty<std::vector<ItemTicketModel>> lines_;
  Subject<ItemTicketModel> collected_;
  std::set<std::string> refused_;
  // The redemptions that this start asks again for, which the player is told of as they pay.
  std::set<std::string> resumed_;
};

}  // namespace lw
