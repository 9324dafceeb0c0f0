/*
 * Checks collectible cards from their saved record to the bonus they give, and the generator that
 * fills chests with their parts. The fixture reads small tables from text, installs a real bonus
 * tree for two mines, and records the bus events as strings. Cards made by Card() share that tree,
 * bus and pool, so one card's activation shows in the factors that the tests read. The generation
 * tests reuse the fixture and set fixed numbers of parts and cards, so that only the spread over
 * cards is left to chance.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>

#include "domain/mine_identifier.h"
#include "engine/core/random.h"
#include "engine/tables/table.h"
#include "features/collection/collectible_generation.h"
#include "features/collection/collectible_model.h"
#include "features/collection/collection_events.h"
#include "features/collection/collection_tables.h"
#include "framework/events/event_bus.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/bonus/bonus_tree_installer.h"

namespace lw {
namespace {

// Only the ids matter here; the names are left empty. Card 2's secondary effect aims at 5, which
// is not among these mines.
struct TwoMines final : IMineIdentifierData {
  const std::vector<MineIdentity>& Mines() const override { return Rows; }
  std::string GetMineName(int) const override { return {}; }
  std::string GetLocalizedResourceName(MineResource) const override { return {}; }
  std::string GetLocalizedContinentName(ContinentType) const override { return {}; }
  std::string GetMineTypeLocalizedString(MineType) const override { return {}; }

  std::vector<MineIdentity> Rows{{.Id = 1}, {.Id = 2}};
};

// Cards with the top level 3 and 2, 4 and 8 parts for the levels 1, 2 and 3; a shaft card of factor 1 + level, a
// shaft card whose secondary effect finds no node, an elevator card that raises mine 1, and a warehouse card.
const std::map<std::string, std::string, std::less<>> kCards = {
    {"Collectibles",
     "CollectibleID,CollectibleType,RarityID,Variant,SkeletonId,MaxLevel,IsActivated,SecondaryEffectId,"
     "SecondaryEffectTargetId\n"
     "1,Corridor,1,1,1,3,true,0,0\n2,Corridor,2,1,2,3,false,3,5\n3,Elevator,3,1,1,3,true,1,1\n"
     "4,Ground,1,1,1,3,true,0,0\n"},
    {"CollectibleLevels", "CollectibleLevel\n0\n1\n2\n3\n"},
    {"CollectibleProductionFactors",
     "CollectibleID,CollectibleLevel,ProductionFactor,PartsRequired,SecondaryEffectFactor\n" +
         [] {
           // Builds a row for each of the four cards at levels 0 to 3. Card 1 at level 2 gets
           // factor 3, 1 << 2 = 4 parts and a secondary factor of 1 + 2 * 0.5 = 2. The parts in a
           // row are the price of reaching that level, so level 0 costs nothing.
           std::string rows;
           for (int card = 1; card <= 4; ++card) {
             for (int level = 0; level <= 3; ++level) {
               rows += std::to_string(card) + "," + std::to_string(level) + "," + std::to_string(1 + level) + "," +
                       std::to_string(level == 0 ? 0 : 1 << level) + "," + std::to_string(1 + level * 0.5) + "\n";
             }
           }
           return rows;
         }()},
};

class CollectibleModelTest : public testing::Test {
 protected:
  CollectibleModelTest() {
    // The nodes have to be in the tree before a card is made, because a card stored as active
    // applies its bonus while it is constructed.
    InstallBonusTree(tree_, mines_, {1, 2}, 1);
    bus_.OnEvent<CollectibleUnlockedEvent>().Subscribe(disposer_, [this] { events_.push_back("Unlocked"); });
    // The level is read when the event arrives, not at the end, so a jump over two levels must
    // publish each one while it is the current level.
    bus_.OnEvent<CollectibleLeveledUpEvent>().Subscribe(disposer_, [this](const CollectibleLeveledUpEvent& e) {
      events_.push_back("LeveledUp " + std::to_string(e.Collectible->Level().Value()));
    });
    bus_.OnEvent<CollectibleSelectedEvent>().Subscribe(disposer_, [this] { events_.push_back("Selected"); });
  }
  // The cards live in the disposer and refer to the records, tree and bus, so they are disposed of
  // here, while those members still exist.
  ~CollectibleModelTest() override { disposer_.Dispose(); }

  // Makes a card as if loaded from a savegame and adds it to the pool. The record takes its parts
  // before its state, the other way round from the parameters here.
  CollectibleModel& Card(int id, int level = 0, CollectibleState state = CollectibleState::Locked, int parts = 0) {
    CollectibleSavegame& record = records_.emplace_back(CollectibleSavegame{id, level, parts, state});
    auto& card = Make<CollectibleModel>(disposer_, CollectiblePersistence(record, disposer_), std::vector{1, 2},
                                        disposer_, tree_, data_, bus_);
    pool_.Add(card);
    return card;
  }
  double Shafts(int mine) const { return tree_.CompleteFactor(BonusNodeType::AllCorridors, mine); }

  TwoMines mines_;
  ReactiveEventBus bus_;
  BonusTree tree_{mines_, bus_};
  // Serves each table from the text above. The result of find is used directly, so a table that
  // the importer newly asks for must be added to kCards.
  CollectibleImporter data_{
      [](std::string_view name) { return Table(std::string(name) + ".csv", kCards.find(name)->second); }};
  // A deque, because each card keeps working on its record: emplace_back leaves references to
  // earlier elements valid, which a growing vector would not.
  std::deque<CollectibleSavegame> records_;
  CollectiblePool pool_;
  std::vector<std::string> events_;
  CompositeDisposable disposer_;
};

TEST_F(CollectibleModelTest, PartsCarryOverFromLevelToLevelAndStopAtTheTop) {
  CollectibleModel& card = Card(1);
  // Level 1 costs 2 parts and level 2 costs 4, so 1 of the 7 remains, too few for the 8 of level
  // 3. The first parts also unlock the card, and that event comes before the level-ups.
  card.AddParts(7);
  EXPECT_EQ(card.Level().Value(), 2);
  EXPECT_EQ(card.Parts().Value(), 1);
  EXPECT_EQ(card.State().Value(), CollectibleState::Unlocked);
  EXPECT_EQ(events_, (std::vector<std::string>{"Unlocked", "LeveledUp 1", "LeveledUp 2"}));
  EXPECT_TRUE(card.NewParts().Value());
  // 1 + 20 parts pay the 8 for level 3; the other 13 are dropped, since there is no further level
  // to save for.
  card.AddParts(20);
  EXPECT_EQ(card.Level().Value(), 3);
  EXPECT_EQ(card.Parts().Value(), 0);
  // At the top level, -1 stands for "no next level".
  EXPECT_EQ(card.RequiredPartsForNextLevelUp().Value(), -1);
  // At the top, more parts, zero and a negative amount all leave the count at 0.
  card.AddParts(5);
  card.AddParts(0);
  card.AddParts(-3);
  EXPECT_EQ(card.Parts().Value(), 0);
  // The record holds every change.
  EXPECT_EQ(records_[0].Level, 3);
  EXPECT_EQ(records_[0].State, CollectibleState::Unlocked);
}

TEST_F(CollectibleModelTest, TheActiveCardMultipliesItsAreaInEveryMineAndIsDividedOutAgain) {
  // A card loaded as active selects itself without a call to SetActive. Its level 1 gives factor
  // 2, in both mines.
  CollectibleModel& stored = Card(1, 1, CollectibleState::Active);
  EXPECT_EQ(events_, std::vector<std::string>{"Selected"});
  EXPECT_DOUBLE_EQ(Shafts(1), 2);
  EXPECT_DOUBLE_EQ(Shafts(2), 2);
  // Activating again applies the bonus once, not twice.
  stored.SetActive();
  EXPECT_DOUBLE_EQ(Shafts(1), 2);
  // A level-up while active replaces the factor.
  stored.AddParts(4);
  // 3 is the factor of level 2 alone. Had the old factor stayed in the tree, this would be 2 * 3 =
  // 6.
  EXPECT_DOUBLE_EQ(Shafts(1), 3);

  CollectibleModel& other = Card(2, 1, CollectibleState::Unlocked);
  // Deselecting the others first divides the stored card's 3 out again, so the new card's 2 stands
  // alone and not as 3 * 2.
  pool_.DeSelectOther(other);
  other.SetActive();
  EXPECT_EQ(stored.State().Value(), CollectibleState::Unlocked);
  EXPECT_DOUBLE_EQ(Shafts(1), 2);
  // An inactive card's level-ups change no bonus; the secondary effect's node does not exist, the primary one works.
  stored.AddParts(8);
  EXPECT_DOUBLE_EQ(Shafts(1), 2);
  EXPECT_DOUBLE_EQ(tree_.CompleteFactor(BonusNodeType::Everything), 1);
  EXPECT_EQ(&pool_.GetActiveCollectible(CollectibleType::Corridor), &other);
  // Asking for the active card of a type that has none throws, so callers need to know that one is
  // active.
  EXPECT_THROW(pool_.GetActiveCollectible(CollectibleType::Ground), InvalidOperationError);
}

TEST_F(CollectibleModelTest, ALockedCardCannotBeActivatedAndASecondaryEffectReachesItsMine) {
  CollectibleModel& locked = Card(1);
  // Activating a locked card is silently ignored: no exception, no event and no bonus.
  locked.SetActive();
  EXPECT_EQ(locked.State().Value(), CollectibleState::Locked);
  EXPECT_TRUE(events_.empty());
  EXPECT_DOUBLE_EQ(Shafts(1), 1);

  Card(3, 2, CollectibleState::Active);
  // At level 2 the primary factor 3 counts for the elevators of every mine, so mine 2 is checked.
  // The secondary factor 1 + 2 * 0.5 = 2 goes to the card's target, mine 1, and leaves mine 2 at
  // 1.
  EXPECT_DOUBLE_EQ(tree_.CompleteFactor(BonusNodeType::Elevator, 2), 3);
  EXPECT_DOUBLE_EQ(tree_.CompleteFactor(BonusNodeType::Mine, 1), 2);
  EXPECT_DOUBLE_EQ(tree_.CompleteFactor(BonusNodeType::Mine, 2), 1);
}

TEST_F(CollectibleModelTest, TheDeveloperToolsFillCards) {
  CollectibleModel& first = Card(1);
  CollectibleModel& second = Card(4, 1, CollectibleState::Active);
  // Adds just what the next level costs: 4 parts take this card from level 1 to 2, not further.
  pool_.AddPartsToCollectibleToCompleteLevel(second.Identifier());
  EXPECT_EQ(second.Level().Value(), 2);
  pool_.AddAllParts();
  EXPECT_EQ(first.Level().Value(), 3);
  EXPECT_EQ(second.Level().Value(), 3);
  // With both cards at the top there is nobody left to give parts to; the call has to cope with
  // that and leave the counts at 0.
  pool_.AddPartsRandomly(5);
  EXPECT_EQ(first.Parts().Value(), 0);
}

TEST(CollectibleSorting, UnlockedFirstThenRarityLevelAndVariant) {
  // Only level, rarity and variant differ between these fakes. State() gives the same default for
  // all, so the sorting has to tell a locked card by its level 0.
  struct Fake final : ICollectible {
    Fake(int level, CollectibleRarity rarity, int variant) : level_(level), rarity_(rarity), variant_(variant) {}
    int Id() const override { return 0; }
    ReadOnlyProperty<int> Level() const override { return level_; }
    ReadOnlyProperty<std::int64_t> Parts() const override { return {}; }
    ReadOnlyProperty<CollectibleState> State() const override { return {}; }
    CollectibleSecondaryEffect SecondaryEffect() const override { return {}; }
    CollectibleType Type() const override { return CollectibleType::Corridor; }
    CollectibleRarity Rarity() const override { return rarity_; }
    int Variant() const override { return variant_; }
    int MaxLevel() const override { return 10; }
    int SecondaryEffectTargetId() const override { return 0; }
    ReadOnlyProperty<std::int64_t> RequiredPartsForNextLevelUp() const override { return {}; }
    ReadOnlyProperty<double> SecondaryEffectFactor() const override { return {}; }
    ReadOnlyProperty<double> ProductionFactor() const override { return {}; }
    void SetActive() override {}
    void SetInactive() override {}
    void AddParts(std::int64_t) override {}
    CollectibleIdentifier Identifier() const override { return {}; }
    ReadOnlyProperty<bool> NewParts() const override { return {}; }
    std::int64_t RequiredPartsAtLevel(int) const override { return 0; }
    void ResetNewPartsIndicator() override {}
    int SkeletonId() const override { return 0; }
    ReactiveProperty<int> level_;
    CollectibleRarity rarity_;
    int variant_;
  };
  Fake lockedLegendary(0, CollectibleRarity::Legendary, 1), common(1, CollectibleRarity::Common, 1),
      rareLow(2, CollectibleRarity::Rare, 1), rareHighVariant2(5, CollectibleRarity::Rare, 2),
      rareHigh(5, CollectibleRarity::Rare, 1);
  const std::vector<ICollectible*> sorted =
      CollectibleSortingStrategy().Sort({&lockedLegendary, &common, &rareLow, &rareHighVariant2, &rareHigh});
  // The legendary card comes last in spite of its rarity, because it is locked. Among the rare
  // ones the higher level leads, and at equal level the lower variant.
  EXPECT_EQ(sorted, (std::vector<ICollectible*>{&rareHigh, &rareHighVariant2, &rareLow, &common, &lockedLegendary}));
}

// ---- Generation ----

// A strategy that gives fixed maps, for the generator's award.
struct FixedStrategy final : ICollectiblesPerRarityStrategy {
  RarityCounts GetCollectiblesPerRarity(ChestType, const RarityCounts&) const override { return Parts; }
  RarityCounts GetUniqueCollectiblesPerRarity(ChestType, const RarityCounts&,
                                              const IUpgradeableCollectiblesProvider&) const override {
    return Cards;
  }
  // No part is guaranteed, so nothing is added to the two maps below.
  int GuaranteedPartsAmount(ChestType, CollectibleRarity) const override { return 0; }
  // How many parts to award per rarity; Cards says over how many different cards of that rarity
  // they are spread.
  RarityCounts Parts = ZeroRarityCounts();
  RarityCounts Cards = ZeroRarityCounts();
};

RarityCounts Counts(int common, int rare, int epic, int legendary) {
  RarityCounts counts = ZeroRarityCounts();
  counts[CollectibleRarity::Common] = common;
  counts[CollectibleRarity::Rare] = rare;
  counts[CollectibleRarity::Epic] = epic;
  counts[CollectibleRarity::Legendary] = legendary;
  return counts;
}

class GenerationTest : public CollectibleModelTest {
 protected:
  // Sums the gains per rarity, so a test does not depend on which card got how many parts. It also
  // checks that no gain is empty, since a card listed with 0 parts would be no award.
  std::map<CollectibleRarity, int> PartsByRarity(const std::vector<CollectibleGain>& gains) {
    std::map<CollectibleRarity, int> parts;
    for (const CollectibleGain& gain : gains) {
      EXPECT_GE(gain.Amount, 1);
      parts[gain.Identifier.Rarity] += gain.Amount;
    }
    return parts;
  }
  // Built while the pool is still empty: the tests add their cards afterwards, so the provider
  // must look into the pool when asked and not keep a copy from its construction.
  CollectibleChestUpgradeableCollectiblesProvider provider_{pool_};
  CollectibleGenerator generator_;
};

TEST_F(GenerationTest, PartsWithoutACardOfTheirRarityGoToTheLowestRarityAwarded) {
  Card(1);
  Card(2);
  Card(3);
  FixedStrategy strategy;
  // Five Common parts but no Common card to award, although the pool holds one. They go to Rare,
  // the lowest rarity with a card, which makes 1 + 5 = 6; Epic keeps its 1.
  strategy.Parts = Counts(5, 1, 1, 0);
  strategy.Cards = Counts(0, 1, 1, 0);
  const std::vector<CollectibleGain> gains = generator_.GenerateCollectibles(ChestType::Normal, strategy, provider_);
  ASSERT_EQ(gains.size(), 2u);
  EXPECT_EQ(PartsByRarity(gains),
            (std::map<CollectibleRarity, int>{{CollectibleRarity::Rare, 6}, {CollectibleRarity::Epic, 1}}));
}

TEST_F(GenerationTest, AChestThatCoversAllTheCardsStillNeedGivesExactlyThat) {
  // Serves just the tables that the chest importer reads. Normal has 20 parts for 4 different
  // cards, Rare 10 parts for 3. AdChest has a header and no rows, which must load too.
  const TableLoader load = [](std::string_view name) {
    const std::map<std::string, std::string, std::less<>> chests = {
        {"CollectiblePartsChests",
         "ChestID,PartsInChest,DifferentPartsAmount,SuperCashCost,ShownLegendaryChance\n1,20,4,60,0\n2,10,3,0,0\n"
         "3,7,2,0,0\n"},
        {"ChestLootTables", "ChestId,MinRoll,MaxRoll\n1,0,9999\n"},
        {"TutorialChests", "ChestNo,PartId,Amount\n1,1,1\n"},
        {"AdChest", "ChestId,Available,Cooldown\n"}};
    return Table(std::string(name) + ".csv", chests.find(name)->second);
  };
  const CollectibleChestsImporter chests(load);
  Card(1, 2);                                 // takes 8 more
  Card(4, 1, CollectibleState::Unlocked, 2);  // takes 4 + 8 - 2
  Card(2, 3);                                 // at its top: nothing
  const CollectibleChestCollectiblePerRarityStrategy strategy(
      {{CollectibleRarity::Common, 0, 9999, 0}, {CollectibleRarity::Rare, 0, 9999, 0}}, chests);
  // Both cards that still need parts are Common: 8 + 10 = 18. That is below the chest's 20, so the
  // chest gives 18 and the other 2 are not awarded.
  const RarityCounts remaining = Counts(18, 0, 0, 0);
  EXPECT_EQ(strategy.GetCollectiblesPerRarity(ChestType::Normal, remaining), remaining);
  const std::vector<CollectibleGain> gains = generator_.GenerateCollectibles(ChestType::Normal, strategy, provider_);
  EXPECT_EQ(PartsByRarity(gains), (std::map<CollectibleRarity, int>{{CollectibleRarity::Common, 18}}));

  // Few parts of a rarity are served first: Rare 2 of 10 gets ceil(0.6) = 1 card, Common 8 then min(3, 2 left).
  Card(2);
  // The earlier Rare card is full, so a new one had to be added to take parts. This one makes
  // three Common cards in need, so the 2 expected below comes from the chest's limit of 3 cards
  // and not from a lack of cards.
  Card(1);
  const RarityCounts cards = strategy.GetUniqueCollectiblesPerRarity(ChestType::Rare, Counts(8, 2, 0, 0), provider_);
  EXPECT_EQ(cards, Counts(2, 1, 0, 0));
}

TEST(Generation, RollsOfAnExcludedRarityMoveDownThenUp) {
  // A fixed seed repeats the same draws in each run.
  Random::Seed(5);
  const RandomCollectibleRarityProviderService rarities;
  const std::vector<CollectibleRarityCondition> conditions = {{CollectibleRarity::Common, 0, 0, 0},
                                                              {CollectibleRarity::Rare, 1, 8, 0},
                                                              {CollectibleRarity::Epic, 9, 9, 0},
                                                              {CollectibleRarity::Legendary, 9, 9, 0}};
  int commons = 0;
  for (int draw = 0; draw < 60; ++draw) {
    // Rare owns the rolls 1 to 8. With Rare excluded they move down to Common, which already has
    // 0, so just a 9 gives something else. That is why well over half of the 60 draws should be
    // Common.
    const CollectibleRarity rarity = rarities.GetRandomRarity(conditions, {CollectibleRarity::Rare});
    EXPECT_NE(rarity, CollectibleRarity::Rare);
    commons += rarity == CollectibleRarity::Common;
    // With the two lowest excluded there is nothing below to move to, so the rolls 0 to 8 go up to
    // Epic. A 9 fits Epic and Legendary alike and must give Epic, the first of the two.
    EXPECT_EQ(rarities.GetRandomRarity(conditions, {CollectibleRarity::Common, CollectibleRarity::Rare}),
              CollectibleRarity::Epic);
  }
  EXPECT_GT(commons, 30);
  // With every rarity excluded there is no answer left, and the call throws instead of returning
  // an excluded one.
  EXPECT_THROW(rarities.GetRandomRarity(conditions, {CollectibleRarity::Common, CollectibleRarity::Rare,
                                                     CollectibleRarity::Epic, CollectibleRarity::Legendary}),
               ArgumentOutOfRangeError);
}

TEST(Generation, TargetChestPartsMoveToTheNearestRaritiesWithRoom) {
  // Epic wants 10 parts but its one card takes 2; the rest fills Rare, then Common, then Legendary.
  EXPECT_EQ(RedistributeRarities(Counts(0, 0, 10, 0), Counts(3, 4, 2, 5)), Counts(3, 4, 2, 1));
  // Parts that fit where they are do not move, even with room elsewhere.
  EXPECT_EQ(RedistributeRarities(Counts(1, 1, 1, 1), Counts(5, 5, 5, 5)), Counts(1, 1, 1, 1));
  // 36 parts meet room for 10: each rarity is filled to its limit and the other 26 are dropped.
  EXPECT_EQ(RedistributeRarities(Counts(9, 9, 9, 9), Counts(1, 2, 3, 4)), Counts(1, 2, 3, 4));
  // A lower rarity's overflow takes a higher one's room before its own turn.
  EXPECT_EQ(RedistributeRarities(Counts(3, 2, 0, 0), Counts(1, 3, 0, 0)), Counts(1, 3, 0, 0));
}

}  // namespace
}  // namespace lw
