#include "items/tickets/item_tickets.h"

#include <algorithm>
#include <optional>

#include "analytics/transactions.h"
#include "backend/connections/login.h"
#include "backend/features/item_tickets.h"
#include "currency/super_cash.h"
#include "framework/events/event_bus.h"
#include "framework/scenes/game_state.h"
#include "items/consumables/item_transactions.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame_interfaces.h"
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

// The real save, or one that fails as on a full disk.
struct SwitchedSaving final : ISavegameSaving {
  explicit SwitchedSaving(ISavegameSaving& real) : real_(real) {}
  bool SaveNow() override { return works && real_.SaveNow(); }

  bool works = true;

 private:
  ISavegameSaving& real_;
};

const ItemTicketDto Welcome{.TicketId = "welcome",
                            .Items = {{.ItemId = 3001, .Amount = 2}, {.ItemId = 1, .Amount = 3}}};

class ItemTickets : public GameTest {
 protected:
  ItemTickets() {
    UseSavegame("decorations_fourth_mine.json");
    Play("ready\nwait 3");
    saving_.emplace(Resolve<ISavegameSaving>());
  }

  std::unique_ptr<ItemTicketServerStateModel> Model(FakeTicketBackend& backend, ILogger& logger) {
    return std::make_unique<ItemTicketServerStateModel>(
        backend, Resolve<IConsumableItemModelPool>(), Resolve<ItemTicketSavegame>(), Resolve<ItemTicketConfig>(),
        Resolve<IGameStateProvider>(), Resolve<ILoginService>(), *saving_, Resolve<IPremiumCurrencyUpdater>(),
        Resolve<ITransactionHandlerService>(), Resolve<ItemTransactionLines>(), Resolve<IEventBus>(), logger,
        disposer_);
  }
  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  int Boosts() { return Resolve<IConsumableItemModelPool>().GetConsumableItem(1)->Consumable().StoredAmount().Value(); }

  int Mysteries() {
    return Resolve<IConsumableItemModelPool>().GetConsumableItem(1001)->Consumable().StoredAmount().Value();
  }

  std::optional<SwitchedSaving> saving_;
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

// Stored redemptions of any number settle at the next start in one pass, each paid once: one paid before is not paid
// again, and the paid ids keep the newest up to their bound.
TEST_F(ItemTickets, ManyStoredRedemptionsSettleOnceWithinTheBound) {
  ItemTicketSavegame& record = Resolve<ItemTicketSavegame>();
  constexpr size_t Most = ItemTicketSavegame::MostGrantedTicketIds;
  for (size_t id = 0; id + 10 < Most; ++id) record.GrantedTicketIds.push_back("old-" + std::to_string(id));
  record.GrantedTicketIds.push_back("paid");
  for (const std::string id : {"t-0", "t-1", "paid", "t-2"}) {
    for (int copy = 0; copy < 5; ++copy) {
      record.Redeeming.push_back({.TicketId = id + "-" + std::to_string(copy), .Items = {{.ItemId = 1, .Amount = 1}}});
    }
  }
  record.Redeeming.push_back({.TicketId = "paid", .Items = {{.ItemId = 1, .Amount = 1}}});
  const int boosts = Boosts();
  FakeTicketBackend server;
  auto model = Model(server, log_);
  EXPECT_EQ(Boosts(), boosts + 20);
  EXPECT_TRUE(record.Redeeming.empty());
  EXPECT_EQ(record.GrantedTicketIds.size(), Most);
  EXPECT_EQ(record.GrantedTicketIds.front(), "old-11");
  EXPECT_EQ(record.GrantedTicketIds.back(), "t-2-4");
  EXPECT_EQ(std::ranges::count(record.GrantedTicketIds, "paid"), 1);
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

struct TicketAmount {
  const char* Name;
  int ItemId;
  int Amount;
  bool Granted;
};

void PrintTo(const TicketAmount& row, std::ostream* out) {
  *out << row.Name;
}

class ItemTicketAmounts : public ItemTickets, public testing::WithParamInterface<TicketAmount> {};

// An amount in its kind's range is paid at once; one outside it is refused with one line however often the server
// lists it, is not shown, never goes to the server, and is stored nowhere.
TEST_P(ItemTicketAmounts, AreBoundedByTheirKind) {
  const TicketAmount& row = GetParam();
  const ItemTicketDto ticket{.TicketId = "gift", .Items = {{.ItemId = row.ItemId, .Amount = row.Amount}}};
  const double superCash = SuperCash();
  const int boosts = Boosts();
  const int mysteries = Mysteries();
  FakeTicketBackend backend;
  backend.tickets.Set({ticket});
  auto model = Model(backend, log_);
  backend.tickets.SetValueAndForceNotify({ticket});
  EXPECT_EQ(model->ItemTickets().Value().size(), row.Granted ? 1u : 0u);
  EXPECT_EQ(log_.Lines.size(), row.Granted ? 0u : 1u);
  bool redeemed = false;
  model->RedeemItemTickets().Then(disposer_, [&] { redeemed = true; });
  EXPECT_TRUE(redeemed);
  const std::vector<std::vector<std::string>> asked{std::vector<std::string>{"gift"}};
  EXPECT_EQ(backend.asked == asked, row.Granted);
  EXPECT_TRUE(Resolve<ItemTicketSavegame>().Redeeming.empty());
  const double paid = row.Granted ? row.Amount : 0;
  EXPECT_EQ(SuperCash(), superCash + (row.ItemId == 3001 ? 100 * paid : 0));
  EXPECT_EQ(Boosts(), boosts + (row.ItemId == 1 ? paid : 0));
  EXPECT_EQ(Mysteries(), mysteries + (row.ItemId == 1001 ? paid : 0));
  disposer_.Dispose();
}

INSTANTIATE_TEST_SUITE_P(Amounts, ItemTicketAmounts,
                         testing::Values(TicketAmount{"AHundredBoosts", 1, 100, true},
                                         TicketAmount{"AHundredAndOneBoosts", 1, 101, false},
                                         TicketAmount{"AHundredSuperCashItems", 3001, 100, true},
                                         TicketAmount{"ThirtyMillionSuperCashItems", 3001, 30'000'000, false},
                                         TicketAmount{"TheLargestIntOfMysteries", 1001, 2'147'483'647, false},
                                         TicketAmount{"NoBoost", 1, 0, false},
                                         TicketAmount{"ANegativeAmountOfBoosts", 1, -5, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A redemption stored with an amount out of range (an older game, a changed file) never clears by itself: it is
// dropped at the start with one line, and the other is still paid.
TEST_F(ItemTickets, AStoredRedemptionOutOfRangeIsDroppedAtTheStart) {
  auto& redeeming = Resolve<ItemTicketSavegame>().Redeeming;
  redeeming.push_back({.TicketId = "endless", .Items = {{.ItemId = 1001, .Amount = 2'147'483'647}}});
  redeeming.push_back({.TicketId = "welcome", .Items = {{.ItemId = 3001, .Amount = 2}, {.ItemId = 1, .Amount = 3}}});
  FakeTicketBackend backend;
  auto model = Model(backend, log_);
  ASSERT_EQ(log_.Lines.size(), 1u);
  EXPECT_NE(log_.Lines[0].find("endless"), std::string::npos);
  EXPECT_EQ(SuperCash(), 500);
  EXPECT_TRUE(Resolve<ItemTicketSavegame>().Redeeming.empty());
  EXPECT_EQ(Resolve<ItemTicketSavegame>().GrantedTicketIds, std::vector<std::string>{"welcome"});
  disposer_.Dispose();
}

// The savegame cannot be written: the server hears nothing, nothing is paid, and the tickets stay to be collected.
TEST_F(ItemTickets, AreNotRedeemedWhenTheSaveFails) {
  FakeTicketBackend backend;
  backend.tickets.Set({Welcome});
  auto model = Model(backend, log_);
  saving_->works = false;
  bool rejected = false;
  model->RedeemItemTickets().Then(
      disposer_, [] {}, [&](const Failure&) { rejected = true; });
  EXPECT_TRUE(rejected);
  EXPECT_TRUE(backend.asked.empty());
  EXPECT_TRUE(Resolve<ItemTicketSavegame>().Redeeming.empty());
  EXPECT_EQ(model->ItemTickets().Value().size(), 2u);
  EXPECT_EQ(SuperCash(), 300);

  saving_->works = true;
  model->RedeemItemTickets();
  EXPECT_EQ(SuperCash(), 500);
  EXPECT_EQ(Boosts(), 3);
  disposer_.Dispose();
}

}  // namespace
}  // namespace lw
