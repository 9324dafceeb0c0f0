/*
 * Turns the mainland's tables into lookups by mine and by block, and the two gem price tables into
 * small arrays by gem colour. Reading runs once from rewards to blocks, and the mines are sorted
 * last into one sequence that levels, positions and the next mine are counted on. The queries then
 * work on this data without changing it. Most lookups throw on an unknown id, but a few answer
 * with a default, which their callers have to know.
 */
#include "features/mainland/super_mines/mainland_importer.h"

#include <fmt/core.h>
#include <algorithm>

#include "engine/core/errors.h"
#include "engine/tables/rows_by_id.h"
#include "engine/tables/table.h"

namespace lw {

namespace {

// Gives the gem type's number as an index from 0 to 2. The price arrays and TotalGems rely on the
// order green, ice, fire, so the enum's values must keep it.
int GemColumn(GemType gemType) {
  const int column = static_cast<int>(gemType);
  if (column < 0 || column > 2) throw ArgumentOutOfRangeError("gemType: " + EnumName(gemType));
  return column;
}

Table LoadShipped(std::string_view name) {
  return Table::Load(name);
}

// The first row of a table that must have one.
TableRow FirstRow(const Table& table, std::string_view name) {
  // Without this check an empty table would be indexed at a row it does not have; the error names
  // the table instead.
  if (table.size() == 0) throw ContentError(fmt::format("tables/{}.csv", name), 0, "the table has no row");
  return table[0];
}

}  // namespace

// Leaves the data empty until Setup reads the shipped tables.
MainlandImporter::MainlandImporter() = default;

MainlandImporter::MainlandImporter(TableLoader load, double unlockCost) : mainlandUnlockCost_(unlockCost) {
  Read(load);
}

void MainlandImporter::Setup() {
  // Mines that are already there mean that the tables were read, so a further call changes
  // nothing. Reading again would append each reward tier a second time.
  if (!mines_.empty()) return;
  mainlandUnlockCost_ = MiscDoubleParam("MainlandUnlockCost");
  Read(LoadShipped);
}

// The tables are not checked against each other: a mine without a price or a reward shows only
// when that price or reward is asked for. OrderMines needs the mines, so it runs after ReadMines.
void MainlandImporter::Read(const TableLoader& load) {
  ReadRewards(load("SuperMineRewards"));
  for (TableRow row : load("SuperMineUnlockCosts")) {
    AddUniqueRow(prices_, "SuperMineUnlockCosts", row.Int("SuperMineId"),
                 UnlockPrice{row.Double("UnlockCost"), row.Enum<CashType>("CashType")});
  }
  ReadMines(load("SuperMineDifficulties"));
  ReadBlocks(load("SuperMineBlockConfig"));
  OrderMines();
}

// The reward tiers of each super mine, each knowing the mine's highest tier.
void MainlandImporter::ReadRewards(const Table& table) {
  // Serves only to find a repeated MineIdToReward; the stored value is not read, and the map is
  // gone after the call.
  std::map<int, bool> rewardRows;
  for (TableRow row : table) {
    AddUniqueRow(rewardRows, "SuperMineRewards", row.Int("MineIdToReward"), true);
    // The first tier of a mine creates its list, and the tiers stay in table order.
    rewards_[row.Int("MineId")].push_back(SuperMineRewardEntryData{.RewardTier = row.Int("TierId"),
                                                                   .RequiredShaft = row.Int("MinShaft"),
                                                                   .RequiredShaftLevel = row.Int("MinShaftLevel"),
                                                                   .RequiredTotalLevel = row.Int("TotalLevelRequired"),
                                                                   .GreenGems = row.Double("GreenGems"),
                                                                   .IceGems = row.Double("BlueGems"),
                                                                   .FireGems = row.Double("RedGems")});
  }
  // The highest tier is known only once all rows are in, hence a second pass. With tiers 1, 2 and
  // 3, each of the three entries gets a MaxRewardTier of 3.
  for (auto& [mineId, entries] : rewards_) {
    int maxTier = 0;
    for (const SuperMineRewardEntryData& entry : entries) maxTier = std::max(maxTier, entry.RewardTier);
    for (SuperMineRewardEntryData& entry : entries) entry.MaxRewardTier = maxTier;
  }
}

void MainlandImporter::ReadMines(const Table& table) {
  for (TableRow row : table) {
    const SuperMine mine{.Id = row.Int("SuperMineId"),
                         .Difficulty = row.Double("Difficulty"),
                         .TimeDifficulty = row.Double("TimeDifficulty"),
                         .Type = row.Enum<MainlandDifficulty>("DifficultyId"),
                         .BlockId = row.Int("BlockId")};
    // The size before the push is the position that the mine is about to take, so the index must
    // be written first.
    AddUniqueRow(mineIndex_, "SuperMineDifficulties", mine.Id, mines_.size());
    mines_.push_back(mine);
    // A block's list keeps the table's order, and its last element is what the queries for the
    // last mine or level of a block go by.
    minesOfBlock_[mine.BlockId].push_back(mine.Id);
  }
}

void MainlandImporter::ReadBlocks(const Table& table) {
  for (TableRow row : table) {
    const int blockId = row.Int("BlockId");
    AddUniqueRow(blocks_, "SuperMineBlockConfig", blockId,
                 Block{row.Text("BlockNameId"),
                       MainlandBlockCompletionRewardData{.ItemId = row.Int("ItemID"),
                                                         .Amount = row.Int("Amount"),
                                                         .Type = row.Enum<ConsumableType>("ItemType")}});
    // The map sorts by id, so this list is what remembers the table's order of the blocks.
    blockIds_.push_back(blockId);
  }
}

// The super mines block by block, each block's from the easiest to the hardest.
void MainlandImporter::OrderMines() {
  // Sorts a copy, because mineIndex_ holds positions in mines_ that a sort in place would break.
  std::vector<SuperMine> sorted = mines_;
  std::ranges::stable_sort(sorted, [](const SuperMine& a, const SuperMine& b) {
    // Difficulty counts before id: in one block, a mine 3 of a lower difficulty comes before a
    // mine 2 of a higher one. This relies on the enum's values rising with the difficulty.
    return std::tuple(a.BlockId, a.Type, a.Id) < std::tuple(b.BlockId, b.Type, b.Id);
  });
  for (const SuperMine& mine : sorted) ordered_.push_back(mine.Id);
}

// The getters of a mine's own values go through here, so an unknown id throws rather than giving a
// default.
const MainlandImporter::SuperMine& MainlandImporter::Mine(int id) const {
  const auto found = mineIndex_.find(id);
  if (found == mineIndex_.end()) throw KeyNotFoundError(fmt::format("No super mine {}", id));
  return mines_[found->second];
}

const MainlandImporter::UnlockPrice& MainlandImporter::Price(int id) const {
  const auto found = prices_.find(id);
  if (found == prices_.end()) throw KeyNotFoundError(fmt::format("No price of super mine {}", id));
  return found->second;
}

const MainlandImporter::Block& MainlandImporter::BlockRow(int blockId) const {
  const auto found = blocks_.find(blockId);
  if (found == blocks_.end()) throw KeyNotFoundError(fmt::format("No mainland block {}", blockId));
  return found->second;
}

// Scans all mines and builds a new list on each call. It is empty when the block has no such mine,
// and sorted by id so that its ends are the lowest and the highest id.
std::vector<int> MainlandImporter::SectionOf(MainlandDifficulty difficulty, int blockId) const {
  std::vector<int> ids;
  for (const SuperMine& mine : mines_) {
    if (mine.BlockId == blockId && mine.Type == difficulty) ids.push_back(mine.Id);
  }
  std::ranges::sort(ids);
  return ids;
}

// Counts from 0 within the mines of the same block and difficulty: in a section of 4, 5 and 6,
// mine 5 gives 1. The search cannot miss, since Mine has already thrown for an unknown id.
int MainlandImporter::GetMineOrder(int superMineId) const {
  const SuperMine& mine = Mine(superMineId);
  const std::vector<int> section = SectionOf(mine.Type, mine.BlockId);
  return static_cast<int>(std::ranges::find(section, superMineId) - section.begin());
}

int MainlandImporter::GetNextSuperMineId(int currentId) const {
  const auto found = std::ranges::find(ordered_, currentId);
  // An id that is not in the sequence leads to the first mine. With the sequence 1, 2, 3, the id 2
  // gives 3, the id 0 gives 1, and the id 3 has no successor and throws.
  const std::size_t next = found == ordered_.end() ? 0 : static_cast<std::size_t>(found - ordered_.begin()) + 1;
  if (next >= ordered_.size()) throw ArgumentOutOfRangeError(fmt::format("No super mine after {}", currentId));
  return ordered_[next];
}

int MainlandImporter::GetLastSuperMineId() const {
  if (ordered_.empty()) throw InvalidOperationError("The mainland has no super mine");
  return ordered_.back();
}

// The level is the place in the whole sequence counted from 1, across all blocks, so the first
// mine has level 1.
int MainlandImporter::GetMainlandLevel(int mainlandMineId) const {
  const auto found = std::ranges::find(ordered_, mainlandMineId);
  if (found == ordered_.end()) throw KeyNotFoundError(fmt::format("No super mine {}", mainlandMineId));
  return static_cast<int>(found - ordered_.begin()) + 1;
}

// Counts from 0 and gives -1 for an unknown mine instead of throwing. The mine at index 17 of the
// sequence gives 17 % 15 = 2, which is its place in the block as long as the blocks before it hold
// 15 mines each.
int MainlandImporter::GetPositionWithinBlock(int mainlandMineId) const {
  const auto found = std::ranges::find(ordered_, mainlandMineId);
  if (found == ordered_.end()) return -1;
  return static_cast<int>(found - ordered_.begin()) % kMinesPerBlock;
}

const std::vector<SuperMineRewardEntryData>& MainlandImporter::GetRewardEntries(int mineId) const {
  const auto found = rewards_.find(mineId);
  if (found == rewards_.end()) throw KeyNotFoundError(fmt::format("No rewards of super mine {}", mineId));
  return found->second;
}

// Adds one colour over all tiers of the mine: 5, 10 and 15 green gems give 30. A mine without
// rewards gives 0, where GetRewardEntries throws, but a bad gem type throws in either case because
// it is checked first.
double MainlandImporter::TotalGems(GemType gemType, int mineId) const {
  const int column = GemColumn(gemType);
  const auto found = rewards_.find(mineId);
  if (found == rewards_.end()) return 0;
  double total = 0;
  for (const SuperMineRewardEntryData& entry : found->second) {
    total += column == 0 ? entry.GreenGems : column == 1 ? entry.IceGems : entry.FireGems;
  }
  return total;
}

double MainlandImporter::GetGemsFromBestUnlockedMine(GemType gemType, int latestUnlockedMineId,
                                                     double gemBonusFactor) const {
  const int kind = GemColumn(gemType);
  const SuperMine* best = nullptr;
  for (const SuperMine& mine : mines_) {
    // A mine counts when its difficulty's number is at least the gem's, so kind 0 takes any
    // difficulty and kind 2 needs at least 2. There is no break, so the last match in table order
    // wins.
    if (mine.Id <= latestUnlockedMineId && static_cast<int>(mine.Type) >= kind) best = &mine;
  }
  // The factor applies to the sum of all tiers: 20 gems at a factor of 1.5 give 30. With no
  // matching mine the result is 0.
  return best ? TotalGems(gemType, best->Id) * gemBonusFactor : 0;
}

double MainlandImporter::GetUnlockCost(int superMineId) const {
  return Price(superMineId).Cost;
}

CashType MainlandImporter::GetUnlockCurrency(int superMineId) const {
  return Price(superMineId).Currency;
}

MainlandBlockType MainlandImporter::GetBlockNameByMineId(int mainlandMineId) const {
  return GetBlockName(GetBlockId(mainlandMineId));
}

// Throws for an unknown block, and also when the text in the table matches no value of the enum.
MainlandBlockType MainlandImporter::GetBlockName(int superMineBlockId) const {
  const std::string& name = BlockRow(superMineBlockId).Name;
  const std::optional<MainlandBlockType> type = ParseEnum<MainlandBlockType>(name);
  if (!type) throw ArgumentError(fmt::format("Could not find a match for: {} in MainlandBlockType enum", name));
  return *type;
}

std::vector<int> MainlandImporter::GetSuperMineBlockIds() const {
  return blockIds_;
}

const std::vector<int>& MainlandImporter::MainlandMineIdsOfBlock(int blockId) const {
  const auto found = minesOfBlock_.find(blockId);
  if (found == minesOfBlock_.end()) throw KeyNotFoundError(fmt::format("No mines in mainland block {}", blockId));
  return found->second;
}

// First means the lowest id of the section, not the first row of the table.
int MainlandImporter::GetFirstMineOfDifficulty(MainlandDifficulty difficulty, int blockId) const {
  const std::vector<int> section = SectionOf(difficulty, blockId);
  if (section.empty()) throw InvalidOperationError(fmt::format("Block {} has no mine of that difficulty", blockId));
  return section.front();
}

int MainlandImporter::GetLastMineOfDifficulty(MainlandDifficulty difficulty, int blockId) const {
  const std::vector<int> section = SectionOf(difficulty, blockId);
  if (section.empty()) throw InvalidOperationError(fmt::format("Block {} has no mine of that difficulty", blockId));
  return section.back();
}

bool MainlandImporter::IsLastMainlandMineInBlock(int mineId) const {
  const std::vector<int>& block = MainlandMineIdsOfBlock(GetBlockId(mineId));
  return block.back() == mineId;
}

// In a block with any mine in a block of a lower id, all three gems show whatever the difficulty.
// Only the block with the lowest id goes by difficulty, from green alone up to all three.
std::vector<GemType> MainlandImporter::GetDisplayedGemTypes(MainlandDifficulty difficulty, int blockId) const {
  const bool laterBlock =
      std::ranges::any_of(mines_, [blockId](const SuperMine& mine) { return mine.BlockId < blockId; });
  if (laterBlock) return {GemType::RegularGem, GemType::IceGem, GemType::FireGem};
  switch (difficulty) {
    case MainlandDifficulty::Easy: return {GemType::RegularGem};
    case MainlandDifficulty::Medium: return {GemType::RegularGem, GemType::IceGem};
    case MainlandDifficulty::Hard: return {GemType::RegularGem, GemType::IceGem, GemType::FireGem};
  }
  // Reached only by a value outside the three cases.
  throw ArgumentOutOfRangeError("mainlandDifficulty: " + EnumName(difficulty));
}

// Names each currency once, in the order in which the block's mines first use it.
std::vector<CashType> MainlandImporter::GetBlockUnlockCurrencies(int blockId) const {
  std::vector<CashType> currencies;
  for (int mineId : MainlandMineIdsOfBlock(blockId)) {
    const CashType currency = GetUnlockCurrency(mineId);
    if (std::ranges::find(currencies, currency) == currencies.end()) currencies.push_back(currency);
  }
  return currencies;
}

MainlandBlockCompletionRewardData MainlandImporter::GetBlockCompletionReward(int superMineBlockId) const {
  return BlockRow(superMineBlockId).Reward;
}

int MainlandImporter::GetLastMainlandLevelInBlock(int blockId) const {
  return GetMainlandLevel(MainlandMineIdsOfBlock(blockId).back());
}

BuyMissingGemsImporter::BuyMissingGemsImporter() : BuyMissingGemsImporter(LoadShipped) {}

BuyMissingGemsImporter::BuyMissingGemsImporter(const TableLoader& load) {
  const Table prices = load("BuyMissingGems");
  const TableRow price = FirstRow(prices, "BuyMissingGems");
  constexpr std::string_view colours[] = {"Green", "Blue", "Red"};
  for (int column = 0; column < 3; ++column) {
    // The column names are built from the colour, so index 0 reads GreenGemsSC and
    // GreenGemsFactor. The colours must stand in the order of GemColumn's indices.
    multipliers_[column] = price.Int(fmt::format("{}GemsSC", colours[column]));
    exponents_[column] = price.Double(fmt::format("{}GemsFactor", colours[column]));
  }
  const Table limits = load("GemSuperCashLimit");
  const TableRow limit = FirstRow(limits, "GemSuperCashLimit");
  minLimit_ = limit.Int("MinLimit");
  maxLimit_ = limit.Int("MaxLimit");
}

// GemColumn throws for a type outside the three colours before the array is indexed.
int BuyMissingGemsImporter::GetSuperCashCostMultiplierForGem(GemType gemType) const {
  return multipliers_[GemColumn(gemType)];
}

double BuyMissingGemsImporter::GetGemCostExponent(GemType gemType) const {
  return exponents_[GemColumn(gemType)];
}

}  // namespace lw
