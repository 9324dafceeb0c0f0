/*
 * Declares the two readers of the mainland's tables: one for blocks, mines, prices and rewards,
 * one for the prices of missing gems. The first fills itself in Setup or through its loader
 * constructor, the second in either constructor. Afterwards the queries are const, so the
 * references they return stay valid as long as the importer lives.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "framework/tables/abstract_importer.h"

namespace lw {

// A declaration is enough here, since the header names the type only in signatures.
class Table;

// The mainland's blocks, super mines and their rewards, read once and never changed.
class MainlandImporter final : public Implements<AbstractImporter, IMainlandData> {
 public:
  using TableLoader = Callback<Table(std::string_view)>;

  // Reads nothing yet; queries before Setup meet empty data.
  LW_INJECT(MainlandImporter());
  // Reads its tables through `load`, and `unlockCost` for the mainland's own price, as a test does.
  MainlandImporter(TableLoader load, double unlockCost);

  // The sequence runs by block, then difficulty, then id, so ids need not rise along it.
  const std::vector<int>& OrderedSuperMinesIds() const override { return ordered_; }
  int GetMineOrder(int superMineId) const override;
  int GetNextSuperMineId(int currentId) const override;
  int GetLastSuperMineId() const override;
  // A fixed number, not a count of the table's rows.
  int MinesPerBlock() const override { return kMinesPerBlock; }
  int GetMainlandLevel(int mainlandMineId) const override;
  int GetPositionWithinBlock(int mainlandMineId) const override;

  const std::vector<SuperMineRewardEntryData>& GetRewardEntries(int mineId) const override;
  // The three totals give 0 for a mine without rewards.
  double GetTotalFireGemsForMine(int mineId) const override { return TotalGems(GemType::FireGem, mineId); }
  double GetTotalIceGemsForMine(int mineId) const override { return TotalGems(GemType::IceGem, mineId); }
  double GetTotalGreenGemsForMine(int mineId) const override { return TotalGems(GemType::RegularGem, mineId); }
  double GetGemsFromBestUnlockedMine(GemType gemType, int latestUnlockedMineId, double gemBonusFactor) const override;

  // The price of the mainland as a whole; the price of a single mine comes from the table of
  // unlock costs.
  double GetMainlandUnlockCost() const override { return mainlandUnlockCost_; }
  double GetUnlockCost(int superMineId) const override;
  CashType GetUnlockCurrency(int superMineId) const override;

  // These getters throw for an unknown mine.
  double GetDifficulty(int superMineId) const override { return Mine(superMineId).Difficulty; }
  double GetTimeDifficulty(int superMineId) const override { return Mine(superMineId).TimeDifficulty; }
  MainlandDifficulty GetDifficultyType(int superMineId) const override { return Mine(superMineId).Type; }

  int GetBlockId(int superMineId) const override { return Mine(superMineId).BlockId; }
  MainlandBlockType GetBlockNameByMineId(int mainlandMineId) const override;
  MainlandBlockType GetBlockName(int superMineBlockId) const override;
  std::vector<int> GetSuperMineBlockIds() const override;
  const std::vector<int>& MainlandMineIdsOfBlock(int blockId) const override;
  int GetFirstMineOfDifficulty(MainlandDifficulty difficulty, int blockId) const override;
  int GetLastMineOfDifficulty(MainlandDifficulty difficulty, int blockId) const override;
  bool IsLastMainlandMineInBlock(int mineId) const override;
  std::vector<GemType> GetDisplayedGemTypes(MainlandDifficulty difficulty, int blockId) const override;
  std::vector<CashType> GetBlockUnlockCurrencies(int blockId) const override;
  MainlandBlockCompletionRewardData GetBlockCompletionReward(int superMineBlockId) const override;
  int GetLastMainlandLevelInBlock(int blockId) const override;

 private:
  // GetPositionWithinBlock divides by this, so the tables need blocks of this size for its result
  // to hold.
  static constexpr int kMinesPerBlock = 15;

  struct SuperMine {
    int Id = 0;
    double Difficulty = 1;
    double TimeDifficulty = 1;
    MainlandDifficulty Type{};
    int BlockId = 0;
  };
  struct UnlockPrice {
    double Cost = 0;
    CashType Currency{};
  };
  // The name stays text as the table has it, and is turned into the enum only when GetBlockName is
  // asked.
  struct Block {
    std::string Name;
    MainlandBlockCompletionRewardData Reward;
  };

  // Does nothing once mines are loaded, so it can follow the loader constructor without replacing
  // its data.
  void Setup() override;
  void Read(const TableLoader& load);
  void ReadRewards(const Table& table);
  void ReadMines(const Table& table);
  void ReadBlocks(const Table& table);
  void OrderMines();

  const SuperMine& Mine(int id) const;
  const UnlockPrice& Price(int id) const;
  const Block& BlockRow(int blockId) const;
  // Common to the three totals and to the gems of the best unlocked mine.
  double TotalGems(GemType gemType, int mineId) const;
  // The block's mines of one difficulty, by id.
  std::vector<int> SectionOf(MainlandDifficulty difficulty, int blockId) const;

  double mainlandUnlockCost_ = 0;
  std::vector<SuperMine> mines_;  // in table order
  // From a mine's id to its position in mines_, so mines_ must not be reordered after reading.
  std::map<int, std::size_t> mineIndex_;
  std::map<int, UnlockPrice> prices_;
  // In table order, unlike the keys of blocks_.
  std::vector<int> blockIds_;
  std::map<int, Block> blocks_;
  // The ids of all mines in playing order, filled last from a sorted copy of mines_.
  std::vector<int> ordered_;
  // Each list is in table order, not in the order of ordered_.
  std::map<int, std::vector<int>> minesOfBlock_;
  std::map<int, std::vector<SuperMineRewardEntryData>> rewards_;
};

// The prices of missing gems, read from their two tables.
class BuyMissingGemsImporter final : public Implements<IBuyMissingGemsData> {
 public:
  using TableLoader = Callback<Table(std::string_view)>;

  // Unlike MainlandImporter, this one reads its tables at construction, so it throws there when a
  // table has no row.
  LW_INJECT(BuyMissingGemsImporter());
  explicit BuyMissingGemsImporter(const TableLoader& load);

  int MinGemSuperCashCostLimit() const override { return minLimit_; }
  int MaxGemSuperCashCostLimit() const override { return maxLimit_; }
  int GetSuperCashCostMultiplierForGem(GemType gemType) const override;
  double GetGemCostExponent(GemType gemType) const override;

 private:
  // Both arrays are indexed by GemColumn: 0 green, 1 ice, 2 fire.
  int multipliers_[3]{};
  double exponents_[3]{};
  int minLimit_ = 0;
  int maxLimit_ = 0;
};

}  // namespace lw
