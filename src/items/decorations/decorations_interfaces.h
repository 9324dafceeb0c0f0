#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/property.h"

namespace lw {

// What stands at the warehouse. Stored as its number.
LW_ENUM(CosmeticType, None = 0, Flag = 10, Static = 20);

// How a decoration comes to the player. Stored as its number.
LW_ENUM(CosmeticUnlockType, Default = 0, SuperCash = 1, Iap = 2, Progress = 3, ImpossibleIsland = 4, Reward = 5);

// The decorations' rows of content/tables/Decorations.csv: the links to items and offers and the unlock rule. Every
// lookup of a decoration id or item id that the table lacks throws ContentError.
class IDecorationData {
 public:
  virtual ~IDecorationData() = default;

  // In table order.
  virtual const std::vector<int>& GetIds() const = 0;
  virtual bool Contains(int id) const = 0;
  virtual int GetItemId(int id) const = 0;
  virtual int GetDecorationIdFromItem(int itemId) const = 0;
  virtual int GetOfferId(int id) const = 0;
  // The event theme of an event's decoration.
  virtual std::optional<int> GetEventResource(int id) const = 0;
  virtual CosmeticUnlockType UnlockType(int id) const = 0;
  bool IsUnlockedByDefault(int id) const { return UnlockType(id) == CosmeticUnlockType::Default; }
};

// How a decoration looks and reads: one entry of content/config/decorations.json.
class IDecorationConfigEntry {
 public:
  virtual ~IDecorationConfigEntry() = default;

  virtual int DecorationId() const = 0;
  virtual CosmeticType Kind() const = 0;
  // Term keys. The unlock text may hold {0} for a super cash price.
  virtual const std::string& NameTerm() const = 0;
  virtual const std::string& UnlockRequirementTerm() const = 0;
  // Sprite names; a static ornament's flag sprite is its picture.
  virtual const std::string& FlagSprite() const = 0;
  virtual const std::string& PoleSprite() const = 0;
  virtual bool IsEnabled() const = 0;
};

// The decorations' looks, the default and tutorial decorations, and the mines that unlock progress flags.
class IDecorationsConfig {
 public:
  virtual ~IDecorationsConfig() = default;

  // Null for an id without an entry: the callers decide.
  virtual const IDecorationConfigEntry* GetDecorationData(int id) const = 0;
  // Throws ContentError unless exactly one condition names the id.
  virtual int GetUnlockMineId(int id) const = 0;
  virtual bool IsProgressionDecoration(int id) const = 0;
  // Throw ContentError for an item without a description.
  virtual const std::string& GetItemDescription(int itemId) const = 0;
  virtual const std::string& GetShortDescription(int itemId) const = 0;
  virtual int DefaultDecorationId() const = 0;
  virtual int TutorialDecorationId() const = 0;
};

// Which decorations the player owns and which is in use, in the savegame. Ownership only grows.
class IDecorationPersistence {
 public:
  virtual ~IDecorationPersistence() = default;

  // Written to the savegame at each value.
  virtual ReactiveProperty<bool> FeatureUnlocked() const = 0;
  virtual ReactiveProperty<bool> TutorialFinished() const = 0;
  // Each decoration id when it is first unlocked.
  virtual Observable<int> DecorationUnlocked() const = 0;
  virtual bool IsUnlocked(int id) const = 0;
  // Unlocks the decoration of a decoration item.
  virtual void UnlockItem(int itemId) = 0;
  // Once per decoration; a mine's unlock reports it as a transaction.
  virtual void UnlockFlag(int id, bool isFromMineUnlock) = 0;
  virtual int ActiveDecoration() const = 0;
  // Throws ArgumentError for a decoration that is not unlocked, and stores nothing then.
  virtual void SetActiveDecoration(int id) = 0;
};

// The new-item markers of cosmetics (avatars, and the decorations sold for items), kept in the savegame.
class ICosmeticPersistence {
 public:
  virtual ~ICosmeticPersistence() = default;

  virtual ReadOnlyProperty<std::vector<int>> UnDismissedAvatarNotifications() const = 0;
  virtual void AddAvatarNotificationForId(int id) = 0;
  virtual void DismissAvatarNotificationForId(int id) = 0;
};

// Unlocks every decoration, for the developer tools.
class ICheatDecoration {
 public:
  virtual ~ICheatDecoration() = default;
  virtual void UnlockAllDecorations() = 0;
};

// Whether the decorations are open to the player, and whether the tutorial leads to a first one.
class IDecorationTutorialModel {
 public:
  virtual ~IDecorationTutorialModel() = default;

  virtual ReadOnlyProperty<bool> IsFeatureUnlocked() const = 0;
  virtual ReadOnlyProperty<bool> IsTutorialActive() const = 0;
};

// What an island decoration waits for: the medals earned in the impossible mine whose tier pays its item, and how many
// that tier asks. The island binds it; without it an island decoration is a content error.
class IIslandDecorationMedals {
 public:
  struct Need {
    ReadOnlyProperty<int> Earned;
    int Medals = 0;
  };
  virtual ~IIslandDecorationMedals() = default;
  // Nothing when no impossible mine pays the item.
  virtual std::optional<Need> MedalsFor(int itemId) const = 0;
};

// The decorations' panel: the first steps of a new player count its first opening.
class IDecorationSelectionPanel {
 public:
  virtual ~IDecorationSelectionPanel() = default;
};

}  // namespace lw
