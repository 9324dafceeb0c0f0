/*
 * Plays the region barrier, prestige, mine order and the cash, gem and skill point balances
 * against a savegame. A test first shapes the stored mines and resources, then calls Open, because
 * the models take their starting state from what is stored. After that it acts through the models
 * that Get returns and checks their values, the events on the global bus and the stored records.
 * The barrier tests also move time, while running or away, to show that an unlock goes on without
 * its scene.
 */
#include <cmath>

#include "economy_fixture.h"
#include "mine/economy/gems.h"
#include "mine/economy/skill_points.h"

namespace lw {
namespace {

// Mine 1 is stored with five shafts, just enough for the first barrier, whose ToTier is 5. That is
// why OpenAndPay can start the unlock without raising the tier first.
class BarrierTest : public EconomyTest {
 protected:
  IMineRegionModel& Barrier() { return Get<IMineRegionModel>(); }
  UnlockState State() { return Barrier().UnlockState().Value(); }
  // Sets the cash to exactly the price. A failed ASSERT here leaves only this helper, so the
  // calling test would still run on.
  void OpenAndPay() {
    Open(1);
    Cash().Set(Barrier().UnlockCost().Value());
    ASSERT_TRUE(Barrier().StartUnlocking());
  }

  // Initialized after the EconomyTest base and before a test body, so the mine is stored before
  // the first Open.
  MineSavegame& mine_ = AddMine(1, 5, false);
};

TEST_F(BarrierTest, IsReachedPaidWaitedForAndCleared) {
  Open(1);
  Recorder<MineRegionUnlockNewRegionEvent> opened(GlobalBus().OnEvent<MineRegionUnlockNewRegionEvent>());
  // One tier short of the barrier. The cash is too low as well, yet the missing tier is what gets
  // reported, so the tier check comes before the money check.
  Barrier().SetCurrentMaxTier(4);
  EXPECT_EQ(State(), UnlockState::NotPossibleNotEnoughTiers);
  Barrier().SetCurrentMaxTier(5);
  EXPECT_EQ(State(), UnlockState::NotPossibleNoMoney);
  EXPECT_FALSE(Barrier().StartUnlocking());

  // The 7 on top shows that exactly the price is taken, not the whole balance.
  Cash().Set(Barrier().UnlockCost().Value() + 7);
  EXPECT_TRUE(Barrier().StartUnlocking());
  EXPECT_EQ(Cash().Value(), 7);
  EXPECT_EQ(notifications_.Pending.At(1), Clock::UtcNow().AddSeconds(300));

  // The unlock has to live on in the savegame: of its 300 seconds, 299 pass with the game closed,
  // so 1 is left when the mine opens again.
  Kill();
  Pass(299);
  Open(1);
  EXPECT_EQ(Barrier().UnlockTimeLeft().Value(), 1);
  EXPECT_FALSE(Barrier().UnlockNewRegion());
  RunSeconds(2.1);
  EXPECT_EQ(State(), UnlockState::Unlocked);
  EXPECT_TRUE(notifications_.Pending.empty());
  // The end of the wait does not move the barrier. It stays at 5 until UnlockNewRegion is called,
  // then moves to 10, and the state is judged anew against the five tiers reached.
  EXPECT_EQ(Barrier().ToTier(), 5);

  EXPECT_TRUE(Barrier().UnlockNewRegion());
  EXPECT_EQ(Barrier().ToTier(), 10);
  EXPECT_EQ(State(), UnlockState::NotPossibleNotEnoughTiers);
  EXPECT_EQ(opened.Values.at(0).MineRegionOrder, 1);
}

TEST_F(BarrierTest, RunsOnInAClosedMineAndSurvivesAClockSetBack) {
  OpenAndPay();
  AddMine(2, 0, false);
  Open(2);
  // Mine 2 is the open one, so the only closed model is that of mine 1.
  IMineRegionModel& closed = Get<IMineModelContainer>().ClosedMineModels().at(0)->MineRegionModel();
  // A clock set back by a day must not lengthen the wait to 86700 seconds. It stays at 300, and
  // 300 seconds from the new time still finish it.
  Away(-86400);
  EXPECT_EQ(closed.UnlockTimeLeft().Value(), 300);
  Away(300);
  EXPECT_EQ(closed.UnlockState().Value(), UnlockState::Unlocked);
}

TEST_F(BarrierTest, VideosAreLimitedByTheHourAndBonusesApply) {
  Open(1);
  const double plainCost = Barrier().UnlockCost().Value();
  auto& tree = Get<IBonusTree>();
  // The cost bonus works as a factor, so 0.5 lets half the plain price suffice. The duration bonus
  // of 100 turns 300 seconds into 30000, which leaves room for the videos: four of them take off
  // 960, more than the plain wait.
  tree.At(BonusNodeType::RegionUnlockCostBonus).AddBonus(0.5);
  tree.At(BonusNodeType::RegionUnlockDuration).AddBonus(100);
  tree.At(BonusNodeType::RegionUnlockAdReduction).AddBonus(2);
  Cash().Set(plainCost / 2);
  ASSERT_TRUE(Barrier().StartUnlocking());

  // The first four calls succeed and the fifth is refused, so 30000 - 960 = 29040 seconds remain.
  for (int video = 1; video <= 5; ++video) EXPECT_EQ(Barrier().ReduceTimeByVideo(), video <= 4);
  EXPECT_EQ(Barrier().UnlockTimeLeft().Value(), 30000 - 4 * 240);
  EXPECT_EQ(notifications_.Pending.At(1), Clock::UtcNow().AddSeconds(30000 - 4 * 240));
  // One second short of an hour the limit still holds; the next second completes the 3600 and
  // frees a video.
  Away(3599);
  EXPECT_TRUE(Barrier().MaxVideosWatched().Value());
  Away(1);
  EXPECT_TRUE(Barrier().ReduceTimeByVideo());
}

TEST_F(BarrierTest, SuperCashOpensItAtAFallingPrice) {
  OpenAndPay();
  const double fullPrice = Barrier().InstantUnlockCost().Value();
  // With 100 of the 300 seconds left, the price has to be lower but not yet zero.
  Away(200);
  const double price = Barrier().InstantUnlockCost().Value();
  EXPECT_TRUE(price > 0 && price < fullPrice);

  SetSuperCash(price - 1);
  EXPECT_FALSE(Barrier().UnlockInstantly());
  SetSuperCash(price);
  EXPECT_TRUE(Barrier().UnlockInstantly());
  EXPECT_EQ(SuperCash(), 0);
  // Paying in super cash opens the region at once, with no call to UnlockNewRegion, and takes back
  // the pending notification.
  EXPECT_EQ(Barrier().CurrentOrder(), 1);
  EXPECT_TRUE(notifications_.Pending.empty());
}

TEST_F(BarrierTest, StoredShaftsBehindItMoveItOn) {
  // The barrier is placed behind the stored shafts, so 27 of them put it at 30. That is the last
  // one, and the stored Unlocking state gives way to the final state.
  AddMine(2, 27, false).MineRegion.UnlockState = UnlockState::Unlocking;
  Open(2);
  EXPECT_EQ(Barrier().ToTier(), 30);
  EXPECT_EQ(State(), UnlockState::NotPossibleAllRegionsUnlocked);
}

using ProgressionTest = EconomyTest;

TEST_F(ProgressionTest, APrestigeIsPaidOnceAndRaisesTheFactorOfTheNextScene) {
  // What mine 1 holds in DollarStored is paid out by its prestige and shows up as the 4e14 in the
  // cash check below.
  AddMine(1, 1, false).DollarStored = 4e14;
  AddMine(2, 1, false);
  Open(2);
  Recorder<OnPrestigeEvent> prestiges(GlobalBus().OnEvent<OnPrestigeEvent>());
  Recorder<PrestigePossibilityChangedEvent> changes(GlobalBus().OnEvent<PrestigePossibilityChangedEvent>());
  IPrestigeModel& prestige = *Get<IPrestigeModelsWrapper>().GetPrestigeModel(1);
  EXPECT_FALSE(prestige.Prestige());

  const double fullPrice = prestige.PrestigeCost().Value();
  const double factor = prestige.NextIncomeFactor();
  // The bonus is the factor that remains of the price, not the part taken off: with 0.25 a quarter
  // is paid and three quarters of the full price stay in the balance.
  Get<IBonusTree>().At(BonusNodeType::ContinentPrestigeCostReduction, 0).AddBonus(0.25);
  Cash().Set(fullPrice);
  EXPECT_TRUE(changes.Values.at(0).IsPossible);
  EXPECT_TRUE(prestige.Prestige());
  EXPECT_FALSE(prestige.Prestige());
  EXPECT_CASH(Cash().Value(), fullPrice * 0.75 + 4e14);
  // Read after the prestige and still equal to what was paid, so the model keeps describing the
  // prestige just made until a scene is opened anew.
  EXPECT_EQ(SuperCash(), prestige.NextSuperCashGainForPrestige());
  ASSERT_EQ(prestiges.Values.size(), 1u);

  // The test stores the new count itself. Opening mine 1 then builds its bonus from that count,
  // and it must match the factor promised before the prestige.
  savegame_->Mines[0]->PrestigeCount = prestiges.Values[0].PrestigeCount;
  Open(1);
  EXPECT_GT(factor, 1);
  EXPECT_EQ(Get<IBonusTree>().CompleteFactor(BonusNodeType::Mine, 1), factor);
}

TEST_F(ProgressionTest, TheLastPrestigeAndTheLastMineAreFinal) {
  // Six prestiges are the limit for this mine. The cash of 1e300 rules out the price as the reason
  // for the refusal.
  AddMine(30, 0, false).PrestigeCount = 6;
  AddMine(3001, 0, false);
  AddMine(1000, 0, false);
  Open(30);
  Cash().Set(1e300);
  EXPECT_FALSE(Get<IPrestigeModelsWrapper>().GetPrestigeModel(30)->PrestigePossible().Value());

  const auto& mines = Get<IMineModelContainer>();
  EXPECT_EQ(mines.NextMineModel(), nullptr);
  // Of the two mines stored beside the open one, only one gets a model, and its PrestigeModel is
  // null, so callers have to check for that.
  ASSERT_EQ(mines.ClosedMineModels().size(), 1u);
  EXPECT_EQ(mines.ClosedMineModels()[0]->PrestigeModel(), nullptr);
  EXPECT_EQ(Get<IAllUnlockedCashTypeProvider>().AllUnlockedCashTypes(), std::vector{CashType::Ancient});
}

TEST_F(ProgressionTest, AnEmptyMineCanAlwaysAffordItsFirstShaft) {
  AddMine(5, 0, false);
  // Stored before Open, which has to raise the balance to at least the price of the first shaft,
  // or an empty mine could never earn.
  savegame_->Resources->MineCashSavegames[0]->Cash = 0;
  Open(5);
  EXPECT_GE(Cash().Value(), Get<SelectedMineModel>().GetNextCorridorCost());
  const NextMineModel& next = *Get<IMineModelContainer>().NextMineModel();
  EXPECT_EQ(next.CashType(), CashType::Ice);
  EXPECT_EQ(next.GetCashTypeForUnlock(), CashType::Regular);
}

TEST_F(ProgressionTest, GemsAndSkillPointsLiveInTheSavegameEvenWhenItLacksThem) {
  ResourcesSavegame& record = *savegame_->Resources;
  // The lists are cut before the models exist, so the models must add the records they lack for
  // the changes to be stored.
  record.Gems.resize(1);
  record.WorldSkillpoints.clear();
  AddMine(1, 1, false);
  AddMine(6, 1, false);
  Open(1);

  Get<IGemCurrencyModel>().GetGems(GemType::FireGem).Add(7);
  EXPECT_EQ(FindRecord(record.Gems, &GemSavegame::GemId, 2)->GemAmount, 7);

  const ISkillPointsModel& points = Get<ISkillPointsModel>();
  Recorder<Unit> rises(points.SkillPointIncreasedStream());
  // Spent points are those received less those held: 3 + 2 - 5 = 0 at first, and 4 once the
  // balance falls to 1. Only the rise of the balance to 5 counts in the stream, not the two
  // sources or the fall.
  points.GetPurchasedSkillPoints(SkillType::Ice).Set(3);
  points.GetDailyRewardSkillPoints(SkillType::Ice).Set(2);
  points.GetSkillPoints(SkillType::Ice).Set(5);
  EXPECT_FALSE(points.AnySkillPointsSpent().Value());
  points.GetSkillPoints(SkillType::Ice).Set(1);
  EXPECT_TRUE(points.AnySkillPointsSpent().Value());
  EXPECT_EQ(rises.Values.size(), 1u);

  Open(6);
  EXPECT_EQ(Get<ISkillPointsModel>().GetSpentSkillPointsOfType(SkillType::Ice).Value(), 4);
  EXPECT_TRUE(Get<ISkillPointsModel>().IsSkillTypeUnlocked(SkillType::Ice));
  EXPECT_FALSE(Get<ISkillPointsModel>().IsSkillTypeUnlocked(SkillType::Fire));
}

// Each currency names itself in the report of a spend, which is stored like any change.
TEST_F(ProgressionTest, EveryBalanceSpendsThroughTheSameCheckedCall) {
  AddMine(1, 1, false);
  Open(1);
  ResourcesSavegame& record = *savegame_->Resources;
  const CashBalance gems = Get<IGemCurrencyModel>().GetGems(GemType::IceGem);
  const CountBalance points = Get<ISkillPointsModel>().GetSkillPoints(SkillType::Fire);
  gems.Set(5);
  points.Set(2);

  // The opening balance is 10, so 10.5 is refused as a whole and the following 10 empties it.
  EXPECT_FALSE(Cash().TrySpend(10.5, {TransactionSource::BuyMissingGems}));
  EXPECT_TRUE(Cash().TrySpend(10, {TransactionSource::BuyMissingGems}));
  EXPECT_TRUE(gems.TrySpend(4.5, {TransactionSource::HireSuperManager}));
  EXPECT_FALSE(points.TrySpend(3, {TransactionSource::SpendSkillPoints}));
  EXPECT_TRUE(points.TrySpend(2, {TransactionSource::SpendSkillPoints}));
  EXPECT_EQ(FindRecord(record.MineCashSavegames, &MineCashSavegame::CashId, CashType::Regular)->Cash, 0);
  EXPECT_EQ(FindRecord(record.Gems, &GemSavegame::GemId, 1)->GemAmount, 0.5);
  EXPECT_EQ(record.WorldSkillpoints[2], 0);

  Away(0);
  std::vector<std::string> spent;
  for (const Json& payload : project_.Resolve<AnalyticsRecorder>().Payloads) {
    // Payloads without a Source are not spends. The five calls leave three reports, as the two
    // refused ones send none.
    if (payload.Find("Source")) spent.push_back(payload.At("Spent").ToString());
  }
  EXPECT_EQ(spent, (std::vector<std::string>{
                       R"([{"Amount":10.0,"Type":"SoftCurrency","Context":{"CashType":"Regular"}}])",
                       R"([{"Amount":4.5,"Type":"Gems","Context":{"GemType":"Blue"}}])",
                       R"([{"Amount":2.0,"Type":"SkillPoint","Context":{"SkillPointType":"Fire"}}])",
                   }));
}

TEST_F(ProgressionTest, BalancesStaySoundAndNetWorthCountsEveryRise) {
  AddMine(1, 1, false);
  Open(1);
  // From 10 the cash goes to 50, 20 and 25, and the NaN changes nothing. Net worth adds only the
  // rises, 10 + 40 + 5 = 55, and does not fall with a spend.
  Cash().Add(40);
  Cash().Subtract(30);
  Cash().Add(5);
  Cash().Add(NAN);
  EXPECT_EQ(savegame_->Resources->MineCashSavegames[0]->Cash, 25);
  EXPECT_EQ(savegame_->Statistics->NetWorths[0], 55);

  // Taking 100 from 25 stops at zero instead of going negative.
  Cash().Subtract(100);
  EXPECT_EQ(Cash().Value(), 0);
  Cash().Add(INFINITY);
  EXPECT_TRUE(std::isfinite(Cash().Value()));
  EXPECT_TRUE(std::isfinite(Get<INetworthProvider>().AllNetWorths().At(CashType::Regular).Value()));
}

}  // namespace

}  // namespace lw
