/*
 * Reads the cards, chests, loot rolls, idle rewards and target chests from their tables, refuses
 * content that breaks a rule, and answers lookups from the rows it keeps. Each importer checks the
 * rows one by one as they come in and then, where a rule spans several rows, the table as a whole,
 * so that the lookups can rely on it. Where one table refers to another in the same importer, the
 * order of reading matters. ChestDataProxy puts the two chest importers behind one set of
 * questions, and CheckCollectionTables compares importers that have already been read.
 */
#include "features/collection/collection_tables.h"

#include <fmt/core.h>
#include <algorithm>
#include <cmath>

#include "engine/core/errors.h"
#include "engine/tables/table.h"

namespace lw {

namespace {

// Rolls run from 0 to this, both ends included.
constexpr int HighestRoll = 9999;
// 7 * 24 * 3600 seconds. IdleRow counts no time away beyond this.
constexpr std::int64_t SevenDaysSeconds = 604800;

// Names the file for an error message: "Collectibles" gives "tables/Collectibles.csv". The loader
// is asked by the bare table name instead, so renaming a table means changing both strings.
std::string TableFile(std::string_view name) {
  return fmt::format("tables/{}.csv", name);
}

// Tests the converted value before handing it on, so a row that is stored holds only declared
// values of the enum.
template <NamedEnum E>
E DefinedEnum(const TableRow& row, std::string_view column) {
  const auto value = row.Enum<E>(column);
  if (!IsDefined(value)) row.Fail(fmt::format("{} names no {}", column, EnumName(E{})));
  return value;
}

CollectibleRarity RarityOf(const TableRow& row, std::string_view column) {
  const auto rarity = row.Enum<CollectibleRarity>(column);
  if (!IsDefined(rarity)) row.Fail(fmt::format("{} names no rarity", column));
  return rarity;
}

CollectibleType AreaOf(const TableRow& row, std::string_view column) {
  const auto area = row.Enum<CollectibleType>(column);
  if (!IsDefined(area)) row.Fail(fmt::format("{} names no area", column));
  return area;
}

// The regular chest and parts importers cast the result to a plain int key, so an undefined chest
// number has to be stopped here, while the value is still an enum.
ChestType ChestTypeOf(const TableRow& row, std::string_view column) {
  const auto type = row.Enum<ChestType>(column);
  if (!IsDefined(type)) row.Fail(fmt::format("{} names no chest type", column));
  return type;
}

// Splits the chest numbers by their order: CorridorCommonTargetChest has to stay the lowest target
// chest, with every regular chest below it. The regular importer refuses what this accepts, and
// the target importer refuses the rest.
bool IsTargetChestNumber(int value) {
  return value >= static_cast<int>(ChestType::CorridorCommonTargetChest);
}

}  // namespace

// ---- CollectibleImporter ----

CollectibleImporter::CollectibleImporter() = default;

// The reading starts in this constructor's body, where the containers already exist and a virtual
// call reaches this class's Read. In a base class constructor neither would hold.
CollectibleImporter::CollectibleImporter(const TableLoader& load) {
  ReadFrom(load);
}

// The cards come first because ReadFactors looks up each id in cards_ and compares the level with
// that card's MaxLevel. CheckCards needs all three tables, so it comes last.
void CollectibleImporter::Read(const TableLoader& load) {
  ReadCards(load("Collectibles"));
  ReadLevels(load("CollectibleLevels"));
  ReadFactors(load("CollectibleProductionFactors"));
  CheckCards();
}

void CollectibleImporter::ReadCards(const Table& table) {
  for (TableRow row : table) {
    const int id = row.Int("CollectibleID");
    // The area is parsed from its name, unlike the rarity, which goes through row.Enum. Text that
    // matches no name leaves the optional empty, and the row fails before *type is read.
    const std::optional<lw::CollectibleType> type = ParseEnum<lw::CollectibleType>(row.Text("CollectibleType"));
    if (!type) row.Fail("CollectibleType must be Corridor, Ground or Elevator");
    const CardRow card{.Type = *type,
                       .Rarity = RarityOf(row, "RarityID"),
                       .Variant = row.Int("Variant"),
                       .SkeletonId = row.Int("SkeletonId"),
                       .MaxLevel = row.Int("MaxLevel"),
                       .IsActivated = row.Bool("IsActivated"),
                       .Secondary = DefinedEnum<CollectibleSecondaryEffect>(row, "SecondaryEffectId"),
                       .SecondaryTarget = row.Int("SecondaryEffectTargetId")};
    // Together with the check for level 0 in CheckCards, this gives each card at least the levels
    // 0 and 1.
    if (card.MaxLevel < 1) row.Fail("MaxLevel must be at least 1");
    // GetCollectibleId searches by area, rarity and variant, so two cards with the same three
    // values would make its answer depend on the table's order.
    for (const auto& [otherId, other] : cards_) {
      if (other.Type == card.Type && other.Rarity == card.Rarity && other.Variant == card.Variant) {
        row.Fail(fmt::format("the card {} has the same area, rarity and variant", otherId));
      }
    }
    // emplace changes nothing when the id is already there and says so in second. ids_ grows only
    // after that test, so it holds each id once and in table order, while cards_ sorts by id.
    if (!cards_.emplace(id, card).second) row.Fail(fmt::format("the CollectibleID {} stands twice", id));
    ids_.push_back(id);
  }
}

// Keeps the levels in table order. Their range is not checked here: CheckCards asks only that the
// levels in use are present, so the table may list more levels than any card reaches.
void CollectibleImporter::ReadLevels(const Table& table) {
  for (TableRow row : table) {
    const int level = row.Int("CollectibleLevel");
    if (std::find(levels_.begin(), levels_.end(), level) != levels_.end()) {
      row.Fail(fmt::format("the CollectibleLevel {} stands twice", level));
    }
    levels_.push_back(level);
  }
}

void CollectibleImporter::ReadFactors(const Table& table) {
  for (TableRow row : table) {
    const int id = row.Int("CollectibleID");
    const int level = row.Int("CollectibleLevel");
    const auto card = cards_.find(id);
    // The next check reads card->second, so an unknown id has to end the reading here.
    if (card == cards_.end()) row.Fail(fmt::format("no card has the CollectibleID {}", id));
    // Both ends are valid: with a MaxLevel of 10 the levels 0 to 10 pass, and 11 fails.
    if (level < 0 || level > card->second.MaxLevel) row.Fail(fmt::format("the card {} has no level {}", id, level));
    // PartsRequired is read as a double and cut to a whole number: 12.9 becomes 12, and 0.9
    // becomes 0, which is refused below for any level above 0.
    const LevelRow values{.ProductionFactor = row.Double("ProductionFactor"),
                          .PartsRequired = static_cast<std::int64_t>(row.Double("PartsRequired")),
                          .SecondaryFactor = row.Double("SecondaryEffectFactor")};
    // A factor multiplies a bonus node, which takes no 0.
    if (!std::isfinite(values.ProductionFactor) || values.ProductionFactor <= 0) {
      row.Fail("ProductionFactor must be above 0");
    }
    // The test for a finite value is needed beside the comparison: NaN <= 0 is false and infinity
    // is above 0, so both would pass the comparison alone.
    if (!std::isfinite(values.SecondaryFactor) || values.SecondaryFactor <= 0) {
      row.Fail("SecondaryEffectFactor must be above 0");
    }
    if (level > 0 && values.PartsRequired < 1) row.Fail("PartsRequired must be at least 1 above level 0");
    // The card's inner map comes into being with its first row. A second row for the same level is
    // refused and does not overwrite the first.
    if (!factors_[id].emplace(level, values).second) {
      row.Fail(fmt::format("Collectible {} contains duplicate level: {}", id, level));
    }
  }
}

// Finds what is absent, which no check of a single row can see. It goes through ids_, so the first
// error reported follows the order of the Collectibles table.
void CollectibleImporter::CheckCards() const {
  const std::string file = TableFile("CollectibleProductionFactors");
  for (const int id : ids_) {
    const CardRow& card = cards_.at(id);
    const auto levels = factors_.find(id);
    for (int level = 0; level <= card.MaxLevel; ++level) {
      // For a card without any production row, levels is the end iterator. That test stands first
      // because the second one dereferences it.
      if (levels == factors_.end() || !levels->second.contains(level)) {
        throw ContentError(file, 0, fmt::format("the card {} lacks its level {}", id, level));
      }
      if (std::find(levels_.begin(), levels_.end(), level) == levels_.end()) {
        throw ContentError(TableFile("CollectibleLevels"), 0, fmt::format("the level {} is missing", level));
      }
    }
  }
  for (const lw::CollectibleType area : AllCollectibleTypes) {
    const auto starting = std::count_if(ids_.begin(), ids_.end(), [&](int id) {
      const CardRow& card = cards_.at(id);
      return card.Type == area && card.IsActivated;
    });
    if (starting != 1) {
      throw ContentError(
          TableFile("Collectibles"), 0,
          fmt::format("the area {} has {} cards with IsActivated, where it needs one", EnumName(area), starting));
    }
  }
}

// A level above the card's top gives -1 and no error: with a MaxLevel of 10, level 11 gives -1. A
// negative level goes on to Level and throws KeyNotFoundError, as does an unknown id, which
// already fails in MaxLevel.
std::int64_t CollectibleImporter::PartsRequired(int id, int level) const {
  if (level > MaxLevel(id)) return -1;
  return Level(id, level).PartsRequired;
}

// ReadCards lets no two cards share these three values, so the first match is the only one. A
// combination that no card has throws.
int CollectibleImporter::GetCollectibleId(lw::CollectibleType type, CollectibleRarity rarity, int variant) const {
  for (const int id : ids_) {
    const CardRow& card = cards_.at(id);
    if (card.Type == type && card.Rarity == rarity && card.Variant == variant) return id;
  }
  throw InvalidOperationError(
      fmt::format("No card of Type: {} Rarity: {} Variant: {}", EnumName(type), EnumName(rarity), variant));
}

const CollectibleImporter::CardRow& CollectibleImporter::Card(int id) const {
  const auto card = cards_.find(id);
  if (card == cards_.end()) throw KeyNotFoundError(fmt::format("No card has the id {}", id));
  return card->second;
}

// An unknown card and an unknown level end in the same error. After CheckCards each card has all
// its levels from 0 to MaxLevel, so a throw points to an id or level that the caller got wrong.
const CollectibleImporter::LevelRow& CollectibleImporter::Level(int id, int level) const {
  const auto levels = factors_.find(id);
  if (levels != factors_.end()) {
    const auto row = levels->second.find(level);
    if (row != levels->second.end()) return row->second;
  }
  throw KeyNotFoundError(fmt::format("The card {} has no level {}", id, level));
}

// ---- CollectibleChestsImporter ----

CollectibleChestsImporter::CollectibleChestsImporter() = default;

CollectibleChestsImporter::CollectibleChestsImporter(const TableLoader& load) {
  ReadFrom(load);
}

// ReadLoot accepts only chests that are already in chests_, so ReadChests has to run before it.
// The tutorial and ad tables are checked without looking at the other two.
void CollectibleChestsImporter::Read(const TableLoader& load) {
  ReadChests(load("CollectiblePartsChests"));
  ReadLoot(load("ChestLootTables"));
  ReadTutorial(load("TutorialChests"));
  ReadAds(load("AdChest"));
}

void CollectibleChestsImporter::ReadChests(const Table& table) {
  for (TableRow row : table) {
    const int id = static_cast<int>(ChestTypeOf(row, "ChestID"));
    // Target chests are defined ChestType values and pass ChestTypeOf, so they have to be turned
    // away separately. They belong to CollectibleTargetChestsImporter.
    if (id == 0 || IsTargetChestNumber(id)) row.Fail("ChestID must name a regular chest (1 to 4)");
    const ChestRow chest{.PartsInChest = row.Int("PartsInChest"),
                         .DifferentParts = row.Int("DifferentPartsAmount"),
                         .Cost = row.Double("SuperCashCost"),
                         .LegendaryChance = row.Int("ShownLegendaryChance")};
    if (chest.PartsInChest < 1) row.Fail("PartsInChest must be at least 1");
    // The parts of a chest go to at least one card, or they could not be placed.
    if (chest.DifferentParts < 1) row.Fail("DifferentPartsAmount must be at least 1");
    // A cost of 0 is allowed. NaN < 0 is false, so the test for a finite value is what stops NaN.
    if (!std::isfinite(chest.Cost) || chest.Cost < 0) row.Fail("SuperCashCost must not be negative");
    if (!chests_.emplace(id, chest).second) row.Fail(fmt::format("the ChestID {} stands twice", id));
    chestIds_.push_back(id);
  }
}

// Allows one row per chest at most, so Loot finds the only one. A regular chest may go without a
// row; it then has no range from which GetChestId could draw it.
void CollectibleChestsImporter::ReadLoot(const Table& table) {
  for (TableRow row : table) {
    const LootRow loot{.ChestId = static_cast<int>(ChestTypeOf(row, "ChestId")),
                       .MinRoll = row.Int("MinRoll"),
                       .MaxRoll = row.Int("MaxRoll")};
    if (!chests_.contains(loot.ChestId)) row.Fail("ChestId names no chest of CollectiblePartsChests");
    // Neighbouring ranges share a bound, so a range with equal ends would hold no roll of its own.
    if (loot.MinRoll >= loot.MaxRoll) row.Fail("MinRoll must be below MaxRoll");
    if (HasLootRow(loot.ChestId)) row.Fail(fmt::format("the ChestId {} stands twice", loot.ChestId));
    loot_.push_back(loot);
  }
  // A roll r gives the chest with MinRoll < r <= MaxRoll: the ranges must meet end to start, from 0 up to the top.
  std::vector<LootRow> sorted = loot_;
  // The copy is sorted and not loot_ itself, because GetChestId goes through loot_ in the table's
  // order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const LootRow& a, const LootRow& b) { return a.MinRoll < b.MinRoll; });
  const std::string file = TableFile("ChestLootTables");
  if (sorted.front().MinRoll > 0)
    throw ContentError(file, 0, "the rolls from 1 are not covered: the lowest MinRoll is above 0");
  for (std::size_t index = 1; index < sorted.size(); ++index) {
    // One comparison catches both faults: after a range of 0 to 6000 the next must start at 6000,
    // since 6001 would leave a gap and 5999 an overlap.
    if (sorted[index].MinRoll != sorted[index - 1].MaxRoll) {
      throw ContentError(file, 0,
                         fmt::format("the roll ranges of the chests {} and {} leave a gap or overlap",
                                     sorted[index - 1].ChestId, sorted[index].ChestId));
    }
  }
  // Each range ends above its start and begins where the one before it ended, so the last sorted
  // row also has the highest MaxRoll.
  if (sorted.back().MaxRoll != HighestRoll) {
    throw ContentError(file, 0, fmt::format("the highest MaxRoll must be {}", HighestRoll));
  }
}

void CollectibleChestsImporter::ReadTutorial(const Table& table) {
  bool found = false;
  for (TableRow row : table) {
    // Rows with another ChestNo are skipped before their other cells are read, so they are neither
    // kept nor checked. Whether PartId names a card is left to CheckCollectionTables, since the
    // cards sit in another importer.
    if (row.Int("ChestNo") != 1) continue;
    if (found) row.Fail("the ChestNo 1 stands twice");
    found = true;
    tutorialPartId_ = row.Int("PartId");
    tutorialPartAmount_ = row.Int("Amount");
    if (tutorialPartAmount_ < 1) row.Fail("Amount must be at least 1");
  }
  if (!found) throw ContentError(TableFile("TutorialChests"), 0, "the Starter Chest (ChestNo 1) is missing");
}

void CollectibleChestsImporter::ReadAds(const Table& table) {
  for (TableRow row : table) {
    const AdRow ad{.ChestId = static_cast<int>(ChestTypeOf(row, "ChestId")),
                   .Available = row.Bool("Available"),
                   .Cooldown = static_cast<std::int64_t>(row.Double("Cooldown"))};
    if (ad.Cooldown < 0) row.Fail("Cooldown must not be negative");
    // Only the common chest is watched for, and its time is the one that is stored.
    if (ad.Available && ad.ChestId != static_cast<int>(ChestType::Normal))
      row.Fail("only the chest 1 has a video offer");
    ads_.push_back(ad);
  }
}

bool CollectibleChestsImporter::ContainsInfoAbout(ChestType chestType) const {
  return chests_.contains(static_cast<int>(chestType));
}

// A chest without a row here, such as a target chest, gives 0, where Chest would throw.
int CollectibleChestsImporter::GetLegendaryChance(ChestType chestType) const {
  const auto chest = chests_.find(static_cast<int>(chestType));
  return chest == chests_.end() ? 0 : chest->second.LegendaryChance;
}

bool CollectibleChestsImporter::HasLootRow(int chestId) const {
  return std::any_of(loot_.begin(), loot_.end(), [chestId](const LootRow& row) { return row.ChestId == chestId; });
}

// Both ends of a range count, and the first match in table order wins. With 0 to 6000 listed
// before 6000 to 9999, the roll 6000 gives the first chest and 6001 the second, so the order of
// the rows decides who gets a shared bound.
int CollectibleChestsImporter::GetChestId(int roll) const {
  for (const LootRow& row : loot_) {
    if (row.MinRoll <= roll && roll <= row.MaxRoll) return row.ChestId;
  }
  // Reached by a roll above HighestRoll or below the lowest MinRoll; ReadLoot leaves no gap
  // between them.
  return static_cast<int>(ChestType::Tutorial);
}

// The first row for the chest decides. A chest without a row simply has no offer, which is no
// error.
bool CollectibleChestsImporter::IsAdAvailableFor(ChestType chestType) const {
  for (const AdRow& ad : ads_) {
    if (ad.ChestId == static_cast<int>(chestType)) return ad.Available;
  }
  return false;
}

// A 0 can come from a row with no waiting time or from the lack of a row. IsAdAvailableFor tells
// whether there is an offer.
std::int64_t CollectibleChestsImporter::AdCooldownFor(ChestType chestType) const {
  for (const AdRow& ad : ads_) {
    if (ad.ChestId == static_cast<int>(chestType)) return ad.Cooldown;
  }
  return 0;
}

const CollectibleChestsImporter::ChestRow& CollectibleChestsImporter::Chest(int chestId) const {
  const auto chest = chests_.find(chestId);
  if (chest == chests_.end()) throw KeyNotFoundError(fmt::format("No regular chest has the id {}", chestId));
  return chest->second;
}

const CollectibleChestsImporter::LootRow& CollectibleChestsImporter::Loot(int chestId) const {
  for (const LootRow& row : loot_) {
    if (row.ChestId == chestId) return row;
  }
  throw KeyNotFoundError(fmt::format("No granted chest has the id {}", chestId));
}

// ---- CollectiblePartsImporter ----

CollectiblePartsImporter::CollectiblePartsImporter() = default;

CollectiblePartsImporter::CollectiblePartsImporter(const TableLoader& load) {
  ReadFrom(load);
}

// The rows of different chests may be mixed and in any order, because they are first gathered by
// chest and rarity. CheckRanges can judge a chest only once all its rows are in.
void CollectiblePartsImporter::Read(const TableLoader& load) {
  for (TableRow row : load("CollectiblePartsLootTables")) {
    const int chestId = static_cast<int>(ChestTypeOf(row, "ChestID"));
    const CollectibleRarity rarity = RarityOf(row, "RarityID");
    const LootRow loot{.MinAmount = row.Int("MinAmount"), .MinRoll = row.Int("MinRoll"), .MaxRoll = row.Int("MaxRoll")};
    if (loot.MinAmount < 0) row.Fail("MinAmount must not be negative");
    // Equal ends are allowed here, unlike in ChestLootTables: ranges need not share a bound, so 50
    // to 50 holds exactly one roll.
    if (loot.MinRoll > loot.MaxRoll) row.Fail("MinRoll must not be above MaxRoll");
    OrderedMap<CollectibleRarity, LootRow>& table = tables_[chestId];
    if (table.Contains(rarity)) {
      row.Fail(fmt::format("Loot Table {} contains duplicate rarity: {}", chestId, static_cast<int>(rarity)));
    }
    table.Set(rarity, loot);
  }
  CheckRanges();
}

// Every roll between the lowest MinRoll and the highest MaxRoll of a chest must find a rarity.
void CollectiblePartsImporter::CheckRanges() const {
  const std::string file = TableFile("CollectiblePartsLootTables");
  for (const auto& [chestId, table] : tables_) {
    // The keys of a table are distinct, defined rarities, so the right number of rows means that
    // none is missing. It also makes sure that front() below has an element.
    if (table.size() != std::size(AllCollectibleRarities)) {
      throw ContentError(file, 0, fmt::format("the chest {} needs a row for each of the four rarities", chestId));
    }
    std::vector<LootRow> sorted;
    for (const auto& entry : table) sorted.push_back(entry.second);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const LootRow& a, const LootRow& b) { return a.MinRoll < b.MinRoll; });
    int covered = sorted.front().MaxRoll;
    for (std::size_t index = 1; index < sorted.size(); ++index) {
      // The next range may start at covered + 1 at the latest. After 0 to 4999 a start at 5000
      // passes, while 5010 leaves the rolls 5000 to 5009 without a rarity. An earlier start is an
      // overlap, which is allowed.
      if (sorted[index].MinRoll > covered + 1) {
        throw ContentError(file, 0,
                           fmt::format("the rolls {} to {} of the chest {} find no rarity", covered + 1,
                                       sorted[index].MinRoll - 1, chestId));
      }
      // A range can lie inside an earlier one, so the end must not move back. With 0 to 100, 10 to
      // 20 and 101 to 200, taking the latest MaxRoll would leave 20 and report a gap that is not
      // there.
      covered = std::max(covered, sorted[index].MaxRoll);
    }
  }
}

// Where ranges overlap, the first match in the map's order wins. A roll outside all ranges gives
// 0, which after CheckRanges can only be one below the lowest MinRoll or above the highest
// MaxRoll.
int CollectiblePartsImporter::PartRarity(int lootTableId, int roll) const {
  const auto table = tables_.find(lootTableId);
  if (table == tables_.end()) throw KeyNotFoundError(fmt::format("No loot table has the id {}", lootTableId));
  for (const auto& [rarity, row] : table->second) {
    if (row.MinRoll <= roll && roll <= row.MaxRoll) return static_cast<int>(rarity);
  }
  return 0;
}

const CollectiblePartsImporter::LootRow& CollectiblePartsImporter::Row(int lootTableId,
                                                                       CollectibleRarity rarity) const {
  const auto table = tables_.find(lootTableId);
  if (table == tables_.end()) throw KeyNotFoundError(fmt::format("No loot table has the id {}", lootTableId));
  return table->second.At(rarity);
}

// ---- CollectibleRewardsImporter ----

CollectibleRewardsImporter::CollectibleRewardsImporter() = default;

CollectibleRewardsImporter::CollectibleRewardsImporter(const TableLoader& load) {
  ReadFrom(load);
}

void CollectibleRewardsImporter::Read(const TableLoader& load) {
  for (TableRow row : load("VideoChestChance")) {
    // With two rows read, the next VideoNo has to be 3. The position in videoChances_ thus stands
    // for the number, which is not stored.
    if (row.Int("VideoNo") != static_cast<int>(videoChances_.size()) + 1) {
      row.Fail(fmt::format("VideoNo must be {}: the videos count from 1 without a gap", videoChances_.size() + 1));
    }
    const int chance = row.Int("ChestChance");
    if (chance < 0 || chance > 10000) row.Fail("ChestChance must be 0 to 10000");
    videoChances_.push_back(chance);
  }
  for (TableRow row : load("IdleChests")) {
    // IdleTime is cut to whole seconds before it is checked, so 0.5 counts as 0, and rows at 60.2
    // and 60.9 count as equal and fail the ascending rule.
    const IdleRowData idle{.IdleTime = static_cast<std::int64_t>(row.Double("IdleTime")),
                           .Chests = row.Int("ChestNumber"),
                           .Chance = row.Int("ChanceForAdditionalChest")};
    // Every positive time away finds the last row below it, so the rows start at 0 and ascend.
    if (idleRows_.empty() && idle.IdleTime != 0) row.Fail("the first IdleTime must be 0");
    if (!idleRows_.empty() && idle.IdleTime <= idleRows_.back().IdleTime) row.Fail("IdleTime must ascend");
    if (idle.Chests < 0) row.Fail("ChestNumber must not be negative");
    if (idle.Chance < 0 || idle.Chance > 10000) row.Fail("ChanceForAdditionalChest must be 0 to 10000");
    idleRows_.push_back(idle);
  }
}

std::vector<int> CollectibleRewardsImporter::GetVideosWatchedPerDay() const {
  std::vector<int> numbers;
  for (std::size_t index = 0; index < videoChances_.size(); ++index) numbers.push_back(static_cast<int>(index) + 1);
  return numbers;
}

// Videos past the end of the table use its last row: with three rows, video 7 gets the chance of
// video 3. A number below 1 throws, and so does every number when the table is empty, because
// count is then 0.
int CollectibleRewardsImporter::VideoRewardChance(int videoNumber) const {
  const int count = static_cast<int>(videoChances_.size());
  const int number = std::min(videoNumber, count);
  if (number < 1) throw KeyNotFoundError(fmt::format("No video chance for the video {}", videoNumber));
  return videoChances_[static_cast<std::size_t>(number - 1)];
}

// The last row strictly below the time away; a time of 0 finds none and counts as the first row, which gives 0 there.
const CollectibleRewardsImporter::IdleRowData& CollectibleRewardsImporter::IdleRow(std::int64_t idleSeconds) const {
  // Negative times count as 0, and longer absences as exactly seven days. As the match below is
  // strict, a row with an IdleTime of 604800 or more is never reached.
  const std::int64_t clamped = idleSeconds < 1 ? 0 : std::min(idleSeconds, SevenDaysSeconds);
  // Static, because the method returns a reference that has to outlive the call. Its fields keep
  // their defaults of 0, so no time away gives no chests and no chance.
  static const IdleRowData nothing;
  const IdleRowData* found = &nothing;
  for (const IdleRowData& row : idleRows_) {
    // No break is needed, because the rows ascend and the last match stays. With rows at 0, 3600
    // and 7200, a time of 3600 finds the row at 0 and 3601 the row at 3600.
    if (row.IdleTime < clamped) found = &row;
  }
  return *found;
}

// ---- CollectibleTargetChestsImporter ----

CollectibleTargetChestsImporter::CollectibleTargetChestsImporter() = default;

CollectibleTargetChestsImporter::CollectibleTargetChestsImporter(const TableLoader& load) {
  ReadFrom(load);
}

void CollectibleTargetChestsImporter::Read(const TableLoader& load) {
  ReadChests(load("TargetChestParts"));
  ReadSchedule(load("TargetChestSchedule"));
}

void CollectibleTargetChestsImporter::ReadChests(const Table& table) {
  for (TableRow row : table) {
    const ChestType type = ChestTypeOf(row, "TargetChestId");
    if (!IsTargetChestNumber(static_cast<int>(type))) row.Fail("TargetChestId must name a target chest (1010 to 1120)");
    ChestRow chest{.Rarity = RarityOf(row, "ChestRarity"),
                   .Area = AreaOf(row, "Area"),
                   .Parts = ZeroRarityCounts(),
                   .UniqueParts = ZeroRarityCounts(),
                   .Cost = row.Int("SuperCashCost")};
    for (const CollectibleRarity rarity : AllCollectibleRarities) {
      // The column names are built from the enum's names: a rarity named X is read from "XParts"
      // and "UniqueXParts". Renaming a value in the enum therefore changes which columns the table
      // must have.
      const std::string name = EnumName(rarity);
      const int parts = row.Int(name + "Parts");
      const int unique = row.Int("Unique" + name + "Parts");
      if (parts < 0 || unique < 0) row.Fail("the parts and card counts must not be negative");
      if (parts > 0 && unique < 1) row.Fail(fmt::format("the {} parts need at least one card", name));
      chest.Parts[rarity] = parts;
      chest.UniqueParts[rarity] = unique;
    }
    if (chest.Cost < 0) row.Fail("SuperCashCost must not be negative");
    if (chests_.Contains(type)) row.Fail(fmt::format("the TargetChestId {} stands twice", static_cast<int>(type)));
    // GetChestType searches by rarity and area, so each pair may belong to one chest only.
    for (const auto& [otherType, other] : chests_) {
      if (other.Rarity == chest.Rarity && other.Area == chest.Area) {
        row.Fail(fmt::format("the chest {} has the same rarity and area", static_cast<int>(otherType)));
      }
    }
    chests_.Set(type, chest);
  }
  // No pair of rarity and area occurs twice, so as many chests as there are pairs means that every
  // pair has its chest, and GetChestType finds one for any defined pair.
  if (chests_.size() != std::size(AllCollectibleRarities) * std::size(AllCollectibleTypes)) {
    throw ContentError(TableFile("TargetChestParts"), 0, "each rarity and area needs its target chest");
  }
}

void CollectibleTargetChestsImporter::ReadSchedule(const Table& table) {
  for (TableRow row : table) {
    const int day = row.Int("Day");
    if (day < 0 || day > 6) row.Fail("Day must be 0 (Sunday) to 6");
    const CollectibleRarity rarity = RarityOf(row, "Rarity");
    const int weight = row.Int("Weight");
    if (weight < 0) row.Fail("Weight must not be negative");
    OrderedMap<CollectibleRarity, int>& weights = schedule_[day];
    if (weights.Contains(rarity)) row.Fail("the day names the rarity twice");
    weights.Set(rarity, weight);
  }
  // Goes through the weekdays and not the rows, so a day without any row is caught too, as its
  // total stays 0. A single weight of 0 is fine if another rarity of that day has more: 0 and 5
  // make 5 and pass.
  for (int day = 0; day <= 6; ++day) {
    int total = 0;
    if (const auto weights = schedule_.find(day); weights != schedule_.end()) {
      for (const auto& entry : weights->second) total += entry.second;
    }
    if (total < 1) {
      throw ContentError(TableFile("TargetChestSchedule"), 0,
                         fmt::format("the weekday {} has no weight above 0, so it draws no target chest", day));
    }
  }
}

// Hands out a copy, so a caller can change the weights for its own draw without touching the
// schedule.
OrderedMap<CollectibleRarity, int> CollectibleTargetChestsImporter::GetTargetChestWeights(int dayOfWeek) const {
  const auto weights = schedule_.find(dayOfWeek);
  if (weights == schedule_.end()) throw KeyNotFoundError(fmt::format("No target chest weights on day {}", dayOfWeek));
  return weights->second;
}

int CollectibleTargetChestsImporter::GetTargetChestWeight(int dayOfWeek, CollectibleRarity rarity) const {
  return GetTargetChestWeights(dayOfWeek).At(rarity);
}

ChestType CollectibleTargetChestsImporter::GetChestType(CollectibleRarity rarity, CollectibleType area) const {
  for (const auto& [type, chest] : chests_) {
    if (chest.Rarity == rarity && chest.Area == area) return type;
  }
  throw InvalidOperationError(
      fmt::format("No target chest of rarity {} and area {}", EnumName(rarity), EnumName(area)));
}

int CollectibleTargetChestsImporter::GetCollectibles(ChestType type, CollectibleRarity rarity) const {
  // Tested before the chest is looked up, so an undefined rarity gives this error even when the
  // chest is unknown as well.
  if (!IsDefined(rarity)) throw ArgumentOutOfRangeError("rarity");
  return Chest(type).Parts.At(rarity);
}

int CollectibleTargetChestsImporter::GetUniqueCollectibles(ChestType type, CollectibleRarity rarity) const {
  if (!IsDefined(rarity)) throw ArgumentOutOfRangeError("rarity");
  return Chest(type).UniqueParts.At(rarity);
}

const CollectibleTargetChestsImporter::ChestRow& CollectibleTargetChestsImporter::Chest(ChestType type) const {
  if (const ChestRow* chest = chests_.Find(type)) return *chest;
  throw KeyNotFoundError(fmt::format("No target chest has the id {}", static_cast<int>(type)));
}

// ---- ChestDataProxy ----

ChestDataProxy::ChestDataProxy(const CollectibleChestsImporter& regular, const CollectibleTargetChestsImporter& target)
    : regular_(regular), target_(target) {}

// Makes a chest that neither table holds an InvalidOperationError here, before an importer can
// answer with its own KeyNotFoundError or with a default value.
void ChestDataProxy::Require(ChestType chestType) const {
  if (!ContainsInfoAbout(chestType)) {
    throw InvalidOperationError(fmt::format("No chest table holds the chest {}", static_cast<int>(chestType)));
  }
}

double ChestDataProxy::GetSuperCashCost(ChestType chestType) const {
  Require(chestType);
  return regular_.ContainsInfoAbout(chestType) ? regular_.GetSuperCashCost(chestType)
                                               : target_.GetSuperCashCost(chestType);
}

bool ChestDataProxy::ContainsInfoAbout(ChestType chestType) const {
  return regular_.ContainsInfoAbout(chestType) || target_.ContainsInfoAbout(chestType);
}

// Only the regular importer has ad rows, so a target chest gives false. A chest in neither table
// throws, so false always speaks of a known chest.
bool ChestDataProxy::IsAdAvailableFor(ChestType chestType) const {
  Require(chestType);
  return regular_.ContainsInfoAbout(chestType) && regular_.IsAdAvailableFor(chestType);
}

std::int64_t ChestDataProxy::AdCooldownFor(ChestType chestType) const {
  Require(chestType);
  return regular_.ContainsInfoAbout(chestType) ? regular_.AdCooldownFor(chestType) : 0;
}

// ---- Across the tables ----

void CheckCollectionTables(const ICollectibleData& cards, const ICollectibleChestsData& chests,
                           const CollectiblePartsImporter& parts) {
  // The card and the Starter Chest come from different importers, so this can be tested only after
  // both have been read.
  if (!cards.IsKnown(chests.TutorialPartId())) {
    throw ContentError(TableFile("TutorialChests"), 0,
                       fmt::format("the PartId {} names no card of Collectibles", chests.TutorialPartId()));
  }
  // Asks only whether the chest has a table at all. That each table has every rarity was settled
  // by CheckRanges, and that every granted chest is a regular one by ReadLoot.
  for (const int chestId : chests.GetCollectiblePartsChestIDs()) {
    if (!parts.HasLootTable(chestId)) {
      throw ContentError(TableFile("CollectiblePartsLootTables"), 0,
                         fmt::format("the chest {} has no loot rows", chestId));
    }
  }
}

}  // namespace lw
