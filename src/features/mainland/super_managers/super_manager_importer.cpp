/*
 * Reads the super managers' tables into memory and answers lookups on them. Read fills the maps
 * and lists, either from Setup or through the loader given to the constructor, and the const
 * getters then only search them. A single row that is missing throws instead of yielding a
 * default, while list queries return an empty list. Values that differ by rarity are stored in
 * columns, and RarityColumn gives the index for both reading and lookup order.
 */
#include "features/mainland/super_managers/super_manager_importer.h"

#include <fmt/core.h>
#include <algorithm>

#include "engine/core/errors.h"
#include "engine/tables/rows_by_id.h"
#include "engine/tables/table.h"

namespace lw {

namespace {

// The order has to match RarityColumn, since the position of a name here decides the column its
// values are stored in. The names are also parts of table headings.
constexpr std::string_view kRarityNames[] = {"Common", "Rare", "Epic", "Legendary"};

}  // namespace

int RarityColumn(SuperManagerRarity rarity) {
  // Rarities count from 1 and columns from 0, so rarity 1 reads column 0 and rarity 4 column 3.
  // Rarity 0 would give -1 and is refused.
  const int column = static_cast<int>(rarity) - 1;
  if (column < 0 || column > 3) {
    throw ArgumentOutOfRangeError("Error! No data for SuperManagerRarity: " + EnumName(rarity));
  }
  return column;
}

SuperManagerImporter::SuperManagerImporter() = default;

SuperManagerImporter::SuperManagerImporter(TableLoader load) {
  Read(load);
}

void SuperManagerImporter::Setup() {
  // A non-empty ids_ is the sign that the tables have been read. The constructor with a loader
  // fills it too, so Setup then leaves its data alone.
  if (!ids_.empty()) return;
  Read([](std::string_view name) { return Table::Load(name); });
}

void SuperManagerImporter::Read(const TableLoader& load) {
  ReadManagers(load("SuperManagers"));
  ReadActiveStrengths(load("SuperManagersActivesToLevels"));
  ReadPromotions(load("SuperManagersLevelsToPromotions"));
  ReadPassiveStrengths(load("SuperManagerPassiveToPromotion"));
  ReadCosts(load);
  ReadRolls(load("HireRoll"), load("SeededRolls"));
}

void SuperManagerImporter::ReadManagers(const Table& table) {
  for (TableRow row : table) {
    const int id = row.Int("SuperManagerId");
    AddUniqueRow(managers_, "SuperManagers", id,
                 Manager{.NameKey = row.Text("NameKey"),
                         .Gender = row.Enum<lw::Gender>("Gender"),
                         .Area = row.Enum<ManagerArea>("AreaId"),
                         .Duration = row.Double("Duration"),
                         .Cooldown = row.Double("Cooldown"),
                         .CanBeBoughtWithGems = row.Bool("CanBeBoughtWithGems"),
                         .IsRentable = row.Bool("IsRentable"),
                         .Rarity = row.Enum<SuperManagerRarity>("SuperManagerRarity"),
                         .MaxLevel = row.Int("MaxLevel"),
                         .MaxPromotions = row.Int("MaxPromotions")});
    // Keeps the ids in table order, which is the order GetSuperManagersPurchasableWithGems
    // returns.
    ids_.push_back(id);
  }
}

void SuperManagerImporter::ReadActiveStrengths(const Table& table) {
  // Serves only to check the row ids and is dropped afterwards; lookups go by manager and level.
  std::map<int, bool> activeRows;
  for (TableRow row : table) {
    AddUniqueRow(activeRows, "SuperManagersActivesToLevels", row.Int("ActiveToLevelsId"), true);
    const std::pair key{row.Int("SuperManagerId"), row.Int("Level")};
    // emplace leaves an existing entry as it is and reports false, so a repeated pair of manager
    // and level stops the import instead of being lost unnoticed.
    if (!activeStrengths_.emplace(key, row.Double("ActiveStrength")).second) {
      throw ContentError("tables/SuperManagersActivesToLevels.csv", 0,
                         fmt::format("the level {} of {} stands twice", key.second, key.first));
    }
  }
}

void SuperManagerImporter::ReadPromotions(const Table& table) {
  std::map<int, bool> promotionRows;
  for (TableRow row : table) {
    AddUniqueRow(promotionRows, "SuperManagersLevelsToPromotions", row.Int("SuperManagerIdToPassiveId"), true);
    // Only the row id is checked here. Two rows with the same promotion number for one manager are
    // noticed when SinglePromotion looks for that number.
    promotions_.push_back(Promotion{.SuperManagerId = row.Int("SuperManagerId"),
                                    .Level = row.Int("Level"),
                                    .Number = row.Int("Promotion"),
                                    .Cost = row.Double("PromotionCost"),
                                    .UnlocksPassive = row.Bool("UnlocksPassive"),
                                    .Passive = row.Enum<SuperManagerPassiveType>("PassiveId")});
  }
}

// A passive's strength and hidden idle multiplier at a promotion, a column for each rarity.
void SuperManagerImporter::ReadPassiveStrengths(const Table& table) {
  std::map<int, bool> strengthRows;
  for (TableRow row : table) {
    AddUniqueRow(strengthRows, "SuperManagerPassiveToPromotion", row.Int("PassiveStrenghToPromotionsId"), true);
    PassiveStrength strength{.Passive = row.Enum<SuperManagerPassiveType>("PassiveId"),
                             .Promotion = row.Int("Promotion")};
    // The headings have to match the table letter for letter, uneven spelling included, and stand
    // in the order of RarityColumn.
    constexpr std::string_view strengthColumns[] = {"CommonPassiveStrenght", "RarePassiveStrenght",
                                                    "EpicPassiveStrenght", "LegendaryPassiveStrength"};
    for (int column = 0; column < 4; ++column) {
      strength.Strength[column] = row.Double(strengthColumns[column]);
      // The heading is put together from the rarity's name: column 2 reads HiddenIdlMultEpic.
      strength.HiddenIdleMultiplier[column] = row.Double(fmt::format("HiddenIdlMult{}", kRarityNames[column]));
    }
    passiveStrengths_.push_back(strength);
  }
}

// What a hire costs by the count already hired, a level by rarity, and a reroll by the rerolls so far.
void SuperManagerImporter::ReadCosts(const TableLoader& load) {
  for (TableRow row : load("SuperManagerUnlockCosts")) {
    AddUniqueRow(unlockCosts_, "SuperManagerUnlockCosts", row.Int("SuperManagerCount"), row.Double("UnlockCost"));
  }
  for (TableRow row : load("SuperManagerUpgradeCosts")) {
    std::vector<double> costs;
    // Costs are pushed in the order of kRarityNames, so that a lookup can index them with
    // RarityColumn.
    for (std::string_view rarity : kRarityNames) costs.push_back(row.Double(fmt::format("{}UpgradeCost", rarity)));
    AddUniqueRow(upgradeCosts_, "SuperManagerUpgradeCosts", row.Int("SuperManagerLevel"), std::move(costs));
  }
  for (TableRow row : load("SuperManagerRerollCosts")) {
    // Read as a double and cut to a whole number; a fraction in the table would be dropped.
    AddUniqueRow(rerollCosts_, "SuperManagerRerollCosts", row.Int("RerollCount"),
                 static_cast<std::int64_t>(row.Double("SuperCashPrice")));
  }
}

// The weight of each rarity in a hire, and the hires whose outcome is fixed.
void SuperManagerImporter::ReadRolls(const Table& hireRolls, const Table& seededRolls) {
  for (TableRow row : hireRolls) {
    const auto rarity = row.Enum<SuperManagerRarity>("RarityId");
    // Both ends of the range count, hence the 1: rolls 61 to 90 give a weight of 30.
    if (!rollWeights_.emplace(rarity, row.Int("MaxRoll") - row.Int("MinRoll") + 1).second) {
      throw ContentError("tables/HireRoll.csv", 0, "a rarity stands twice");
    }
    rarities_.push_back(rarity);
  }
  for (TableRow row : seededRolls) {
    AddUniqueRow(
        seededRolls_, "SeededRolls", row.Int("RollNumber"),
        SeededRoll{
            .Seeded = row.Bool("Seeded"), .SuperManagerId = row.Int("SuperManagerId"), .Rarity = row.Int("Rarity")});
  }
}

const SuperManagerImporter::Manager& SuperManagerImporter::Row(int id) const {
  const auto found = managers_.find(id);
  if (found == managers_.end()) throw KeyNotFoundError(fmt::format("No super manager {}", id));
  return found->second;
}

std::vector<int> SuperManagerImporter::GetSuperManagersPurchasableWithGems() const {
  std::vector<int> ids;
  for (int id : ids_) {
    if (Row(id).CanBeBoughtWithGems) ids.push_back(id);
  }
  return ids;
}

double SuperManagerImporter::GetActiveStrength(int id, int level) const {
  const auto found = activeStrengths_.find({id, level});
  if (found == activeStrengths_.end()) {
    throw KeyNotFoundError(fmt::format("No active strength of super manager {} at level {}", id, level));
  }
  return found->second;
}

// An id without promotions gives an empty list, not an error. The pointers lead into promotions_,
// so they must not be kept across another read of the tables.
std::vector<const SuperManagerImporter::Promotion*> SuperManagerImporter::PromotionsOf(int id) const {
  std::vector<const Promotion*> rows;
  for (const Promotion& promotion : promotions_) {
    if (promotion.SuperManagerId == id) rows.push_back(&promotion);
  }
  return rows;
}

const SuperManagerImporter::Promotion& SuperManagerImporter::SinglePromotion(
    int id, std::string_view what, const Callback<bool(const Promotion&)>& matches) const {
  const Promotion* single = nullptr;
  // Goes through all rows even after a match, so that a second match is reported rather than
  // hidden by the first. The text in what is used only for the error messages.
  for (const Promotion* promotion : PromotionsOf(id)) {
    if (!matches(*promotion)) continue;
    if (single) throw InvalidOperationError(fmt::format("Super manager {} has several promotions {}", id, what));
    single = promotion;
  }
  if (!single) throw KeyNotFoundError(fmt::format("Super manager {} has no promotion {}", id, what));
  return *single;
}

std::vector<SuperManagerPassiveType> SuperManagerImporter::GetPassives(int id) const {
  std::vector<SuperManagerPassiveType> passives;
  for (const Promotion* promotion : PromotionsOf(id)) {
    // A passive of 0 marks a promotion that has none.
    if (static_cast<int>(promotion->Passive) != 0) passives.push_back(promotion->Passive);
  }
  return passives;
}

int SuperManagerImporter::GetPassiveUnlockLevel(int id, SuperManagerPassiveType passive) const {
  // Matches by passive alone, whether or not the row unlocks it, so a passive that stands in two
  // promotions of one manager throws here.
  return SinglePromotion(id, "of that passive", [passive](const Promotion& row) { return row.Passive == passive; })
      .Level;
}

std::vector<int> SuperManagerImporter::GetPassiveUnlockPromotions(int id) const {
  std::vector<int> numbers;
  for (const Promotion* promotion : PromotionsOf(id)) {
    if (promotion->UnlocksPassive) numbers.push_back(promotion->Number);
  }
  return numbers;
}

int SuperManagerImporter::GetPassiveLevel(int id, int level, SuperManagerPassiveType passive) const {
  const int unlockLevel = GetPassiveUnlockLevel(id, passive);
  // The unlock level itself counts as 1: for a passive unlocked at level 10, level 9 gives 0,
  // level 10 gives 1 and level 14 gives 5.
  return level < unlockLevel ? 0 : level - unlockLevel + 1;
}

int SuperManagerImporter::GetPromotionLevelOfPassiveUnlock(int id, SuperManagerPassiveType passive) const {
  // Returns the promotion's number, not the manager's level. Other rows may name the same passive,
  // as long as exactly one of them unlocks it.
  return SinglePromotion(id, "that unlocks that passive",
                         [passive](const Promotion& row) { return row.UnlocksPassive && row.Passive == passive; })
      .Number;
}

const SuperManagerImporter::PassiveStrength& SuperManagerImporter::StrengthRow(SuperManagerPassiveType passive,
                                                                               int promotion) const {
  const PassiveStrength* single = nullptr;
  for (const PassiveStrength& row : passiveStrengths_) {
    if (row.Passive != passive || row.Promotion != promotion) continue;
    // The import lets a repeated pair of passive and promotion through, so it is caught here, at
    // the lookup.
    if (single) {
      throw InvalidOperationError(
          fmt::format("Several strengths of passive {} at promotion {}", EnumName(passive), promotion));
    }
    single = &row;
  }
  if (!single) {
    throw KeyNotFoundError(fmt::format("No strength of passive {} at promotion {}", EnumName(passive), promotion));
  }
  return *single;
}

double SuperManagerImporter::GetPassiveStrength(SuperManagerPassiveType passive, SuperManagerRarity rarity,
                                                int promotion) const {
  const int column = RarityColumn(rarity);
  return StrengthRow(passive, promotion).Strength[column];
}

// Lets a caller ask first, since GetPassiveStrength throws if the row is missing.
bool SuperManagerImporter::HasPassiveStrength(SuperManagerPassiveType passive, int promotion) const {
  return std::ranges::any_of(passiveStrengths_, [&](const PassiveStrength& row) {
    return row.Passive == passive && row.Promotion == promotion;
  });
}

std::vector<int> SuperManagerImporter::GetPromotionLevels(int id) const {
  std::vector<int> levels;
  for (const Promotion* promotion : PromotionsOf(id)) levels.push_back(promotion->Level);
  return levels;
}

int SuperManagerImporter::GetLevelMilestoneForPromotion(int id, int promotion) const {
  return SinglePromotion(id, fmt::format("number {}", promotion),
                         [promotion](const Promotion& row) { return row.Number == promotion; })
      .Level;
}

int SuperManagerImporter::GetPromotionForLevel(int id, int level) const {
  const Promotion* reached = nullptr;
  for (const Promotion* promotion : PromotionsOf(id)) {
    // Picks the highest promotion level not above the given one, whatever the order of the rows.
    // With promotion 1 at level 10 and promotion 2 at level 20, level 15 gives 1 and level 5 gives
    // 0.
    if (promotion->Level <= level && (!reached || promotion->Level > reached->Level)) reached = promotion;
  }
  return reached ? reached->Number : 0;
}

double SuperManagerImporter::GetPromotionCost(int id, int promotion) const {
  return SinglePromotion(id, fmt::format("number {}", promotion),
                         [promotion](const Promotion& row) { return row.Number == promotion; })
      .Cost;
}

double SuperManagerImporter::GetUnlockCost(int n) const {
  // Only an exact count is found. Past the end of the table this throws; the last price does not
  // carry on. Upgrade and reroll prices follow the same rule.
  const auto found = unlockCosts_.find(n);
  if (found == unlockCosts_.end()) throw KeyNotFoundError(fmt::format("No price of the gem hire {}", n));
  return found->second;
}

double SuperManagerImporter::GetSuperManagerUpgradeCostForRarity(int level, SuperManagerRarity rarity) const {
  const int column = RarityColumn(rarity);
  const auto found = upgradeCosts_.find(level);
  if (found == upgradeCosts_.end()) throw KeyNotFoundError(fmt::format("No upgrade price at level {}", level));
  return found->second.at(column);
}

std::int64_t SuperManagerImporter::GetRerollSuperCashCost(int n) const {
  const auto found = rerollCosts_.find(n);
  if (found == rerollCosts_.end()) throw KeyNotFoundError(fmt::format("No price of the reroll {}", n));
  return found->second;
}

int SuperManagerImporter::GetRollWeightOfRarity(SuperManagerRarity rarity) const {
  const auto found = rollWeights_.find(rarity);
  if (found == rollWeights_.end()) throw KeyNotFoundError("No roll weight of " + EnumName(rarity));
  return found->second;
}

const SuperManagerImporter::SeededRoll& SuperManagerImporter::Roll(int n) const {
  // A number that isn't in the table throws, so even IsSeededRoll can be asked only about rolls
  // that are listed; an absent row doesn't count as unseeded.
  const auto found = seededRolls_.find(n);
  if (found == seededRolls_.end()) throw KeyNotFoundError(fmt::format("No seeded roll {}", n));
  return found->second;
}

bool SuperManagerImporter::IsSeededRoll(int n) const {
  return Roll(n).Seeded;
}

int SuperManagerImporter::SeededSuperManagerIdOfRoll(int n) const {
  return Roll(n).SuperManagerId;
}

SuperManagerRarity SuperManagerImporter::SeededSuperManagerRarityOfRoll(int n) const {
  // The stored number is cast without a check of its range; RarityColumn would refuse one outside
  // 1 to 4.
  return static_cast<SuperManagerRarity>(Roll(n).Rarity);
}

double SuperManagerImporter::HiddenPassiveStrength(SuperManagerPassiveType passive, SuperManagerRarity rarity,
                                                   int promotion) const {
  // Answered before the table is searched, so no row is needed for a promotion below 1.
  if (promotion < 1) return 0;
  const int column = RarityColumn(rarity);
  return StrengthRow(passive, promotion).HiddenIdleMultiplier[column];
}

double SuperManagerImporter::GetHiddenPassiveEffectBonus(int id, int promotion) const {
  const SuperManagerRarity rarity = GetRarity(id);
  double sum = 0;
  for (SuperManagerPassiveType passive : GetPassives(id)) {
    // A passive not yet unlocked at this promotion adds nothing. Each passive of the manager needs
    // exactly one unlocking row, or this lookup throws.
    if (GetPromotionLevelOfPassiveUnlock(id, passive) > promotion) continue;
    // The amounts above 1 are added, not multiplied together: multipliers of 1.2 and 1.5 give 0.2
    // + 0.5, so the result is 1.7 and not 1.8.
    sum += HiddenPassiveStrength(passive, rarity, promotion) - 1;
  }
  // With no unlocked passive the sum is 0 and the bonus 1, which changes nothing when multiplied.
  // The lower limit also covers a negative sum, such as the -1 from a strength of 0.
  return std::max(1.0, sum + 1);
}

}  // namespace lw
