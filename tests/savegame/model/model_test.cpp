/*
 * Tests the savegame model on records built in memory: repairing a damaged savegame, comparing and
 * joining granted ids, selecting a mine and weighing progress. The fixture holds one shared
 * savegame that a test fills and hands to the class under test. Repair and selection change that
 * same object, so their checks read the mine list again, where the order counts as well as the
 * numbers.
 */
#include "domain/mine_progression.h"
#include "engine/clock/clock.h"
#include "savegame/model/cloud_conflict.h"
#include "savegame/model/mine_savegame_factory.h"
#include "savegame/model/offer_records.h"
#include "savegame/model/player_data_savegame_manager.h"
#include "savegame/model/records.h"
#include "savegame/model/savegame_consistency_enforcer.h"
#include "savegame/model/savegame_progress.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/model/selected_savegame_service.h"
#include "savegame/savegame_test_support.h"

namespace lw {
namespace {

// Notes the ids of added mines in the order of the calls; the other updates are dropped and the
// levels are fixed numbers.
struct ProgressionSpy final : IMineProgressionPersistence {
  void AddMineProgressionSavegame(int mineId) override { Added.push_back(mineId); }
  void AddCorridorProgressionSavegame(int) override {}
  void UpdateCorridorProgressionSavegame(int, int) override {}
  void UpdateElevator(int) override {}
  void UpdateWarehouse(int) override {}
  int GetCorridorLvl(int) const override { return 1; }
  int GetElevatorLvl() const override { return 0; }
  int GetWarehouseLvl() const override { return 0; }

  std::vector<int> Added;
};

class SavegameModel : public testing::Test {
 protected:
  // Replaces the mine list, keeping the order given. A number that occurs twice gives two separate
  // records, and since flags go by number, both are flagged if it is in selected.
  void GiveMines(const std::vector<int>& numbers, const std::vector<int>& selected = {}) {
    savegame_->Mines.clear();
    for (const int number : numbers)
      savegame_->Mines.push_back(mineFactory_.Create(number, std::ranges::count(selected, number) > 0));
  }

  std::vector<int> MineNumbers(bool onlySelected = false) const {
    std::vector<int> numbers;
    for (const auto& mine : savegame_->Mines) {
      if (mine->Selected || !onlySelected) numbers.push_back(mine->MineNumber);
    }
    return numbers;
  }

  std::shared_ptr<Savegame> savegame_ = std::make_shared<Savegame>();
  FakeMineIdentity identity_;
  MineSavegameFactory mineFactory_;
  CompositeDisposable disposer_;
};

}  // namespace

TEST_F(SavegameModel, RepairFillsGapsDropsDuplicatesAndLiftsNegativeCash) {
  const auto diagnostics = Diagnostics::Listen();
  // 5 and 1 occur twice, and 3 and 4 are missing below 5. The first record of a number is kept,
  // later ones go, and the missing mines are added at the end. 10002 stays but opens no gap:
  // nothing between 5 and 10002 is added.
  GiveMines({1, 5, 10002, 2, 5, 1});
  const auto firstFifth = savegame_->Mines[1];
  auto& boosts = savegame_->Mines[0]->BuffCollection.Buffs;
  AddRecord(boosts, BuffSavegame{.Factor = 2, .Type = BuffType::Multiplicative});
  AddRecord(boosts, BuffSavegame{.Factor = 3, .Type = BuffType::Additive});
  savegame_->Resources->MineCashSavegames[0]->Cash = -5;
  savegame_->Statistics->NetWorths[0] = -1;
  firstFifth->Ground.GoldStored = firstFifth->Elevator.CurrentGoldLoaded = -1;

  ProgressionSpy progression;
  Logger logger;
  // The constructor does the whole repair, so a temporary is enough and the results can be checked
  // right after it.
  SavegameConsistencyEnforcer(*savegame_, identity_, mineFactory_, progression, logger);

  EXPECT_EQ(MineNumbers(), (std::vector{1, 5, 10002, 2, 3, 4}));
  EXPECT_EQ(savegame_->Mines[1], firstFifth);
  EXPECT_EQ(progression.Added, (std::vector{3, 4}));
  // A mine that the repair adds takes over the additive boost of mine 1 but not the multiplicative
  // one. It gets a record of its own, so a later change to one mine's boost doesn't reach the
  // other.
  const auto& copied = savegame_->Mines.back()->BuffCollection.Buffs;
  ASSERT_EQ(copied.size(), 1);
  EXPECT_EQ(copied[0]->Factor, 3);
  EXPECT_NE(copied[0], boosts[1]);
  EXPECT_EQ(savegame_->Resources->MineCashSavegames[0]->Cash, 0);
  EXPECT_EQ(savegame_->Resources->MineCashSavegames[1]->Cash, 10);
  EXPECT_EQ(firstFifth->Ground.GoldStored, 0);
  EXPECT_EQ(firstFifth->Elevator.CurrentGoldLoaded, 0);
  // These are all the errors logged: lifting the cash, the net worth and the gold adds no line,
  // unlike super cash in the next test.
  EXPECT_EQ(diagnostics->Errors,
            (std::vector<std::string>{"Savegame Consistency Enforcer, added missing mines savegame: 3 , 4 , ",
                                      "Savegame Consistency Enforcer, removed duplicate mine savegames: 5 , 1 , "}));
  EXPECT_TRUE(diagnostics->Reported("name: Missing mines savegame:\nreason: 3 , 4 , "));
  EXPECT_EQ(savegame_->Statistics->NetWorths[0], 0);
}

// A negative balance would swallow the next purchase's super cash.
TEST_F(SavegameModel, RepairLiftsNegativeSuperCashWithOneLine) {
  const struct {
    double Stored;
    double Repaired;
    std::size_t Lines;
  } cases[] = {{-250, 0, 1}, {-0.5, 0, 1}, {0, 0, 0}, {35, 35, 0}};
  const auto diagnostics = Diagnostics::Listen();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Stored);
    // The rows share one listener, so earlier lines have to go before counting. The single mine
    // below has no gap or duplicate that could add a line.
    diagnostics->Errors.clear();
    GiveMines({1}, {1});
    savegame_->Resources->SuperCash = row.Stored;
    ProgressionSpy progression;
    Logger logger;
    SavegameConsistencyEnforcer(*savegame_, identity_, mineFactory_, progression, logger);
    EXPECT_EQ(savegame_->Resources->SuperCash, row.Repaired);
    ASSERT_EQ(diagnostics->Errors.size(), row.Lines);
    if (row.Lines > 0) {
      EXPECT_NE(diagnostics->Errors[0].find("super cash"), std::string::npos);
    }
  }
}

// Keeping the other savegame would drop what only this one was granted.
TEST(CloudConflict, FindsThePurchasesThatTheOtherSavegameLacks) {
  using Ids = std::vector<std::string>;
  // The question runs one way and ignores order: a against a and b lacks nothing, while a and c
  // against a and b lacks c, though both hold two ids.
  const struct {
    Ids Own, Other;
    bool Missing;
  } cases[] = {{{}, {}, false},
               {{"a"}, {}, true},
               {{"a", "b"}, {"b", "a"}, false},
               {{"a"}, {"a", "b"}, false},
               {{"a", "c"}, {"a", "b"}, true}};
  for (const auto& row : cases) {
    Savegame own, other;
    own.Iaps = std::make_shared<IapSavegame>();
    other.Iaps = std::make_shared<IapSavegame>();
    own.Iaps->GrantedTransactionIds = row.Own;
    other.Iaps->GrantedTransactionIds = row.Other;
    EXPECT_EQ(HoldsPurchasesMissingFrom(own, other), row.Missing) << row.Own.size() << " against " << row.Other.size();
  }
}

// "T-from", ..., "T-to": ids granted in that order.
std::vector<std::string> GrantedIds(int from, int to) {
  std::vector<std::string> ids;
  // Both ends count: GrantedIds(1'500, 2'499) gives 1,000 ids.
  for (int id = from; id <= to; ++id) ids.push_back("T-" + std::to_string(id));
  return ids;
}

// Ids that another record of the same purchases holds join the list in their place: of both together, the newest are
// kept, whichever list is the older one and however many each holds. Lists that share no id go by what the caller
// knows of which is the newer.
TEST(IapSavegame, GrantedIdsJoinInTheirOrderAndTheNewestAreKept) {
  using Ids = std::vector<std::string>;
  using enum IapSavegame::LaterGrants;
  // The number ranges below are written for a bound of 1,000 and have to change with it. Ids 0 to
  // 999 joined with 500 to 1,999 make 2,000 different ones, of which the newest, 1,000 to 1,999,
  // are kept.
  constexpr int bound = IapSavegame::MostGrantedTransactionIds;
  const struct {
    const char* Case;
    Ids Own, Other;
    // Matters where no id is shared: own c and other a, b give a, b, c with Held. Shared ids fix
    // the places by themselves: a, d joined with a, b, c, d, e takes b and c in between and e at
    // the end.
    IapSavegame::LaterGrants Later;
    Ids Joined;
  } cases[] = {
      {"none held", {}, {"a", "b"}, Held, {"a", "b"}},
      {"older ones", {"c", "d"}, {"a", "b", "c"}, Added, {"a", "b", "c", "d"}},
      {"newer ones", {"a", "b"}, {"b", "c", "d"}, Held, {"a", "b", "c", "d"}},
      {"between", {"a", "d"}, {"a", "b", "c", "d", "e"}, Added, {"a", "b", "c", "d", "e"}},
      {"twice over", {"a"}, {"b", "b", "a", "a"}, Added, {"b", "a"}},
      {"none shared, the added later", {"a"}, {"b", "c"}, Added, {"a", "b", "c"}},
      {"none shared, the held later", {"c"}, {"a", "b"}, Held, {"a", "b", "c"}},
      {"the whole list of a damaged file beside the newest of it that its record read", GrantedIds(1'500, 2'499),
       GrantedIds(0, 2'499), Added, GrantedIds(1'500, 2'499)},
      {"the whole list of a damaged file whose record lost it",
       {},
       GrantedIds(0, 2'499),
       Added,
       GrantedIds(1'500, 2'499)},
      {"the file's beside the backup played", GrantedIds(0, bound - 1), GrantedIds(500, 1'999), Added,
       GrantedIds(1'000, 1'999)},
      {"the backup's beside the file played", GrantedIds(1'500, 2'499), GrantedIds(0, 1'999), Held,
       GrantedIds(1'500, 2'499)},
      {"a backup that shares none beside the file played", GrantedIds(1'000, 1'999), GrantedIds(0, bound - 1), Held,
       GrantedIds(1'000, 1'999)},
  };
  for (const auto& row : cases) {
    IapSavegame iaps;
    iaps.GrantedTransactionIds = row.Own;
    iaps.AddGrantedTransactions(row.Other, row.Later);
    EXPECT_EQ(iaps.GrantedTransactionIds, row.Joined) << row.Case;
  }
}

TEST_F(SavegameModel, TheSelectedMineIsTheFirstFlaggedOneThatCanBeOpened) {
  struct Case {
    std::vector<int> Flagged;
    std::optional<EventIslandState> State;
    std::vector<int> FlaggedAfter;
  };
  // The mines lie in the order 1000, 2, 3, 1, 77, 10001. With 3 and 1 flagged, 3 comes first there
  // and wins, and both flags stay. 1000 keeps its flag only in the states Unlocked and Extendable;
  // otherwise, as with 77 or no flag at all, the selection falls to 2 and the old flag is cleared.
  const Case cases[] = {
      {{3, 1}, std::nullopt, {3, 1}},
      {{}, std::nullopt, {2}},
      {{1000}, EventIslandState::Unlocked, {1000}},
      {{1000}, EventIslandState::Extendable, {1000}},
      {{1000}, EventIslandState::Reward, {2}},
      {{1000}, std::nullopt, {2}},
      {{77}, std::nullopt, {2}},
  };
  SavegameService provider;
  SelectedSavegameService service(provider, identity_, nullptr, disposer_);
  GiveMines({1});
  provider.SetSavegame(savegame_);
  EXPECT_EQ(service.SelectedMineNumber(), 1);

  for (const Case& test : cases) {
    GiveMines({1000, 2, 3, 1, 77, 10001}, test.Flagged);
    // GiveMines changes the list inside the savegame that the provider already holds, so the
    // service has to be told to look again.
    service.UpdateSelectedMine(test.State);
    EXPECT_EQ(MineNumbers(true), test.FlaggedAfter);
    EXPECT_EQ(service.SelectedMineNumber(), test.FlaggedAfter.front());
  }
  // Index 2 is mine 3, the highest that counts here: 77, 1000 and 10001 are larger but are passed
  // over.
  AddRecord(savegame_->Mines[2]->Tier.Corridors, 1);
  EXPECT_EQ(service.HighestUnlockedMineNumber(), 3);
  EXPECT_EQ(service.HighestUnlockedCorridor(), 1);
}

TEST_F(SavegameModel, ProgressWeighsEveryKindOfAchievement) {
  const DateTime now = DateTime::FromCivil(2026, 1, 5, 10);
  Clock::UseVirtual(now).SetUtcOffset(TimeSpan::FromHours(2));
  savegame_->AppFirstStartedTimeStamp.Time = now;
  savegame_->SuperMineSystemStateSavegame->HighestUnlockedSuperMineId = 10001;
  EXPECT_EQ(SavegameProgress(*savegame_, identity_).TotalProgressValue(), 0);
  // Without a SavedTimestamp the answer is 10:00, the same as now. Once that is set to now, the
  // answer further down is 12:00, moved by the zone's two hours.
  EXPECT_EQ(SavegameProgress(*savegame_, identity_).LastSavedTime(), now);

  savegame_->SavedTimestamp.Time = now;
  savegame_->Statistics->NetWorths = {1e10, 100, 0};
  *savegame_->SuperMineSystemStateSavegame = {.HighestUnlockedSuperMineId = 10003,
                                              .WasLastUnlockedMineCompleted = true};
  AddRecord(savegame_->Events, EventSavegame{.HighestUnlockedRewardTier = 0, .PurchasedSpecialOfferIds = {1, 2}});
  AddRecord(savegame_->Events);
  savegame_->Iaps->BoughtOfferIds = {1, 9};
  savegame_->Iaps->BoughtPackagesIds = {14};
  // The season runs from 11:00 to 13:00, which holds the local time of 12:00 but not 10:00 UTC, by
  // which it would not have begun.
  AddRecord(savegame_->EventSeasons,
            EventSeasonSavegame{
                .StartTimestamp = {now.AddHours(1)}, .EndTimestamp = {now.AddHours(3)}, .IsPremiumOfferBought = true});
  AddRecord(savegame_->ImpossibleIsland->ImpossibleMines, 3001, 2);
  AddRecord(savegame_->SuperManagers->Managers);

  const SavegameProgress progress(*savegame_, identity_);
  // The terms come to 72, against 0 for the fresh savegame above, so a changed weight shows up
  // here.
  EXPECT_EQ(progress.TotalProgressValue(), (5 + 1) + 1 + 3 + 8 * 6 + 5 * 2 + 4);
  EXPECT_EQ(progress.PermanentBoostCount(), 1);
  EXPECT_EQ(progress.LastSavedTime(), now.AddHours(2));
}

TEST_F(SavegameModel, EachBackendIdIsNotedOnce) {
  struct Login final : IBackendIdProvider {
    ReadOnlyProperty<std::optional<std::string>> CurrentBackendId() const override { return Id; }
    ReactiveProperty<std::optional<std::string>> Id{"A"};
  } login;
  const PlayerDataSavegameManager manager(*savegame_, &login, disposer_);
  // The blank id isn't noted, but it makes the second A a change of value, which must not be noted
  // twice. B is new, and the empty optional after it adds nothing.
  for (const char* id : {" ", "A", "B"}) login.Id.Set(id);
  login.Id.Set(std::nullopt);
  EXPECT_EQ(savegame_->PlayerData->AssociatedBackendIds, (std::vector<std::string>{"A", "B"}));
}

TEST(EventSavegame, ProgressNeverStepsBack) {
  EventSavegame event;
  event.SetParticipationTime({1});
  EXPECT_EQ(event.ProgressTimestampState, ProgressTimestampState::Participation);
  event.SetCompletionTime({2});
  // The time 3 is later than 2, yet the state stays at Completion: the order of the states
  // decides, not that of the times.
  event.SetParticipationTime({3});
  EXPECT_EQ(event.ProgressTimestampState, ProgressTimestampState::Completion);
}

}  // namespace lw
