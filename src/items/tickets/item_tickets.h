#pragma once

#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "items/items_interfaces.h"
#include "utility/promises/promise.h"

namespace lw {

class IEventBus;
class IGameStateProvider;
class IItemTicketBackend;
class ILogger;
class ILoginService;
class ITransactionHandlerService;
class ItemTransactionLines;
struct ItemTicketSavegame;

// One item line of one ticket.
struct ItemTicketModel {
  std::string TicketId;
  IConsumable* Item = nullptr;
  int Amount = 0;
  bool operator==(const ItemTicketModel&) const = default;
};

// The server's item tickets as lines of known items, from the game's first build on. Every line that leaves the
// server's list is paid, whatever removed it; each ticket once, also when the game ends between the server's answer
// and the next save: a ticket to redeem is stored before the server is asked, and one paid is stored as paid.
class ItemTicketServerStateModel {
 public:
  LW_INJECT(ItemTicketServerStateModel(IItemTicketBackend& backend, IConsumableItemModelPool& items,
                                       ItemTicketSavegame& record, IGameStateProvider& gameState, ILoginService& login,
                                       ITransactionHandlerService& reports, ItemTransactionLines& lines, IEventBus& bus,
                                       ILogger& logger, IDisposer& disposer));

  ReadOnlyProperty<std::vector<ItemTicketModel>> ItemTickets() const { return lines_; }
  // True when lines have come while online and logged in (and at once when there are some), false otherwise.
  Observable<bool> CanRedeemItems() const;
  // Redeems every ticket shown. Resolves once the server has confirmed, and the tickets are paid.
  Promise<Unit> RedeemItemTickets();
  // Each line once it is paid.
  Observable<ItemTicketModel> OnItemTicketCollected() const { return collected_; }

 private:
  void Receive(const std::vector<struct ItemTicketDto>& tickets);
  // Pays what one ticket grants and stores it as paid; a ticket paid before is skipped.
  void Collect(const std::string& ticketId, const std::vector<ItemTicketModel>& lines);
  void Grant(const ItemTicketModel& line);
  // After the server's answer to a redemption: the tickets asked for that it no longer lists are paid from the record.
  void Settle();

  IItemTicketBackend& backend_;
  IConsumableItemModelPool& items_;
  ItemTicketSavegame& record_;
  ILoginService& login_;
  ITransactionHandlerService& reports_;
  const ItemTransactionLines& transactionLines_;
  IEventBus& bus_;
  ILogger& logger_;
  IDisposer& disposer_;
  ReactiveProperty<std::vector<ItemTicketModel>> lines_;
  Subject<ItemTicketModel> collected_;
};

}  // namespace lw
