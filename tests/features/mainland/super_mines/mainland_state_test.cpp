/*
 * Runs the mainland on a loaded savegame and checks which mines are locked, for sale or finished,
 * how block rewards are claimed, how reward tiers pay gems and which art is shown. Models are
 * resolved from the running game, and a savegame must be chosen before Play starts it. After
 * Restart the models are resolved again to see what was really saved. The tier tests use a mine
 * record of their own, change levels in it and then publish an event, which makes the tiers look
 * at the record again.
 */
#include "features/mainland/super_mines/mainland_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "currency/super_cash.h"
#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "features/mainland/super_mines/mainland_proxy.h"
#include "features/mainland/super_mines/mainland_rewards.h"
#include "features/mainland/super_mines/mainland_texts.h"
#include "features/mainland/super_mines/super_mines_events.h"
#include "framework/events/event_bus.h"
#include "items/consumables/consumable_texts.h"
#include "map/model/mine_switch.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/gems.h"
#include "mine/production/corridor/corridor_events.h"
#include "savegame/model/mainland_records.h"
#include "savegame/model/mine_records.h"
#include "support/game_test.h"
#include "support/log_lines.h"

namespace lw {
namespace {

// Gives the tests short access to the state model. Both helpers resolve it on the spot and keep
// nothing, so they stay right after a Restart.
class MainlandStateTest : public GameTest {
 protected:
  IMainlandSystemStateModel& State() { return Resolve<IMainlandSystemStateModel>(); }
  MainlandMineState StateOf(int mineId) { return State().Level(mineId).State().Value(); }
};

TEST_F(MainlandStateTest, ShipsThreeBlocksOfFiveMinesPerDifficultyWithIdsInLevelOrder) {
  UseSavegame("mainland_bought.json");
  Play("ready");
  const auto& mainland = Resolve<IMainlandData>();
  const auto& identities = Resolve<IMineIdentifierData>();
  const std::vector<int>& ids = mainland.OrderedSuperMinesIds();
  ASSERT_EQ(ids.size(), 45u);
  // Sorted ids mean that a greater id is a later mine, also across blocks: 10205 ends block 1 and
  // 10301 begins block 2.
  EXPECT_TRUE(std::ranges::is_sorted(ids));
  EXPECT_EQ(mainland.GetSuperMineBlockIds(), (std::vector{1, 2, 3}));
  for (std::size_t level = 0; level < ids.size(); ++level) {
    const int id = ids[level];
    // Works block and difficulty out from the index alone. Index 22 gives block 22 / 15 + 1 = 2
    // and difficulty 22 % 15 / 5 = 1, so its id is 10000 + 300 + 100 + 2 + 1 = 10403.
    const int block = static_cast<int>(level) / 15 + 1;
    const auto difficulty = static_cast<MainlandDifficulty>(level % 15 / 5);
    SCOPED_TRACE(id);
    EXPECT_EQ(id, 10000 + 300 * (block - 1) + 100 * static_cast<int>(difficulty) + static_cast<int>(level) % 5 + 1);
    EXPECT_EQ(mainland.GetBlockId(id), block);
    EXPECT_EQ(mainland.GetDifficultyType(id), difficulty);
    EXPECT_EQ(mainland.GetMainlandLevel(id), static_cast<int>(level) + 1);
    EXPECT_EQ(identities.GetMineResource(id), static_cast<MineResource>(2000 + static_cast<int>(difficulty)));
    // Only the top tier completes the mine, and it asks for everything at its highest level.
    EXPECT_EQ(mainland.GetRewardEntries(id).back().RequiredTotalLevel, MaxSuperMineTotalLevel);
    // The price is in the shards that the mine before earned.
    if (level > 0) {
      // The first mine has none before it and is left out. At the start of a block the mine before
      // is a hard one, so 10301 costs the shards of 10205.
      const auto before = static_cast<int>(mainland.GetDifficultyType(ids[level - 1]));
      EXPECT_EQ(mainland.GetUnlockCurrency(id), static_cast<CashType>(20000 + before));
      EXPECT_GT(mainland.GetUnlockCost(id), 0);
    }
  }
}

TEST_F(MainlandStateTest, UnknownStoredIdsLoadAsNoActiveMineAndTheFirstOne) {
  UseSavegame("mainland_damaged.json");
  Play("ready");
  EXPECT_EQ(State().ActiveSuperMineId().Value(), 0);
  EXPECT_EQ(State().HighestUnlockedSuperMineId().Value(), 10001);
  EXPECT_FALSE(State().WasLastUnlockedMineCompleted().Value());
  EXPECT_EQ(State().AmountOfCompletedMainlandLevels().Value(), 0);
  EXPECT_EQ(StateOf(10001), MainlandMineState::Unlocked);
  EXPECT_EQ(StateOf(10002), MainlandMineState::FutureMine);
  // The record itself is set back to 0 as well, so the unknown id is not kept in the savegame.
  EXPECT_EQ(Resolve<SuperMineSystemStateSavegame>().ActiveSuperMineId, 0);
  // A start is possible again.
  EXPECT_EQ(State().CompletionRewardModel(1).State().Value(), MainlandBlockCompletionRewardState::Locked);
}

TEST_F(MainlandStateTest, ASavegameWithoutTheMainlandsRecordStartsAtItsFirstMineWithoutAWarning) {
  UseSavegame("late.json");
  auto log = std::make_shared<LogLines>();
  // The logger has to be added before Play, as the messages looked for would come while the
  // savegame loads.
  QORLogger::Factory().AddLogger(log);
  Play("ready");
  EXPECT_EQ(State().HighestUnlockedSuperMineId().Value(), 10001);
  EXPECT_FALSE(std::ranges::any_of(
      log->Lines, [](const std::string& line) { return line.find("super mine") != std::string::npos; }));
}

TEST_F(MainlandStateTest, TheNextMineIsBoughtOnceWithTheShardsOfTheMineBefore) {
  UseSavegame("mainland_first_block_completed.json");
  Play("ready");
  EXPECT_EQ(State().HighestUnlockedBlockId().Value(), 2);
  EXPECT_EQ(State().AmountOfCompletedMainlandLevels().Value(), 15);
  // Fifteen mines are completed, so the 16th, the first of block 2, is the one for sale, and the
  // mine after it stays a future one.
  IMainlandLevelModel& next = State().Level(10301);
  EXPECT_EQ(next.State().Value(), MainlandMineState::Unlockable);
  EXPECT_EQ(next.UnlockCurrency(), CashType::FireShards);
  EXPECT_EQ(State().Level(10302).State().Value(), MainlandMineState::FutureMine);

  const CashBalance shards = Resolve<ICashModel>().GetCash(CashType::FireShards);
  // A balance short by a billionth of the price is still too little: the check allows no
  // tolerance, and the refused purchase leaves the state as it was.
  shards.Set(next.UnlockCost() * (1 - 1e-9));
  EXPECT_FALSE(next.IsUnlockAffordable().Value());
  EXPECT_FALSE(next.Unlock());
  EXPECT_EQ(next.State().Value(), MainlandMineState::Unlockable);

  // Twice the price leaves exactly one price after the purchase. The second Unlock could therefore
  // be paid, and its refusal comes from the mine's state and not from the balance.
  shards.Set(next.UnlockCost() * 2);
  EXPECT_TRUE(next.Unlock());
  EXPECT_DOUBLE_EQ(shards.Value(), next.UnlockCost());
  EXPECT_EQ(next.State().Value(), MainlandMineState::Unlocked);
  EXPECT_EQ(StateOf(10205), MainlandMineState::Finished);
  EXPECT_EQ(StateOf(10302), MainlandMineState::FutureMine);
  EXPECT_FALSE(next.Unlock());
  EXPECT_DOUBLE_EQ(shards.Value(), next.UnlockCost());

  Restart();
  Play("ready");
  EXPECT_EQ(StateOf(10301), MainlandMineState::Unlocked);
}

TEST_F(MainlandStateTest, ABlockRewardIsClaimedOnceAndStaysClaimed) {
  UseSavegame("mainland_first_block_completed.json");
  Play("ready");
  IMainlandBlockCompletionRewardModel& first = State().CompletionRewardModel(1);
  // Asking again gives the same object, so a reference to the model sees later changes of state,
  // as the checks on first below need.
  EXPECT_EQ(&first, &State().CompletionRewardModel(1));
  EXPECT_EQ(first.State().Value(), MainlandBlockCompletionRewardState::Unlocked);
  EXPECT_EQ(State().CompletionRewardModel(2).State().Value(), MainlandBlockCompletionRewardState::Locked);
  EXPECT_EQ(first.LevelRequirement(), 15);

  // Resolves the provider at each call, so the amount is read afresh before and after the claims.
  const auto superCash = [this] { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); };
  const auto before = superCash();
  // The expected error is announced ahead of the refused claims further down, which report it: one
  // for a reward already collected and one for a block still locked.
  Play("expect-error \"Cannot collect reward\"");
  EXPECT_TRUE(first.ClaimReward());
  EXPECT_EQ(superCash(), before + 500);
  EXPECT_EQ(first.State().Value(), MainlandBlockCompletionRewardState::Collected);
  EXPECT_FALSE(first.ClaimReward());
  EXPECT_FALSE(State().CompletionRewardModel(2).ClaimReward());
  EXPECT_EQ(superCash(), before + 500);

  Restart();
  Play("ready");
  // The model is fetched again after the restart instead of using first, which came from the game
  // before it. The expected error is announced anew too.
  EXPECT_EQ(State().CompletionRewardModel(1).State().Value(), MainlandBlockCompletionRewardState::Collected);
  Play("expect-error \"Cannot collect reward\"");
  EXPECT_FALSE(State().CompletionRewardModel(1).ClaimReward());
}

TEST_F(MainlandStateTest, TheEnumerationsTurnIntoTextsIconsAndCountersOrThrow) {
  Play("ready");
  EXPECT_EQ(GemTypeExtensions::ToHudResourceType(GemType::FireGem), HudResourceType::FireGem);
  EXPECT_EQ(ConsumableTexts::GetLocalizedGemTypeName(GemType::RegularGem), "Green Gems");
  // The gem types have the values 0 to 2, so 3 is the first one outside and must throw instead of
  // giving an empty name.
  EXPECT_THROW(ConsumableTexts::GetLocalizedGemTypeName(static_cast<GemType>(3)), ArgumentOutOfRangeError);
  EXPECT_EQ(MainlandDifficultiesExtensions::GetLocalizedColorizedString(MainlandDifficulty::Medium),
            "<color=#00FFFF>Medium</color>");
  EXPECT_EQ(MainlandDifficultiesExtensions::ToShardsType(MainlandDifficulty::Hard), CashType::FireShards);
  EXPECT_EQ(SuperMineBlockExtensions::GetLocalizedString(MainlandBlockType::River), "River");
  EXPECT_THROW(MainlandDifficultiesExtensions::GetLocalizedString(static_cast<MainlandDifficulty>(-1)),
               ArgumentOutOfRangeError);
}

// The tiers of the played super mine, over a mine record of the test's own.
class MainlandTiersTest : public MainlandStateTest {
 protected:
  // The savegame is chosen in the constructor because SetUp already starts the game with Play.
  MainlandTiersTest() { UseSavegame("mainland_bought.json"); }

  void SetUp() override {
    Play("ready");
    // The number matches the mine id that Tier gives to its models. The 30 shaft records must
    // exist before a tier is built or SetShaft picks one by index.
    mine_->MineNumber = 10001;
    for (int tier = 1; tier <= 30; ++tier) AddRecord(mine_->Tier.Corridors, tier);
  }

  // Builds one tier over the test's mine record. The green amount goes into both the entry and the
  // reward data, while ice and fire gems are 0, so a payment can be read from the green balance
  // alone. The payment goes through the game's real services.
  std::unique_ptr<MainlandMineRewardModel> Tier(int tier, int shafts, int level, int total, double green) {
    const SuperMineRewardEntryData entry{.RewardTier = tier,
                                         .MaxRewardTier = 3,
                                         .RequiredShaft = shafts,
                                         .RequiredShaftLevel = level,
                                         .RequiredTotalLevel = total,
                                         .GreenGems = green};
    MainlandRewardData data{.GemRewards = {{GemType::RegularGem, green}, {GemType::IceGem, 0}, {GemType::FireGem, 0}}};
    return std::make_unique<MainlandMineRewardModel>(
        10001, entry, std::move(data), mine_,
        MainlandRewardPayment{Resolve<IGemCurrencyModel>(), Resolve<IMineTierReachedService>(),
                              Resolve<ITransactionHandlerService>(), Resolve<ITransactionDataGenerator>()});
  }

  // Wraps tiers in the factory that the container asks for. The tiers are held by unique pointers
  // and cannot be copied, so the lambda keeps them behind a shared pointer and can itself be
  // copied. The factory moves them out, so it yields them for one call only.
  std::unique_ptr<MainlandMineRewardModelContainer> Container(MainlandMineRewardModelContainer::Tiers tiers) {
    auto kept = std::make_shared<MainlandMineRewardModelContainer::Tiers>(std::move(tiers));
    return std::make_unique<MainlandMineRewardModelContainer>(
        [kept] { return std::move(*kept); }, Resolve<SuperFeatureSavegame>(),
        Resolve<ISuperFeatureSavegamePersistence>(), Resolve<IBonusTree>(), true);
  }

  // Writes the level into the record before publishing, because the tiers read the record when the
  // event arrives. Shafts count from 1 and the records from 0.
  void SetShaft(int tier, int level) {
    mine_->Tier.Corridors[tier - 1]->Level = level;
    GlobalBus().Publish(CorridorLevelChangedEvent{nullptr, tier, level});
  }

  double Green() { return Resolve<IGemCurrencyModel>().GetGems(GemType::RegularGem).Value(); }

  // Shared with the tiers, so a level written here is what they see.
  std::shared_ptr<MineSavegame> mine_ = std::make_shared<MineSavegame>();
};

TEST_F(MainlandTiersTest, ATierMetAtTheStartPaysWithTheNextOneAndEachTierPaysOnce) {
  // Shaft 1 reaches level 10 before the tiers exist, so tier 1 is already met when the container
  // is built. It counts as unlocked, but its 7 gems are not paid yet.
  SetShaft(1, 10);
  MainlandMineRewardModelContainer::Tiers tiers;
  tiers.push_back(Tier(1, 1, 10, 0, 7));
  tiers.push_back(Tier(2, 2, 5, 0, 20));
  auto container = Container(std::move(tiers));
  const double start = Green();
  EXPECT_EQ(container->UnlockedRewards(), 1);
  EXPECT_DOUBLE_EQ(Green(), start);

  // Shafts 1 and 2 now stand at 10 and 5, which meets tier 2. Its 20 gems are paid together with
  // the 7 still open, 27 in all.
  SetShaft(2, 5);
  EXPECT_EQ(container->UnlockedRewards(), 2);
  EXPECT_DOUBLE_EQ(Green(), start + 27);
  // The tier just reached is recorded first and the one left open after it. This list survives
  // until a new start and keeps the two calls below from paying again.
  EXPECT_EQ(Resolve<SuperFeatureSavegame>().CollectedRewardTiers, (std::vector{2, 1}));
  container->GiveOutstandingRewardsToPlayerIfUnlocked();
  SetShaft(2, 6);
  EXPECT_DOUBLE_EQ(Green(), start + 27);

  // A new start clears what was paid.
  GlobalBus().Publish(StartSuperMineEvent{10001});
  EXPECT_TRUE(Resolve<SuperFeatureSavegame>().CollectedRewardTiers.empty());
}

TEST_F(MainlandTiersTest, OnlyAFinalTierAsksForTheTotalLevel) {
  // The levels add up to 30 * 800 + 2400 + 2399 = 28799, one short of what the final tier asks
  // for. They are written without an event, as no tier exists yet.
  for (int tier = 1; tier <= 30; ++tier) mine_->Tier.Corridors[tier - 1]->Level = 800;
  mine_->Elevator.Level = 2400;
  mine_->Ground.Level = 2399;
  const auto almost = Tier(1, 30, 800, MaxSuperMineTotalLevel - 1, 1);
  const auto final = Tier(2, 30, 800, MaxSuperMineTotalLevel, 1);
  EXPECT_FALSE(almost->IsMaxEventReward());
  EXPECT_TRUE(almost->IsRewardUnlocked().Value());
  // What makes a tier final is its total level: this one is tier 2 of 3 and still counts as final.
  EXPECT_TRUE(final->IsMaxEventReward());
  EXPECT_FALSE(final->IsRewardUnlocked().Value());
  mine_->Ground.Level = 2400;
  // Shaft 30 keeps its level; the event is there to make the tier count again, since changing the
  // ground level in the record alone tells nobody.
  GlobalBus().Publish(CorridorLevelChangedEvent{nullptr, 30, 800});
  EXPECT_TRUE(final->IsRewardUnlocked().Value());
}

TEST_F(MainlandTiersTest, TheGemBonusRescalesByFloorThenCeilAndReturnsToTheTableAmount) {
  IBonusNode& green = Resolve<IBonusTree>().At(BonusNodeType::GemRewardBonus, static_cast<int>(GemType::RegularGem));
  // The bonus is in place before the container is built, so the first total already holds it: 7 *
  // 1.5 = 10.5, rounded up to 11.
  Disposable bonus = green.AddBonus(1.5);
  MainlandMineRewardModelContainer::Tiers tiers;
  tiers.push_back(Tier(1, 5, 5, 0, 7));
  auto container = Container(std::move(tiers));
  EXPECT_DOUBLE_EQ(container->GetTotalGemsForAllObjectives(GemType::RegularGem), 11);
  // Bonuses multiply, so 2 / 1.5 brings the factor to 2. The old amount is first taken back, 11 /
  // 1.5 = 7.33 floored to 7, and then scaled to 14; scaling the 11 directly would carry the
  // rounding along.
  Disposable more = green.AddBonus(2 / 1.5);
  EXPECT_DOUBLE_EQ(container->GetTotalGemsForAllObjectives(GemType::RegularGem), 14);
  // Going back takes the same path: 14 / 2 = 7 becomes 11 again at 1.5, and without a bonus 11 /
  // 1.5 floors to 7.
  more.Dispose();
  bonus.Dispose();
  EXPECT_DOUBLE_EQ(container->GetTotalGemsForAllObjectives(GemType::RegularGem), 7);
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

TEST_F(MainlandStateTest, EveryBlockAndDifficultyHasItsArtAndNamesTheirSheetsWithOneUnderscore) {
  UseSavegame("mainland_bought.json");
  Play("ready");
  auto& proxy = Resolve<MainlandProxyService>();
  const auto& mainland = Resolve<IMainlandData>();
  for (const int block : mainland.GetSuperMineBlockIds()) {
    for (const MainlandDifficulty difficulty : EnumValues<MainlandDifficulty>()) {
      SCOPED_TRACE(EnumName(mainland.GetBlockName(block)) + " " + EnumName(difficulty));
      // The art is loaded for one mine at a time, so both pointers are asked for again after each
      // load and checked before they are used.
      proxy.LoadSuperMineContinentConfig(mainland.GetFirstMineOfDifficulty(difficulty, block));
      const ContinentResourceEntity* continent = proxy.CurrentSuperMineContinentResourceEntity();
      const MineResourceEntity* ore = proxy.CurrentSuperMineResourceEntity();
      ASSERT_TRUE(continent && ore);
      for (const Sprite& sprite :
           {continent->SkySprite, continent->LandScapeSprite, continent->Turf, continent->CorridorBackground,
            continent->Barrier, continent->Warehouse[2], ore->Icon, ore->MineResourceSprite, ore->CorridorRock}) {
        EXPECT_TRUE(sprite);
        EXPECT_NO_THROW(MainlandSpriteManager::SheetNameOf(sprite.Name()));
      }
      EXPECT_TRUE(proxy.GetBackgroundForBlock(mainland.GetBlockName(block)));
    }
  }
  // The folder is dropped. A name ending in a number gives the part before its underscore, one
  // without a number stays whole, and a second underscore before a number throws.
  EXPECT_EQ(MainlandSpriteManager::SheetNameOf("mine/Shaft_3"), "Shaft");
  EXPECT_EQ(MainlandSpriteManager::SheetNameOf("mine/tunnel_end_coast"), "tunnel_end_coast");
  EXPECT_THROW(MainlandSpriteManager::SheetNameOf("mine/Big_Shaft_3"), ArgumentError);
}

TEST_F(MainlandStateTest, AMissingSpriteIsReportedOnceAndShowsNothing) {
  UseSavegame("mainland_bought.json");
  Play("ready");
  // The path is static and takes the place of the star, so mine/sky_* is looked up as
  // mine/sky_nowhere.
  MainlandSpriteManager::SetEventMinePath("nowhere");
  Play("expect-error \"Can't find hd sprite for sd sprite mine/sky_nowhere\"");
  EXPECT_FALSE(MainlandSpriteManager::GetSpriteInRightQuality("mine/sky_*", AssetSource::DefaultFolder));
  // The second request for the same missing sprite also gives an empty one, but reports no further
  // error.
  EXPECT_FALSE(MainlandSpriteManager::GetSpriteInRightQuality("mine/sky_*", AssetSource::DefaultFolder));
  // Setting a path that has art shows that the earlier miss does not stick to the pattern, and
  // leaves the static path on art that exists.
  MainlandSpriteManager::SetEventMinePath("coast");
  EXPECT_TRUE(MainlandSpriteManager::GetSpriteInRightQuality("mine/sky_*", AssetSource::DefaultFolder));
}

}  // namespace
}  // namespace lw
