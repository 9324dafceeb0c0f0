/*
 * Declares the two stores behind the decoration interfaces: DecorationImporter keeps the table's
 * rows by id, and DecorationsConfig keeps the lists of the JSON config. Their getters are const
 * and answer from what was loaded, often by reference, so a store must outlive what it hands out.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/tables/rows_by_id.h"
#include "items/decorations/decorations_interfaces.h"

namespace lw {

// content/tables/Decorations.csv, read once per run. Ids are unique and the unlock rules known; a row that breaks
// either fails with its line.
class DecorationImporter final : public Implements<IDecorationData> {
 public:
  // Delegates to the constructor below, so a table loaded by name and one passed in go through the
  // same checks.
  DecorationImporter();
  explicit DecorationImporter(const Table& table);

  const std::vector<int>& GetIds() const override { return rows_.Ids(); }
  bool Contains(int id) const override { return rows_.Contains(id); }
  int GetItemId(int id) const override { return Row(id).ItemId; }
  int GetDecorationIdFromItem(int itemId) const override;
  int GetOfferId(int id) const override { return Row(id).OfferId; }
  std::optional<int> GetEventResource(int id) const override;
  CosmeticUnlockType UnlockType(int id) const override { return Row(id).Unlock; }

 private:
  struct DecorationRow {
    int ItemId;
    CosmeticUnlockType Unlock;
    int OfferId;
    // Kept as the table has it, with -1 for none; GetEventResource translates it.
    int EventResource;
  };
  // The getters that read a row's values pass through here, so an unknown id is dealt with in one
  // place, by RowsById::At.
  const DecorationRow& Row(int id) const { return rows_.At(id); }

  // The source file repeats this path as DecorationsTable for its own errors; if the table moves,
  // both must change.
  RowsById<DecorationRow> rows_{"tables/Decorations.csv", "decoration"};
};

struct DecorationConfigEntry final : IDecorationConfigEntry {
  int Id = 0;
  CosmeticType Type = CosmeticType::None;
  std::string Name;
  std::string UnlockRequirement;
  std::string Flag;
  std::string Pole;
  // An entry with false here gets no tile in the selection panel.
  bool Enabled = true;
  // A new field has to be named here as well, or LW_FIELDS does not cover it.
  LW_FIELDS(Id, Type, Name, UnlockRequirement, Flag, Pole, Enabled)

  int DecorationId() const override { return Id; }
  CosmeticType Kind() const override { return Type; }
  const std::string& NameTerm() const override { return Name; }
  const std::string& UnlockRequirementTerm() const override { return UnlockRequirement; }
  const std::string& FlagSprite() const override { return Flag; }
  const std::string& PoleSprite() const override { return Pole; }
  bool IsEnabled() const override { return Enabled; }
};

struct DecorationMineUnlockCondition {
  // The lookups compare this with a decoration's id, whatever the kind, so ornaments can have an
  // unlock mine too.
  int FlagId = 0;
  int MineUnlockId = 0;
  LW_FIELDS(FlagId, MineUnlockId)
};

struct DecorationItemDescription {
  int ItemId = 0;
  std::string LocaKey;
  std::string ShortDescription;
  LW_FIELDS(ItemId, LocaKey, ShortDescription)
};

// content/config/decorations.json.
struct DecorationsConfig final : Implements<IDecorationsConfig> {
  // GetDecorationData returns pointers into this vector, so it must not change while they are in
  // use.
  std::vector<DecorationConfigEntry> Decorations;
  // The id that the panel's unequip button puts in use.
  int Default = 0;
  int Tutorial = 0;
  std::vector<DecorationMineUnlockCondition> MineUnlockConditions;
  std::vector<DecorationItemDescription> ItemDescriptions;
  LW_FIELDS(Decorations, Default, Tutorial, MineUnlockConditions, ItemDescriptions)

  const IDecorationConfigEntry* GetDecorationData(int id) const override;
  int GetUnlockMineId(int id) const override;
  bool IsProgressionDecoration(int id) const override;
  const std::string& GetItemDescription(int itemId) const override { return Description(itemId).LocaKey; }
  const std::string& GetShortDescription(int itemId) const override { return Description(itemId).ShortDescription; }
  int DefaultDecorationId() const override { return Default; }
  int TutorialDecorationId() const override { return Tutorial; }

 private:
  // The lookup that both text getters share. It throws when the item has no description, so the
  // reference it returns is to a real entry.
  const DecorationItemDescription& Description(int itemId) const;
};

}  // namespace lw
