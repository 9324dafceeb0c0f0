/*
 * Loads the offers and their package lines from two tables at construction and answers lookups
 * from memory afterwards. The products are read first, because a package line must name one of
 * them. Lookups by id take either sign.
 */
#include "shop/iap_importer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/tables/table.h"
#include "items/items_interfaces.h"

namespace lw {

IapImporter::IapImporter() {
  for (TableRow row : Table::Load("Iap")) {
    const int id = row.Int("Id");
    if (id <= 0) row.Fail("an Id must be positive");
    if (ContainsIapProduct(id)) row.Fail("the Id is taken");
    const auto type = row.Enum<lw::IapType>("IapType");
    if (!IsDefined(type)) row.Fail("IapType is not a kind of offer");
    const int factor = row.Int("ValueFactor");
    if (factor < 1) row.Fail("ValueFactor must be at least 1");
    // The table's id is stored negated: Id 7 becomes -7. The lookups compare IapId() with the
    // absolute value of their argument, so 7 and -7 both find it.
    products_.push_back({.Id = -id, .StoreId = row.Text("StoreId"), .IapType = type, .ValueFactor = factor});
  }
  // Needed only while loading, to catch a repeated line id; lines_ does not keep these ids.
  std::vector<int> lineIds;
  for (TableRow row : Table::Load("IapToItems")) {
    const int lineId = row.Int("IapToItemId");
    if (std::ranges::find(lineIds, lineId) != lineIds.end()) row.Fail("the IapToItemId is taken");
    lineIds.push_back(lineId);
    const int iapId = row.Int("IapId");
    if (!ContainsIapProduct(iapId)) row.Fail("IapId is not a product of Iap.csv");
    lines_.push_back({iapId, {.ItemId = row.Int("ItemId"), .Amount = row.Int("Amount"), .Type = row.Int("Type")}});
  }
}

bool IapImporter::ContainsIapProduct(int iapId) const {
  return std::ranges::any_of(products_,
                             [iapId](const lw::IapProduct& product) { return product.IapId() == std::abs(iapId); });
}

std::vector<int> IapImporter::GetIapsOfType(lw::IapType type) const {
  std::vector<int> ids;
  for (const lw::IapProduct& product : products_) {
    if (product.IapType == type) ids.push_back(product.IapId());
  }
  return ids;
}

// Lines come in table order, and an id without lines gives an empty list rather than an error.
std::vector<IapPackageLine> IapImporter::GetAllPackages(int iapId) const {
  std::vector<IapPackageLine> packages;
  for (const Line& line : lines_) {
    // Lines of an unknown item kind belong to no package.
    if (line.IapId == std::abs(iapId) && IsDefined(static_cast<ConsumableType>(line.Package.Type))) {
      packages.push_back(line.Package);
    }
  }
  return packages;
}

}  // namespace lw
