/*
 * Runs the game on stored savegames and checks super managers from hire to prestige: owning,
 * levelling, promoting, placing, beaming ore, and the popups and panels about them. A test puts a
 * savegame in place and plays until the game is ready; only then does it resolve models, which
 * belong to that running game. Actions go through the models' commands or through events on the
 * bus, and results are read back from gems, super cash, the manager pool, the bonus tree and the
 * savegame. Balances and prices are noted before an action, because the action changes both.
 */
#include <algorithm>

#include "currency/super_cash.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "engine/scene/stage.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "framework/events/event_bus.h"
#include "items/items_interfaces.h"
#include "managers/model/manager_pool.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/economy_events.h"
#include "mine/economy/gems.h"
#include "mine/economy/idle_cash.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/tier/tier_model.h"
#include "savegame/model/mainland_records.h"
#include "support/game_test.h"
#include "support/recorder.h"
#include "support/source_path.h"

namespace lw {
namespace {

// Shortcuts to the running game. Each call resolves its model afresh, so the helpers still work
// after a Restart(), while a reference that a test took before it does not carry over.
class SuperManagersTest : public GameTest {
 protected:
  // An id that is not owned comes back from the provider as null. Throwing here ends the test with
  // the id in its message, where a plain dereference would crash the whole run.
  ISuperManagerModel& Owned(int id) {
    ISuperManagerModel* model = Resolve<ISuperManagerProvider>().GetSuperManager(id);
    if (!model) throw KeyNotFoundError("not owned: " + std::to_string(id));
    return *model;
  }
  double Gems(GemType type) { return Resolve<IGemCurrencyModel>().GetGems(type).Value(); }
  std::vector<int> OwnedIds() { return Resolve<ISuperManagerPoolModelWrapper>().UnlockedSuperManagerIds(); }
};

TEST_F(SuperManagersTest, StoredFaultsAreRepairedAndTheRestWorksInItsMines) {
  UseSavegame("super_managers_damaged.json");
  Play("ready");

  // Vectors compare element by element, so the order of the ids is checked along with their
  // number: 10003 has to come first.
  EXPECT_EQ(OwnedIds(), (std::vector{10003, 10001, 10002}));
  EXPECT_EQ(Owned(10002).Level().Value(), 30);
  // At its last milestone, with the promotion there still to take.
  EXPECT_EQ(Owned(10002).Promotion().Value(), 2);
  EXPECT_TRUE(Owned(10002).AtPromotion().Value());
  EXPECT_EQ(Owned(10003).CurrentAssignedMine(), 1);
  EXPECT_EQ(Owned(10003).AssignedTier(), 2);
  EXPECT_EQ(Owned(10001).CurrentAssignedMine(), 2);
  EXPECT_FALSE(Owned(10002).CurrentAssignedMine());
  // One entry each for 10003 and 10001. 10002 works nowhere and may leave no entry behind.
  EXPECT_EQ(Resolve<SuperManagerPoolSavegame>().Assignments.size(), 2u);

  // The shaft super manager works there, with its first passive; the elevator's works in the other mine.
  IManagerPoolModel& managers = Resolve<IManagerPoolModel>();
  EXPECT_EQ(managers.GetAssignedManager(ManagerArea::Corridor, 2), &Owned(10003).Manager());
  // The place is empty because its super manager is in mine 2, while the pool answers for the mine
  // being played.
  EXPECT_EQ(managers.GetAssignedManager(ManagerArea::Elevator, 0), nullptr);
  const IBonusTree& bonuses = Resolve<IBonusTree>();
  // The last argument is the promotion whose strength is asked for, here the first.
  const double passive = Resolve<ISuperManagerData>().GetPassiveStrength(SuperManagerPassiveType::MiningSpeedBoost,
                                                                         SuperManagerRarity::Epic, 1);
  // Dividing by the factor of shaft 3 cancels whatever boosts both shafts alike and leaves what
  // the super manager adds to shaft 2. With a common boost of 3 and a passive of 2, that is 6 / 3
  // = 2.
  EXPECT_DOUBLE_EQ(bonuses.CompleteFactor(BonusNodeType::CompleteCorridorGainPerSecondBonus, 2) /
                       bonuses.CompleteFactor(BonusNodeType::CompleteCorridorGainPerSecondBonus, 3),
                   passive);
  // A factor of 1 changes nothing, so only a value above it shows that the passive counts for mine
  // 1, shaft 2.
  EXPECT_GT(Resolve<ISuperManagerPoolPersistence>().SuperManagerPassiveEffectFactor(1, ManagerArea::Corridor, 2), 1);
}

// The idle cash counts again on the economy's own event, which the super managers' wiring publishes for each of theirs
// that changes a place or its strength.
TEST_F(SuperManagersTest, EachChangeOfASuperManagersPlaceReachesTheIdleCash) {
  UseSavegame("super_managers_damaged.json");
  Play("ready");
  // Listening starts once the game is ready, so anything published while it was being built stays
  // out of the count.
  Recorder<SuperManagerPlacesChangedEvent> recounts(GlobalBus().OnEvent<SuperManagerPlacesChangedEvent>());
  GlobalBus().Publish(SuperManagerPromotionEvent{10003});
  GlobalBus().Publish(SuperManagerReassignedEvent{});
  GlobalBus().Publish(SuperManagerRentalEndedEvent{10003});
  // One recount for each of the three events. An exact count also catches an event that is wired
  // twice or passed on more than once.
  EXPECT_EQ(recounts.Values.size(), 3u);
}

TEST_F(SuperManagersTest, AHireLevelsAndPromotesForGemsAndKeepsItsPlaceAcrossARestart) {
  UseSavegame("two_mines_super_managers.json");
  Play("ready");
  auto& unlock = Resolve<ISuperManagerUnlockModel>();
  // This is the price of the next hire, so it has to be read before the purchase makes another
  // hire the next one.
  const double cost = unlock.NextUnlockCost().Value();
  ASSERT_EQ(unlock.UnlockState().Value(), SuperManagerUnlockState::CanUnlock);
  ASSERT_TRUE(unlock.UnlockCommand().Execute());
  ASSERT_EQ(OwnedIds().size(), 1u);
  // The savegame starts with 400 regular gems.
  EXPECT_DOUBLE_EQ(Gems(GemType::RegularGem), 400 - cost);
  const int id = OwnedIds()[0];
  // The hire is not left to chance: roll 1 of the seeded order decides it, which is what lets the
  // test count on a shaft's super manager further down.
  EXPECT_EQ(id, Resolve<ISuperManagerData>().SeededSuperManagerIdOfRoll(1));

  ISuperManagerModel& hired = Owned(id);
  // The optional is dereferenced unchecked, which holds for a fresh hire with promotions still
  // ahead. The number is copied because it is compared again after the restart.
  const int milestone = *hired.NextPromotionLevel();
  while (hired.Level().Value() < milestone) ASSERT_TRUE(hired.UpgradeSuperManager().Execute()) << hired.Level().Value();
  // At the milestone the level stands still until the promotion is taken, so the same command that
  // worked a moment ago now refuses.
  EXPECT_FALSE(hired.UpgradeSuperManager().Execute());
  EXPECT_TRUE(hired.AtPromotion().Value());
  // Levels and promotions are paid in different gems; the promotion takes fire gems. Both numbers
  // are read first, since afterwards the cost is that of the following promotion.
  const double fire = Gems(GemType::FireGem);
  const double promotionCost = hired.NextPromotionCost().Value();
  ASSERT_TRUE(hired.PromoteSuperManager().Execute());
  EXPECT_EQ(hired.Promotion().Value(), 1);
  EXPECT_DOUBLE_EQ(Gems(GemType::FireGem), fire - promotionCost);
  EXPECT_TRUE(hired.PassiveEffects()[0]->IsUnlocked().Value());

  // The first hire is seeded with a shaft's super manager, who takes the first shaft from its normal manager.
  const ManagerArea area = hired.Area();
  // The steps below use shaft place 1, which means nothing for another area, so the test stops
  // here if the seed yields one.
  ASSERT_EQ(area, ManagerArea::Corridor);
  Resolve<IManagerPoolModel>().Assign(hired.Manager(), 1);
  EXPECT_EQ(Resolve<IManagerPoolModel>().GetAssignedManager(area, 1), &hired.Manager());

  // The reference hired belongs to the game that ends here. What is used from now on are plain
  // values: id, milestone and area; the super manager is looked up again by its id.
  Restart();
  Play("ready");
  EXPECT_EQ(Owned(id).Level().Value(), milestone);
  EXPECT_EQ(Owned(id).Promotion().Value(), 1);
  EXPECT_EQ(Resolve<IManagerPoolModel>().GetAssignedManager(area, 1), &Owned(id).Manager());
  EXPECT_GT(Resolve<IdleCashModel>().Throughput().Automated.Corridors, 0);
  // Loading must restore the one assignment and not add a second beside it.
  EXPECT_EQ(Resolve<SuperManagerPoolSavegame>().Assignments.size(), 1u);
}

TEST_F(SuperManagersTest, ARerollSpendsSuperCashAndSwapsTheFreshHire) {
  UseSavegame("two_mines_super_managers.json");
  Play("ready");
  auto& unlock = Resolve<ISuperManagerUnlockModel>();
  ASSERT_TRUE(unlock.UnlockCommand().Execute());
  const int first = OwnedIds()[0];
  // Read ahead of the reroll, which both spends super cash and raises the price of the next one.
  const double superCash = Resolve<IPremiumCurrencyProvider>().SuperCash().Value();
  const double rerollCost = unlock.GetRerollCost();
  ASSERT_TRUE(unlock.IsRerollAllowed());

  // The event points at the super manager to be swapped, which is gone afterwards; first is only a
  // number from then on. The checks follow with no Play between, so the swap has to be complete
  // when Publish returns.
  Resolve<IEventBus>().Publish(RerollSuperManagerEvent{&Owned(first)});
  ASSERT_EQ(OwnedIds().size(), 1u);
  EXPECT_NE(OwnedIds()[0], first);
  EXPECT_DOUBLE_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), superCash - rerollCost);
  // A reroll replaces the hire and is not a further purchase: the count stays at 1, while the
  // reroll price moves on to that of the second reroll.
  EXPECT_EQ(unlock.AmountOfSuperManagerBoughtWithGems(), 1);
  EXPECT_EQ(unlock.GetRerollCost(), Resolve<ISuperManagerData>().GetRerollSuperCashCost(2));
}

TEST_F(SuperManagersTest, TheBeamSendsItsShareOfTheShaftsNewOreToTheWarehouseWhileItRunsAndThenStops) {
  UseSavegame("super_managers_damaged.json");
  Play("ready");
  ISuperManagerModel& beam = Owned(static_cast<int>(SuperManagerType::Beam));
  // The list counts from 0 and the places from 1, so this is the shaft of place 2.
  CorridorModel& shaft = *Resolve<TierModel>().CorridorModels()[1];
  GroundModel& ground = Resolve<GroundModel>();
  // Adds ore to the shaft and returns what stayed there and what reached the warehouse. The beam
  // acts inside SetGold, so the stock is read again afterwards: with a share of 0.3, adding 100
  // returns {70, 30}. Working with differences makes the amounts already stored irrelevant.
  const auto mine = [&](double ore) {
    const double pile = ground.GoldStored();
    const double stock = shaft.Gold();
    shaft.SetGold(stock + ore);
    return std::pair{shaft.Gold() - stock, ground.GoldStored() - pile};
  };

  ASSERT_TRUE(beam.Manager().ActivateCommand().Execute());
  const double share = beam.SuperManagerActiveStrength().Value();
  const auto [kept, beamed] = mine(100);
  EXPECT_DOUBLE_EQ(beamed, 100 * share);
  EXPECT_DOUBLE_EQ(kept, 100 - beamed);

  // Waiting 1 longer than the effect lasts puts the next check clearly behind its end and not on
  // the boundary.
  Play("wait " + std::to_string(Resolve<ISuperManagerData>().GetActiveDuration(beam.Id()) + 1));
  EXPECT_EQ(beam.Manager().Effect().EffectState().Value(), EffectStateType::Cooldown);
  // While the effect cools down, the whole 100 stays in the shaft.
  EXPECT_EQ(mine(100), (std::pair{100.0, 0.0}));
}

TEST_F(SuperManagersTest, AShaftsBeamPassiveSendsTheShareAboveOneStraightToTheWarehouse) {
  UseSavegame("super_managers_damaged.json");
  Play("ready");
  ISuperManagerModel& beam = Owned(static_cast<int>(SuperManagerType::Beam));
  // The cast to a reference throws if the model has no cheat interface, so a wrong type cannot go
  // unnoticed. Level 20 with its promotion taken gives promotion 2, the one whose strength is
  // compared below.
  dynamic_cast<ICheatSuperManagerModel&>(beam).SetLevelAndPromotion(20, true);
  // The bonus is kept as a factor in which 1 means no beam, so the share is what exceeds it: a
  // factor of 1.25 sends 25 of 100 ore.
  const double share = Resolve<IBonusTree>().CompleteFactor(BonusNodeType::MineShaftBeamPassive) - 1;
  const double strength = Resolve<ISuperManagerData>().GetPassiveStrength(SuperManagerPassiveType::MineShaftBeam,
                                                                          SuperManagerRarity::Epic, 2);
  EXPECT_DOUBLE_EQ(share, strength - 1);
  // The first shaft this time: the passive's factor is asked for without a shaft number, and the
  // active effect is not running, so what arrives comes from the passive alone.
  CorridorModel& shaft = *Resolve<TierModel>().CorridorModels()[0];
  GroundModel& ground = Resolve<GroundModel>();
  const double pile = ground.GoldStored();
  shaft.SetGold(shaft.Gold() + 100);
  EXPECT_DOUBLE_EQ(ground.GoldStored() - pile, 100 * share);

  // Unassigned, it beams nothing.
  beam.Manager().Unassign();
  const double before = ground.GoldStored();
  shaft.SetGold(shaft.Gold() + 100);
  EXPECT_EQ(ground.GoldStored(), before);
}

TEST_F(SuperManagersTest, MissingGemsAreBoughtForSuperCashAndTakeTheStepAtOnce) {
  UseSavegame("two_mines_super_managers.json");
  Play("ready");
  ASSERT_TRUE(Resolve<ISuperManagerUnlockModel>().UnlockCommand().Execute());
  const int id = OwnedIds()[0];
  // One gem is too few for the next level, so some are missing and there is something to buy.
  Resolve<IGemCurrencyModel>().GetGems(GemType::IceGem).Set(1);
  auto& shop = Resolve<ISuperCashToGemsModel>();
  const double missing = shop.GetMissingGemsForSuperManagerProgress(GemType::IceGem, id);
  ASSERT_GT(missing, 0);
  ASSERT_TRUE(shop.CanBuyGems(GemType::IceGem, id));
  const int price = shop.GetGemCost(GemType::IceGem, missing);
  const double superCash = Resolve<IPremiumCurrencyProvider>().SuperCash().Value();

  EXPECT_TRUE(shop.BuyMissingGems(GemType::IceGem, id));
  EXPECT_EQ(Owned(id).Level().Value(), 2);
  // The purchase covers exactly the gap and the level is paid at once. If the level costs 10, then
  // 9 are missing, and 1 + 9 - 10 leaves 0.
  EXPECT_DOUBLE_EQ(Gems(GemType::IceGem), 0);
  EXPECT_DOUBLE_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), superCash - price);
  // Fire gems pay for promotions, and the next step at level 2 is a level, so there is nothing to
  // fill up.
  EXPECT_FALSE(shop.CanBuyGems(GemType::FireGem, id));
  // Regular gems pay for hires and for no step of an owned super manager, so the question itself
  // is an error and is not answered with 0.
  EXPECT_THROW(shop.GetMissingGemsForSuperManagerProgress(GemType::RegularGem, id), ArgumentError);
}

TEST_F(SuperManagersTest, APrestigeFreesTheMinesSuperManagersAndAReplacementFreesOneInAnyMine) {
  UseSavegame("super_managers_damaged.json");
  Play("ready");
  ISuperManagerModel& elevator = Owned(static_cast<int>(SuperManagerType::Overdrive));
  // This one works in the mine that is not being played, and is freed there all the same.
  Resolve<IManagerPoolModel>().UnassignSuperManagerAndReplaceByNormalManager(elevator.Id(), false,
                                                                             ManagerArea::Elevator, 1, 2);
  EXPECT_FALSE(elevator.CurrentAssignedMine());

  // The prestige builds the scene anew; the super managers are freed before that.
  SuperManagerPoolSavegame& pool = Resolve<SuperManagerPoolSavegame>();
  // Of the two stored assignments the replacement removed one; the one left is what the prestige
  // has to clear.
  ASSERT_EQ(pool.Assignments.size(), 1u);
  // The pool is checked before the next Play, so the freeing has to happen within Publish and not
  // with the new scene.
  Resolve<IEventBus>().Publish(OnPrestigeEvent{1, 1});
  EXPECT_TRUE(pool.Assignments.empty());
  Play("ready");
  EXPECT_FALSE(Owned(static_cast<int>(SuperManagerType::Beam)).CurrentAssignedMine());
}

TEST_F(SuperManagersTest, APassiveOffersNoNextStepAtTheLastPromotion) {
  UseSavegame("two_mines_super_managers.json");
  Play("ready");
  // Made directly in the pool, so neither gems nor the seeded order play a part in which super
  // manager it is.
  ISuperManagerModel& model = Resolve<ISuperManagerPoolModel>().CreateNewSuperManagerModel(10003, true, 1);
  auto& cheat = dynamic_cast<ICheatSuperManagerModel&>(model);
  cheat.SetLevelAndPromotion(20, true);
  const IPassiveEffect& first = *model.PassiveEffects()[0];
  // The next factor is an optional. Below the last promotion it holds the strength one promotion
  // further on; at the last one it is empty, as the loop at the end checks for every passive.
  EXPECT_DOUBLE_EQ(*first.NextPromotionFactor(),
                   Resolve<ISuperManagerData>().GetPassiveStrength(first.Type(), model.SuperManagerRarity(),
                                                                   model.Promotion().Value() + 1));

  cheat.SetLevelAndPromotion(Resolve<ISuperManagerData>().GetMaxLevel(10003), true);
  ASSERT_TRUE(model.AtMaxPromotion().Value());
  for (const IPassiveEffect* passive : model.PassiveEffects()) EXPECT_FALSE(passive->NextPromotionFactor());
}

// Moving a super manager from the second shaft to the first: the second gets the free normal manager.
TEST_F(SuperManagersTest, TheReassignPanelHandsTheOldPlaceToANormalManagerAndAssignsTheSuperManagerAnew) {
  UseSavegame("two_mines_super_managers.json");
  Play("ready\nwait 1\nback\nwait 1");
  IManagerPoolModel& managers = Resolve<IManagerPoolModel>();
  IManagerModel* normal = managers.GetAssignedManager(ManagerArea::Corridor, 1);
  ASSERT_TRUE(normal);
  ISuperManagerModel& model = Resolve<ISuperManagerPoolModel>().CreateNewSuperManagerModel(10003, true, 1);
  // The order sets the scene: the super manager takes place 2, then the normal manager leaves
  // place 1. That leaves place 1 empty and one normal manager free to fill the gap at place 2.
  managers.Assign(model.Manager(), 2);
  normal->Unassign();

  bool assigned = false;
  // The callback makes the new assignment, and the flag tells whether the panel called it. It
  // captures locals by reference, so the panel has to be answered before the test ends.
  Resolve<IEventBus>().Publish(OpenSuperManagerReassignPanelEvent{&model, [&] {
                                                                    managers.Assign(model.Manager(), 1);
                                                                    assigned = true;
                                                                  }});
  Play("wait 1\nsee \"Ilse Glint is already working here: Mine Shaft 2.\"");
  // The panel's portrait only says whom the question is about: it keeps still.
  Node* picture = Stage::Get().Find("SuperManagerReassign/Portrait/Picture");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Scale().X, 1.f);
  EXPECT_TRUE(picture->IgnoresPointer());
  Play("tap CancelButton\nwait 1");
  // Cancelling must leave everything as it was: no callback, and the super manager still at place
  // 2. The same question can then be put a second time.
  EXPECT_FALSE(assigned);
  EXPECT_EQ(managers.GetAssignedManager(ManagerArea::Corridor, 2), &model.Manager());

  Resolve<IEventBus>().Publish(OpenSuperManagerReassignPanelEvent{&model, [&] {
                                                                    managers.Assign(model.Manager(), 1);
                                                                    assigned = true;
                                                                  }});
  Play("wait 1\ntap ConfirmButton\nwait 1");
  EXPECT_TRUE(assigned);
  EXPECT_EQ(managers.GetAssignedManager(ManagerArea::Corridor, 1), &model.Manager());
  // Compared by address: it is the very manager that was freed from place 1, not another one of
  // the same kind.
  EXPECT_EQ(managers.GetAssignedManager(ManagerArea::Corridor, 2), normal);
}

// One that works nowhere cannot be reassigned: the panel stays closed.
TEST_F(SuperManagersTest, TheReassignPanelRefusesASuperManagerThatWorksNowhere) {
  UseSavegame("two_mines_super_managers.json");
  Play("ready\nwait 1\nback\nwait 1");
  ISuperManagerModel& model = Resolve<ISuperManagerPoolModel>().CreateNewSuperManagerModel(10003, true, 1);
  // The refusal reaches the publisher as an exception through Publish. The callback is empty
  // because it has no part in this case.
  EXPECT_THROW(Resolve<IEventBus>().Publish(OpenSuperManagerReassignPanelEvent{&model, [] {}}), InvalidOperationError);
  Play("wait 1\nno ConfirmButton");
}

// A super manager of the configuration's list waits for a quiet moment of the panel queue; any other shows at once.
TEST_F(SuperManagersTest, TheHirePopupOfAnInMineGrantWaitsForThePanelQueue) {
  UseSavegame("two_mines_super_managers.json");
  Play("ready\nwait 1\nback\nwait 1");
  auto& unlock = Resolve<ISuperManagerUnlockModel>();
  // This one is not on the list, so its popup is up within 0.2. It is closed before the next hire;
  // otherwise its KeepButton would be found by the check that expects none.
  unlock.CreateNewSuperManager(10013, false, 1);
  Play("wait 0.2\nsee KeepButton\ntap KeepButton\nwait 1");

  // This one is on the list: no popup after 0.5, but there after one more.
  unlock.CreateNewSuperManager(10016, false, 1);
  Play("wait 0.5\nno KeepButton\nwait 1\nsee KeepButton");
}

// Block 3 pays a super manager that nothing sells and no gem hire draws: the claim hires the one that the block shows.
// Were it owned already, as a damaged file may have it, the claim would give nothing, so it refuses and the reward
// stays to be taken.
TEST_F(SuperManagersTest, ABlocksSuperManagerIsHiredByItsClaimAndNeverMarkedGivenWhenOwned) {
  Json savegame = Json::Parse(files::Read(SourcePath("tests/saves/mainland_first_block_completed.json")));
  // The stored file has only the first block completed. Raising this id brings the reward of block
  // 3 to Unlocked, which is asserted before anything is claimed. The changed text is written
  // straight to the data folder, as it exists in no stored file.
  savegame.At("Data").At("SuperMineSystemStateSavegame").Set("HighestUnlockedSuperMineId", 10805);
  files::Replace(dataFolder_.File("savegame.json"), savegame.ToString());
  Play("ready");
  IMainlandBlockCompletionRewardModel& valley = Resolve<IMainlandSystemStateModel>().CompletionRewardModel(3);
  // A pointer cast gives null when the reward is of another kind, which the next line turns into a
  // clear failure.
  const auto* shown = dynamic_cast<const ISuperManagerConsumable*>(&valley.RewardConsumable());
  ASSERT_NE(shown, nullptr);
  const int id = shown->SuperManagerId();
  ASSERT_EQ(valley.State().Value(), MainlandBlockCompletionRewardState::Unlocked);

  // Owning the block's super manager before the claim brings about the state of a damaged file.
  Resolve<ISuperManagerUnlockModel>().CreateNewSuperManager(id, false, 1);
  // The error has to be announced before the claim that reports it.
  Play("expect-error \"is owned already; it is not marked given\"");
  EXPECT_FALSE(valley.ClaimReward());
  EXPECT_EQ(valley.State().Value(), MainlandBlockCompletionRewardState::Unlocked);

  Restart();
  // The first run already owns the super manager, so its savegame is overwritten once that run has
  // ended. The backup goes too, so that nothing of that run can be loaded in its place.
  files::Replace(dataFolder_.File("savegame.json"), savegame.ToString());
  files::Remove(dataFolder_.File("savegame_bkp.json"));
  Play("ready");
  // The earlier reference belonged to the game before the restart, so the reward is resolved
  // again.
  IMainlandBlockCompletionRewardModel& again = Resolve<IMainlandSystemStateModel>().CompletionRewardModel(3);
  EXPECT_TRUE(again.ClaimReward());
  EXPECT_EQ(again.State().Value(), MainlandBlockCompletionRewardState::Collected);
  const std::vector<int> owned = OwnedIds();
  EXPECT_NE(std::ranges::find(owned, id), owned.end());
}

}  // namespace
}  // namespace lw
