#include "items/tickets/item_tickets.h"

#include <algorithm>

#include "analytics/transactions.h"
#include "backend/connections/login.h"
#include "backend/features/item_tickets.h"
#include "currency/super_cash.h"
#include "framework/events/event_bus.h"
#include "framework/scenes/game_state.h"
#include "items/consumables/item_transactions.h"
#include "savegame/model/player_records.h"
#include "support/game_test.h"
#include "support/log_lines.h"

namespace lw {
namespace {

// A server whose answers the test gives: a redemption either takes the tickets and answers, or takes them and its
// answer never comes.
struct FakeTicketBackend final : Implements<IItemTicketBackend> {
  ReadOnlyProperty<std::vector<ItemTicketDto>> ItemTickets() const override { return tickets; }
  Promise<Unit> RedeemItemTickets(const std::vector<std::string>& ids) override {
    asked.push_back(ids);
    std::vector<ItemTicketDto> open = tickets.Value();
    std::erase_if(open, [&](const ItemTicketDto& ticket) { return std::ranges::count(ids, ticket.TicketId) > 0; });
    if (!answers) return Promise<Unit>();  // taken, and the answer is lost
    tickets.SetValueAndForceNotify(open);
    return Promise<Unit>::Resolved();
  }
  Promise<Unit> GrantItemTickets(const std::vector<ItemDto>&) override { return Promise<Unit>(); }

  ReactiveProperty<std::vector<ItemTicketDto>> tickets;
  std::vector<std::vector<std::string>> asked;
  bool answers = true;
};

const ItemTicketDto Welcome{.TicketId = "welcome",
                            .Items = {{.ItemId = 3001, .Amount = 2}, {.ItemId = 1, .Amount = 3}}};

class ItemTickets : public GameTest {
 protected:
  ItemTickets() {
    UseSavegame("decorations_fourth_mine.json");
    Play("ready\nwait 3");
  }

  std::unique_ptr<ItemTicketServerStateModel> Model(FakeTicketBackend& backend, ILogger& logger) {
    return std::make_unique<ItemTicketServerStateModel>(
        backend, Resolve<IConsumableItemModelPool>(), Resolve<ItemTicketSavegame>(), Resolve<IGameStateProvider>(),
        Resolve<ILoginService>(), Resolve<ITransactionHandlerService>(), Resolve<ItemTransactionLines>(),
        Resolve<IEventBus>(), logger, disposer_);
  }
  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  int Boosts() { return Resolve<IConsumableItemModelPool>().GetConsumableItem(1)->Consumable().StoredAmount().Value(); }

  CompositeDisposable disposer_;
  LogLines log_;
};

// Every line that leaves the list is paid, whatever removed it: super cash at once, boosts into the inventory.
TEST_F(ItemTickets, ALineThatLeavesTheListIsPaidOnce) {
  FakeTicketBackend backend;
  backend.tickets.Set({Welcome, {.TicketId = "unknown", .Items = {{.ItemId = 987654, .Amount = 1}}}});
  auto model = Model(backend, log_);
  EXPECT_EQ(model->ItemTickets().Value().size(), 2u);  // the unknown item is left out
  backend.tickets.Set({});
  EXPECT_EQ(SuperCash(), 500);
  EXPECT_EQ(Boosts(), 3);
  backend.tickets.Set({Welcome});  // an answer older than the payment
  backend.tickets.Set({});
  EXPECT_EQ(SuperCash(), 500);
  EXPECT_EQ(Resolve<ItemTicketSavegame>().GrantedTicketIds, std::vector<std::string>{"welcome"});
  disposer_.Dispose();
}

// The game ends after the server took a ticket but before its answer came: the next start asks again, finds it gone,
// and pays it from what was stored before asking; and once only, however often it starts.
TEST_F(ItemTickets, ARedemptionWhoseAnswerWasLostIsPaidAtTheNextStart) {
  {
    FakeTicketBackend backend;
    backend.answers = false;
    backend.tickets.Set({Welcome});
    auto model = Model(backend, log_);
    model->RedeemItemTickets();
    EXPECT_EQ(backend.asked.size(), 1u);
    EXPECT_EQ(Resolve<ItemTicketSavegame>().Redeeming.size(), 1u);
    EXPECT_EQ(SuperCash(), 300);
    disposer_.Clear();
  }
  for (int start = 0; start < 2; ++start) {
    FakeTicketBackend server;  // knows the ticket no more
    auto model = Model(server, log_);
    EXPECT_EQ(server.asked.size(), start == 0 ? 1u : 0u);
    EXPECT_EQ(SuperCash(), 500);
    EXPECT_EQ(Boosts(), 3);
    EXPECT_TRUE(Resolve<ItemTicketSavegame>().Redeeming.empty());
    disposer_.Clear();
  }
  disposer_.Dispose();
}

// The server still lists the ticket at the next start: asked again, it takes it then, and it is paid once.
TEST_F(ItemTickets, ARedemptionThatNeverArrivedIsAskedAgain) {
  Resolve<ItemTicketSavegame>().Redeeming.push_back(
      {.TicketId = "welcome", .Items = {{.ItemId = 3001, .Amount = 2}, {.ItemId = 1, .Amount = 3}}});
  FakeTicketBackend backend;
  backend.tickets.Set({Welcome});
  auto model = Model(backend, log_);
  EXPECT_EQ(SuperCash(), 500);
  EXPECT_EQ(Boosts(), 3);
  EXPECT_TRUE(backend.tickets.Value().empty());
  disposer_.Dispose();
}

}  // namespace
}  // namespace lw
