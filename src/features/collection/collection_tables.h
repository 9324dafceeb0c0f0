/*
 * Declares the importers that hold the collection's tables in memory and answer by card, chest,
 * roll, time away or weekday. In each, a private Read fills the containers, and the const methods
 * then look up rows, many of them through a private finder that throws for an unknown key. The
 * public methods change no row, so the answers stay the same once the reading is done.
 * ChestDataProxy and CheckCollectionTables work on importers that they do not own and that have to
 * be filled beforehand.
 */
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "features/collection/collection_interfaces.h"
#include "framework/tables/table_importer.h"

namespace lw {

// Table appears here only as a reference parameter, so the declaration is enough and the full
// header is needed only where the rows are read.
class Table;

// The cards: "Collectibles", "CollectibleLevels" and "CollectibleProductionFactors". Checked as they are read: one
// starting card per area, and a production row for every level from 0 to a card's top.
class CollectibleImporter final : public Implements<TableImporter, ICollectibleData> {
 public:
  // Built this way, the importer has no rows of its own, and lookups by id throw until Read has
  // run.
  LW_INJECT(CollectibleImporter());
  explicit CollectibleImporter(const TableLoader& load);

  // The ids come in the order of the table and not sorted, as a copy that the caller may change.
  std::vector<int> GetCollectibleIDs() const override { return ids_; }
  std::vector<int> GetCollectibleLevels() const override { return levels_; }
  int Variant(int id) const override { return Card(id).Variant; }
  int MaxLevel(int id) const override { return Card(id).MaxLevel; }
  // Level 0 is a valid argument and has a row of its own. A level above the card's top throws
  // here, while PartsRequired answers it with -1.
  double ProductionFactor(int id, int level) const override { return Level(id, level).ProductionFactor; }
  std::int64_t PartsRequired(int id, int level) const override;
  bool IsUnlockedByDefault(int id) const override { return Card(id).IsActivated; }
  int SecondaryEffectTargetId(int id) const override { return Card(id).SecondaryTarget; }
  double SecondaryEffectFactor(int id, int level) const override { return Level(id, level).SecondaryFactor; }
  // This method has the same name as the enum and hides it inside the class, so the enum has to be
  // written lw::CollectibleType throughout.
  lw::CollectibleType CollectibleType(int id) const override { return Card(id).Type; }
  CollectibleRarity Rarity(int id) const override { return Card(id).Rarity; }
  CollectibleSecondaryEffect SecondaryEffect(int id) const override { return Card(id).Secondary; }
  int GetSkeletonId(int id) const override { return Card(id).SkeletonId; }
  int GetCollectibleId(lw::CollectibleType type, CollectibleRarity rarity, int variant) const override;

 private:
  struct CardRow {
    lw::CollectibleType Type{};
    CollectibleRarity Rarity{};
    int Variant = 0;
    int SkeletonId = 0;
    int MaxLevel = 0;
    bool IsActivated = false;
    CollectibleSecondaryEffect Secondary{};
    int SecondaryTarget = 0;
  };
  // The factors default to 1, which changes nothing in a multiplication. ReadFactors lets only
  // finite values above 0 replace them.
  struct LevelRow {
    double ProductionFactor = 1;
    std::int64_t PartsRequired = 0;
    double SecondaryFactor = 1;
  };

  void Read(const TableLoader& load) override;
  void ReadCards(const Table& table);
  void ReadLevels(const Table& table);
  void ReadFactors(const Table& table);
  void CheckCards() const;

  const CardRow& Card(int id) const;
  const LevelRow& Level(int id, int level) const;

  // Holds the same ids as cards_, but in table order. The two have to grow together, because
  // CheckCards and GetCollectibleId look up each of these ids with at().
  std::vector<int> ids_;
  std::map<int, CardRow> cards_;
  std::vector<int> levels_;
  // Card id, then level, then the values. After CheckCards each card has every level from 0 to its
  // MaxLevel.
  std::map<int, std::map<int, LevelRow>> factors_;
};

// The regular chests: "CollectiblePartsChests", "ChestLootTables", "TutorialChests" and "AdChest". Checked: the roll
// ranges of the granted chests follow one another without a gap up to 9999, every chest spreads its parts over at
// least one card, and there is a Starter Chest.
class CollectibleChestsImporter final : public Implements<TableImporter, ICollectibleChestsData> {
 public:
  LW_INJECT(CollectibleChestsImporter());
  explicit CollectibleChestsImporter(const TableLoader& load);

  std::vector<int> GetCollectiblePartsChestIDs() const override { return chestIds_; }
  int PartsInChest(int chestId) const override { return Chest(chestId).PartsInChest; }
  int DifferentPartsAmount(int chestId) const override { return Chest(chestId).DifferentParts; }
  // Throws for a target chest, so a caller that may hold either kind has to ask ContainsInfoAbout
  // first, as ChestDataProxy does.
  double GetSuperCashCost(ChestType chestType) const override { return Chest(static_cast<int>(chestType)).Cost; }
  bool ContainsInfoAbout(ChestType chestType) const override;
  int GetLegendaryChance(ChestType chestType) const override;
  // Throws for a regular chest that has no row in ChestLootTables. HasLootRow tells beforehand
  // whether there is one.
  int MinRoll(int chestId) const override { return Loot(chestId).MinRoll; }
  int MaxRoll(int chestId) const override { return Loot(chestId).MaxRoll; }
  bool HasLootRow(int chestId) const override;
  int GetChestId(int roll) const override;
  // Fixed at 1, in step with ReadTutorial, which keeps only the row with ChestNo 1.
  int TutorialChestsCount() const override { return 1; }
  int TutorialPartId() const override { return tutorialPartId_; }
  int TutorialPartAmount() const override { return tutorialPartAmount_; }
  // The two ad questions are not part of ICollectibleChestsData, which is why ChestDataProxy takes
  // this class and not the interface.
  bool IsAdAvailableFor(ChestType chestType) const;
  std::int64_t AdCooldownFor(ChestType chestType) const;

 private:
  struct ChestRow {
    int PartsInChest = 0;
    int DifferentParts = 0;
    double Cost = 0;
    // Kept as it is read, without a check of its range.
    int LegendaryChance = 0;
  };
  struct LootRow {
    int ChestId = 0;
    int MinRoll = 0;
    int MaxRoll = 0;
  };
  struct AdRow {
    int ChestId = 0;
    bool Available = false;
    std::int64_t Cooldown = 0;
  };

  void Read(const TableLoader& load) override;
  void ReadChests(const Table& table);
  void ReadLoot(const Table& table);
  void ReadTutorial(const Table& table);
  void ReadAds(const Table& table);

  const ChestRow& Chest(int chestId) const;
  const LootRow& Loot(int chestId) const;

  std::vector<int> chestIds_;
  std::map<int, ChestRow> chests_;
  // In table order, which decides which chest gets a roll that two ranges share.
  std::vector<LootRow> loot_;
  std::vector<AdRow> ads_;
  int tutorialPartId_ = 0;
  int tutorialPartAmount_ = 0;
};

// "CollectiblePartsLootTables": per regular chest and rarity, checked to cover its rolls without a gap.
class CollectiblePartsImporter final : public Implements<TableImporter, ICollectiblePartsData> {
 public:
  LW_INJECT(CollectiblePartsImporter());
  explicit CollectiblePartsImporter(const TableLoader& load);

  int MinRoll(int lootTableId, CollectibleRarity rarity) const override { return Row(lootTableId, rarity).MinRoll; }
  int MaxRoll(int lootTableId, CollectibleRarity rarity) const override { return Row(lootTableId, rarity).MaxRoll; }
  int MinAmount(int lootTableId, CollectibleRarity rarity) const override { return Row(lootTableId, rarity).MinAmount; }
  int PartRarity(int lootTableId, int roll) const override;
  // Lets CheckCollectionTables ask for a table without an exception. It is not part of the
  // interface, so that function takes this class itself.
  bool HasLootTable(int lootTableId) const { return tables_.contains(lootTableId); }

 private:
  // Both ends of the range belong to it, so MinRoll may equal MaxRoll.
  struct LootRow {
    int MinAmount = 0;
    int MinRoll = 0;
    int MaxRoll = 0;
  };

  void Read(const TableLoader& load) override;
  void CheckRanges() const;
  const LootRow& Row(int lootTableId, CollectibleRarity rarity) const;

  // Keyed by the chest's number, which the public methods call lootTableId.
  std::map<int, OrderedMap<CollectibleRarity, LootRow>> tables_;
};

// "VideoChestChance" and "IdleChests". Checked: the videos are numbered from 1 without a gap, and the idle rows
// ascend from an IdleTime of 0.
class CollectibleRewardsImporter final : public Implements<TableImporter, ICollectibleRewards> {
 public:
  LW_INJECT(CollectibleRewardsImporter());
  explicit CollectibleRewardsImporter(const TableLoader& load);

  std::vector<int> GetVideosWatchedPerDay() const override;
  int VideoRewardChance(int videoNumber) const override;
  int IdleChestsGuaranteed(std::int64_t idleSeconds) const override { return IdleRow(idleSeconds).Chests; }
  int AdditionalIdleChestChance(std::int64_t idleSeconds) const override { return IdleRow(idleSeconds).Chance; }

 private:
  // The defaults of 0 matter: IdleRow returns a row built from them when there was no time away.
  struct IdleRowData {
    std::int64_t IdleTime = 0;
    int Chests = 0;
    // From 0 to 10000, both included.
    int Chance = 0;
  };

  void Read(const TableLoader& load) override;
  const IdleRowData& IdleRow(std::int64_t idleSeconds) const;

  // The chance of video n stands at index n - 1.
  std::vector<int> videoChances_;
  // Strictly ascending by IdleTime from 0. IdleRow depends on this order, as it keeps the last row
  // that matches.
  std::vector<IdleRowData> idleRows_;
};

// "TargetChestParts" and "TargetChestSchedule". Checked: one chest per rarity and area, and every weekday draws.
class CollectibleTargetChestsImporter final : public Implements<TableImporter, ICollectibleTargetChestsData> {
 public:
  LW_INJECT(CollectibleTargetChestsImporter());
  explicit CollectibleTargetChestsImporter(const TableLoader& load);

  OrderedMap<CollectibleRarity, int> GetTargetChestWeights(int dayOfWeek) const override;
  int GetTargetChestWeight(int dayOfWeek, CollectibleRarity rarity) const override;
  ChestType GetChestType(CollectibleRarity rarity, CollectibleType area) const override;
  CollectibleRarity GetChestRarity(ChestType type) const override { return Chest(type).Rarity; }
  CollectibleType GetChestArea(ChestType type) const override { return Chest(type).Area; }
  // The cost is stored as a whole number and widened to double for the interface, which regular
  // chests share with fractional costs.
  double GetSuperCashCost(ChestType type) const override { return Chest(type).Cost; }
  RarityCounts GetCollectiblesAmount(ChestType type) const override { return Chest(type).Parts; }
  int GetCollectibles(ChestType type, CollectibleRarity rarity) const override;
  RarityCounts GetUniqueCollectiblesAmount(ChestType type) const override { return Chest(type).UniqueParts; }
  int GetUniqueCollectibles(ChestType type, CollectibleRarity rarity) const override;
  bool ContainsInfoAbout(ChestType type) const override { return chests_.Contains(type); }

 private:
  struct ChestRow {
    CollectibleRarity Rarity{};
    CollectibleType Area{};
    RarityCounts Parts;
    RarityCounts UniqueParts;
    int Cost = 0;
  };

  void Read(const TableLoader& load) override;
  void ReadChests(const Table& table);
  void ReadSchedule(const Table& table);
  const ChestRow& Chest(ChestType type) const;

  OrderedMap<ChestType, ChestRow> chests_;
  // The key is the weekday, from 0 for Sunday to 6. After the reading every day is present with a
  // total weight of at least 1, though a day need not name every rarity.
  std::map<int, OrderedMap<CollectibleRarity, int>> schedule_;
};

// What any chest costs, asked of the regular table first and then of the target table.
class ChestDataProxy final : public Implements<IChestData> {
 public:
  LW_INJECT(ChestDataProxy(const CollectibleChestsImporter& regular, const CollectibleTargetChestsImporter& target));

  double GetSuperCashCost(ChestType chestType) const override;
  bool ContainsInfoAbout(ChestType chestType) const override;
  bool IsAdAvailableFor(ChestType chestType) const override;
  std::int64_t AdCooldownFor(ChestType chestType) const override;

 private:
  // Called first by the methods that return a cost or ad data, so that they never answer for a
  // chest that neither table holds.
  void Require(ChestType chestType) const;

  // Both importers are held by reference and not owned, so they have to outlive the proxy. Rows
  // read into them later are seen here as well.
  const CollectibleChestsImporter& regular_;
  const CollectibleTargetChestsImporter& target_;
};

// The rules that span the tables: the Starter Chest's card exists, every regular chest has a loot row for every
// rarity, every granted chest is a regular one. Throws ContentError naming the table.
void CheckCollectionTables(const ICollectibleData& cards, const ICollectibleChestsData& chests,
                           const CollectiblePartsImporter& parts);

}  // namespace lw
