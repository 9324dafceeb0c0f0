/*
 * Checks that collecting the returning player's gift publishes one event for each ticket line
 * holding the configured item. A fake server supplies the tickets, the real ticket model redeems
 * them, and the emitter watches that model and publishes to the bus.
 */
#include "items/tickets/churned_reward.h"

#include "analytics/transactions.h"
#include "backend/connections/login.h"
#include "backend/features/item_tickets.h"
#include "currency/super_cash.h"
#include "framework/events/event_bus.h"
#include "framework/scenes/game_state.h"
#include "items/consumables/item_transactions.h"
#include "items/items_events.h"
#include "items/tickets/item_tickets.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame_interfaces.h"
#include "support/game_test.h"
#include "support/log_lines.h"
#include "support/recorder.h"

namespace lw {
namespace {

// A server that hands out the tickets the test sets, and forgets them when asked to redeem them.
struct ChurnTicketBackend final : Implements<IItemTicketBackend> {
  ReadOnlyProperty<std::vector<ItemTicketDto>> ItemTickets() const override { return tickets; }
  Promise<Unit> RedeemItemTickets(const std::vector<std::string>&) override {
    // Clears the whole list whatever ids were asked for, and does so before the promise is
    // returned. The model thus sees the lines leave during the call, and the test needs no
    // waiting.
    tickets.Set({});
    return Promise<Unit>::Resolved();
  }
  Promise<Unit> GrantItemTickets(const std::vector<ItemDto>&) override { return Promise<Unit>(); }

  ReactiveProperty<std::vector<ItemTicketDto>> tickets;
};

class ChurnedReward : public GameTest {
 protected:
  ChurnedReward() {
    UseSavegame("decorations_fourth_mine.json");
    Play("ready\nwait 3");
  }

  CompositeDisposable disposer_;
  LogLines log_;
};

// Each collected line of the returning player's gift is told once; other lines are not.
TEST_F(ChurnedReward, EachCollectedLineOfTheGiftIsToldOnce) {
  ChurnTicketBackend backend;
  // Item 3001 stands in two tickets, "back" and "again", so two events are expected. The two lines
  // of item 1 must add none, even the one that shares a ticket with the gift.
  backend.tickets.Set({{.TicketId = "back", .Items = {{.ItemId = 3001, .Amount = 1}, {.ItemId = 1, .Amount = 2}}},
                       {.TicketId = "other", .Items = {{.ItemId = 1, .Amount = 1}}},
                       {.TicketId = "again", .Items = {{.ItemId = 3001, .Amount = 1}}}});
  ItemTicketServerStateModel tickets(backend, Resolve<IConsumableItemModelPool>(), Resolve<ItemTicketSavegame>(),
                                     Resolve<ItemTicketConfig>(), Resolve<IGameStateProvider>(),
                                     Resolve<ILoginService>(), Resolve<ISavegameSaving>(),
                                     Resolve<IPremiumCurrencyUpdater>(), Resolve<ITransactionHandlerService>(),
                                     Resolve<ItemTransactionLines>(), Resolve<IEventBus>(), log_, disposer_);
  const TargetedGiftsCollectionConfig config{.PlayerChurnedRewardItemId = 3001};
  // Emitter and recorder are both in place before the redemption, because the lines are collected
  // within that call.
  PlayerChurnedRewardCollectedEmitter emitter(tickets, config, Resolve<IEventBus>(), disposer_);
  const Recorder<Unit> told(GlobalBus().OnEvent<PlayerChurnedRewardCollectedEvent>().AsUnit());
  tickets.RedeemItemTickets();
  EXPECT_EQ(told.Values.size(), 2u);
  // The disposer belongs to the fixture and outlives the local backend, model and emitter, so
  // their subscriptions are ended here while those objects still exist.
  disposer_.Dispose();
}

}  // namespace
}  // namespace lw
