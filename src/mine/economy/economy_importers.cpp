/*
 * Reads the economy's tables into memory while the importers are constructed, and answers queries
 * from there. Duplicate keys are reported through row.Fail during loading, so that a later lookup
 * has one row to find. Prices of managers are stored as listed, and meet the mine's difficulty
 * only when they are asked for.
 */
#include "mine/economy/economy_importers.h"

#include <algorithm>

#include "localization/script_localization.h"
#include "mine/economy/area_data.h"
#include "mine/economy/table_lookup.h"

namespace lw {

MineIdentifierImporter::MineIdentifierImporter() {
  for (const TableRow row : Table::Load("MineIdentifier")) {
    const int id = row.Int("MineId");
    // The check comes before the push_back, since afterwards the row would find itself.
    if (Find(id)) row.Fail("duplicate MineId");
    mines_.push_back({id, NamedCell<MineType>(row, "MineType"), NamedCell<MineResource>(row, "MineResource"),
                      NamedCell<ContinentType>(row, "Continent"), NamedCell<CashType>(row, "CashType"),
                      NamedCell<CashType>(row, "UnlockCashType"), row.Int("District"), row.Text("NameTerm")});
  }
  // A type without a row stops the loading here instead of failing later in the game.
  for (const MineType type : EnumValues<MineType>()) {
    if (std::ranges::count(mines_, type, &MineIdentity::Type) == 0)
      throw ContentError("tables/MineIdentifier.csv", 0, "there is no mine of the type " + EnumName(type));
  }
}

std::string MineIdentifierImporter::GetMineName(int mineId) const {
  return ScriptLocalization::Get(Get(mineId).NameTerm);
}

std::string MineIdentifierImporter::GetLocalizedResourceName(MineResource resource) const {
  // Several mines may dig the same resource; the first in table order lends it its name.
  const auto mine = std::ranges::find(mines_, resource, &MineIdentity::Resource);
  if (mine == mines_.end()) throw KeyNotFoundError("No mine digs " + EnumName(resource));
  return GetMineName(mine->Id);
}

std::string MineIdentifierImporter::GetLocalizedContinentName(ContinentType continent) const {
  switch (continent) {
    case ContinentType::Event: return EventScriptLocalization::EventContinent();
    case ContinentType::Super: return ScriptLocalization::Get("Mainland");
    case ContinentType::Impossible: return ScriptLocalization::Get("ImpossibleIsland Continent");
    // The term is built from the enumerator, so that Ice asks for "Ice Continent". A new continent
    // needs such a term or a case of its own.
    default: return ScriptLocalization::Get(EnumName(continent) + " Continent");
  }
}

std::string MineIdentifierImporter::GetMineTypeLocalizedString(MineType type) const {
  switch (type) {
    case MineType::Normal: return ScriptLocalization::Get("Mine");
    case MineType::Event: return ScriptLocalization::Get("Event Mine");
    case MineType::Mainland: return ScriptLocalization::Get("Mainland");
    case MineType::Impossible: return ScriptLocalization::Get("ImpossibleIslandMine");
  }
  throw ArgumentOutOfRangeError("mineType");
}

MineLevelImporter::MineLevelImporter() {
  for (const TableRow row : Table::Load("MineFactors")) {
    const Row values{row.Double("Factor"), row.Double("Cost"), row.Double("SuperCash")};
    // emplace keeps an existing entry and returns false, which is how a second row for the same
    // mine and count is noticed.
    if (!mines_[row.Int("MineId")].emplace(row.Int("PrestigeCount"), values).second)
      row.Fail("duplicate PrestigeCount");
  }
}

int MineLevelImporter::MaxPrestigeCount(int mineId) const {
  // The map is sorted by count, so its last entry is the highest one. It has at least one entry,
  // since the constructor creates a mine's map together with its first row.
  return RowAt(mines_, mineId, "factors for the mine").rbegin()->first;
}

const MineLevelImporter::Row& MineLevelImporter::At(int mineId, int prestigeCount) const {
  // The mine is looked up first and then the count, so the error tells which of the two is
  // missing.
  return RowAt(RowAt(mines_, mineId, "factors for the mine"), prestigeCount, "factors for the prestige count");
}

ManagerCostImporter::ManagerCostImporter(IMineDataProvider& mineData) : mineData_(mineData) {
  for (const TableRow row : Table::Load("ManagerCost")) {
    std::map<int, double>& costs = costs_[NamedCell<ManagerArea>(row, "Area")];
    if (!costs.emplace(row.Int("BuyOrder"), row.Double("Cost")).second) row.Fail("duplicate BuyOrder");
  }
}

int ManagerCostImporter::MaxManagerCount(ManagerArea area) const {
  // The parameter's name contains the area's, as in "MaxGroundManagerCount" for Ground.
  return AbstractImporter::MiscParam("Max" + EnumName(area) + "ManagerCount");
}

double ManagerCostImporter::HireCost(int mineId, ManagerArea area, int buyOrder) const {
  // An order outside the range gets the nearest listed price: with a maximum of 5, 0 is priced as
  // 1 and 8 as 5. std::clamp needs a maximum of at least 1.
  const int listed = std::clamp(buyOrder, 1, MaxManagerCount(area));
  // A listed price of 100 at a difficulty of 2.5 comes to 250.
  return RowAt(costs_.at(area), listed, "price for the hire") * mineData_[mineId].Difficulty.Difficulty();
}

}  // namespace lw
