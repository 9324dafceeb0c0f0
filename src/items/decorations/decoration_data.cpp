/*
 * Fills and queries the two sources of decoration data: the table rows with item, unlock rule,
 * offer and event resource, and the JSON config with looks, texts and unlock mines. An unknown
 * unlock rule is reported while the table is read, whereas a gap in the config shows only when a
 * lookup needs the entry. Then GetDecorationData returns null, while the lookups for unlock mines
 * and descriptions throw ContentError.
 */
#include "items/decorations/decoration_data.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "utility/text/format.h"

namespace lw {
namespace {

constexpr const char* DecorationsTable = "tables/Decorations.csv";
constexpr const char* DecorationsFile = "config/decorations.json";

}  // namespace

DecorationImporter::DecorationImporter() : DecorationImporter(Table::Load("Decorations")) {}

DecorationImporter::DecorationImporter(const Table& table) {
  for (const TableRow row : table) {
    const int id = row.Int("id");
    const int unlock = row.Int("UnlockId");
    // Tested before the row is stored, so that UnlockType can return the value without a test of
    // its own.
    if (!IsDefined(static_cast<CosmeticUnlockType>(unlock))) row.Fail(Format("unknown UnlockId {0}", unlock));
    rows_.Add(row, id,
              DecorationRow{.ItemId = row.Int("ItemId"),
                            .Unlock = static_cast<CosmeticUnlockType>(unlock),
                            .OfferId = row.Int("OfferBundleId"),
                            .EventResource = row.Int("EventMineResource")});
  }
}

int DecorationImporter::GetDecorationIdFromItem(int itemId) const {
  const auto matches = [itemId](const DecorationRow& row) { return row.ItemId == itemId; };
  if (const std::optional<int> id = rows_.FindId(matches)) return *id;
  throw ContentError(DecorationsTable, 0, Format("No decoration for item {0}", itemId));
}

std::optional<int> DecorationImporter::GetEventResource(int id) const {
  const int resource = Row(id).EventResource;
  // Only -1 means that there is no resource: -1 gives an empty optional, while 0 is passed on as
  // 0.
  return resource == -1 ? std::nullopt : std::optional<int>(resource);
}

const IDecorationConfigEntry* DecorationsConfig::GetDecorationData(int id) const {
  const auto entry = std::ranges::find(Decorations, id, &DecorationConfigEntry::Id);
  return entry == Decorations.end() ? nullptr : &*entry;
}

int DecorationsConfig::GetUnlockMineId(int id) const {
  const auto count = std::ranges::count(MineUnlockConditions, id, &DecorationMineUnlockCondition::FlagId);
  // Exactly one entry is required. Both 0 and 2 entries throw, and the message carries the count;
  // IsProgressionDecoration is already true from one entry on.
  if (count != 1) throw ContentError(DecorationsFile, 0, Format("Decoration {0} has {1} unlock mines", id, count));
  // With a count of 1 the search cannot reach the end, so the result may be dereferenced.
  return std::ranges::find(MineUnlockConditions, id, &DecorationMineUnlockCondition::FlagId)->MineUnlockId;
}

bool DecorationsConfig::IsProgressionDecoration(int id) const {
  return std::ranges::count(MineUnlockConditions, id, &DecorationMineUnlockCondition::FlagId) > 0;
}

const DecorationItemDescription& DecorationsConfig::Description(int itemId) const {
  const auto entry = std::ranges::find(ItemDescriptions, itemId, &DecorationItemDescription::ItemId);
  if (entry == ItemDescriptions.end())
    throw ContentError(DecorationsFile, 0, Format("No description of item {0}", itemId));
  return *entry;
}

}  // namespace lw
