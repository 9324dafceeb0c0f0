/*
 * Splits a card at run time into its stored values and its rules, and gathers the cards for
 * searching and sorting. CollectiblePersistence ties reactive values to one savegame record, and
 * CollectibleModel builds levelling and bonuses on top of them. CollectiblePool hands parts to the
 * cards it lists, and the sorting strategy orders such a list. The record, the services and the
 * cards are held by reference or pointer without being owned, so they must outlive their holders.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/reactive/subject.h"
#include "features/collection/collection_interfaces.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/collection_records.h"

namespace lw {

class IBonusNode;
class IBonusTree;
class IEventBus;

// One card's record, as reactive values that write every change back.
class CollectiblePersistence {
 public:
  // Reads level, parts and state from the record once; a later direct write to those fields would
  // not reach the properties.
  CollectiblePersistence(CollectibleSavegame& record, IDisposer& disposer);

  int Id() const { return record_.CollectibleId; }
  // Returned by value, yet the copy stands for the same stored value: CollectibleModel calls Set
  // on such copies and counts on the record and other readers following.
  ReactiveProperty<int> Level() const { return level_; }
  ReactiveProperty<std::int64_t> Parts() const { return parts_; }
  ReactiveProperty<CollectibleState> State() const { return state_; }

 private:
  CollectibleSavegame& record_;
  ReactiveProperty<int> level_;
  ReactiveProperty<std::int64_t> parts_;
  ReactiveProperty<CollectibleState> state_;
};

// A card. While Active, it multiplies its area's node of every mine it was given, and its secondary node, by its
// factors at its level; a level-up while Active replaces them.
class CollectibleModel final : public ICollectible {
 public:
  // The level subscriptions and the published events carry this object's address, so a card must
  // stay where it was built for as long as they are in use.
  CollectibleModel(CollectiblePersistence persistence, std::vector<int> unlockedMines, IDisposer& disposer,
                   IBonusTree& bonusTree, const ICollectibleData& data, IEventBus& bus);

  int Id() const override { return persistence_.Id(); }
  // Callers get read-only views; AddParts, SetActive and SetInactive are the card's ways to change
  // level, parts and state.
  ReadOnlyProperty<int> Level() const override { return persistence_.Level(); }
  ReadOnlyProperty<std::int64_t> Parts() const override { return persistence_.Parts(); }
  ReadOnlyProperty<CollectibleState> State() const override { return persistence_.State(); }
  CollectibleSecondaryEffect SecondaryEffect() const override { return secondaryEffect_; }
  CollectibleType Type() const override { return identifier_.Type; }
  CollectibleRarity Rarity() const override { return identifier_.Rarity; }
  int Variant() const override { return identifier_.Variant; }
  int MaxLevel() const override { return maxLevel_; }
  int SecondaryEffectTargetId() const override { return secondaryTargetId_; }
  ReadOnlyProperty<std::int64_t> RequiredPartsForNextLevelUp() const override { return requiredParts_; }
  ReadOnlyProperty<double> SecondaryEffectFactor() const override { return secondaryFactor_; }
  ReadOnlyProperty<double> ProductionFactor() const override { return productionFactor_; }
  void SetActive() override;
  void SetInactive() override;
  void AddParts(std::int64_t amount) override;
  CollectibleIdentifier Identifier() const override { return identifier_; }
  ReadOnlyProperty<bool> NewParts() const override { return newParts_; }
  std::int64_t RequiredPartsAtLevel(int level) const override;
  void ResetNewPartsIndicator() override { newParts_.Set(false); }
  int SkeletonId() const override { return skeletonId_; }

 private:
  void UpdateBonus(int level);
  void LevelUp();
  const std::vector<IBonusNode*>& PrimaryNodes();

  // Must stay declared ahead of identifier_ and the fields read from the tables: members are
  // initialised in declaration order, and those initialisers call Id(), which reads it.
  CollectiblePersistence persistence_;
  std::vector<int> unlockedMines_;
  IBonusTree& bonusTree_;
  const ICollectibleData& data_;
  IEventBus& bus_;
  CollectibleIdentifier identifier_;
  CollectibleSecondaryEffect secondaryEffect_;
  int secondaryTargetId_;
  int maxLevel_;
  int skeletonId_;
  ReactiveProperty<std::int64_t> requiredParts_;
  ReactiveProperty<double> productionFactor_;
  ReactiveProperty<double> secondaryFactor_;
  // Not part of the record, so a card that is built again starts unflagged.
  ReactiveProperty<bool> newParts_{false};
  // Unset until the first UpdateBonus, which sets "not looked up yet" apart from a list without
  // mines.
  std::optional<std::vector<IBonusNode*>> primaryNodes_;
  // Stays null for NoEffect, and UpdateBonus then adds the primary bonuses alone.
  IBonusNode* secondaryNode_ = nullptr;
  // The undo handles of the bonuses added at the current level.
  ICustomLifecycle& bonuses_;
};

// All cards of the scene.
class CollectiblePool final : public Implements<ICollectiblePool> {
 public:
  // Does not check for duplicates. The order of adding matters, because a lookup by identity
  // returns the first match.
  void Add(ICollectible& card) { cards_.push_back(&card); }

  void AddParts(const std::vector<CollectibleGain>& gains) override;
  void AddPartsToCollectibleByIdentifier(const CollectibleIdentifier& identifier, std::int64_t amount) override;
  void DeSelectOther(const ICollectible& card) override;
  std::vector<ICollectible*> GetAllCollectibles() const override { return cards_; }
  std::vector<ICollectible*> GetCollectiblesOfType(CollectibleType type) const override;
  std::vector<ICollectible*> GetCollectiblesOfRarity(CollectibleRarity rarity) const override;
  std::vector<ICollectible*> GetCollectiblesByTypeAndRarity(CollectibleType type,
                                                            CollectibleRarity rarity) const override;
  ICollectible* GetCollectibleByIdentifier(const CollectibleIdentifier& identifier) const override;
  Observable<Unit> OnPartsAdded() const override { return partsAdded_; }
  ICollectible& GetActiveCollectible(CollectibleType type) const override;
  std::vector<ICollectible*> GetActiveCollectibles() const override;
  void AddPartsRandomly(int amount) override;
  void AddAllParts() override;
  void AddPartsToCollectibleToCompleteLevel(const CollectibleIdentifier& identifier) override;

 private:
  // Its body is in the .cpp, so it can be used only there.
  template <class Keep>
  std::vector<ICollectible*> Filter(Keep keep) const;

  std::vector<ICollectible*> cards_;
  Subject<Unit> partsAdded_;
};

// The panel's order of cards.
class CollectibleSortingStrategy final : public Implements<ICollectibleSortingStrategy> {
 public:
  std::vector<ICollectible*> Sort(std::vector<ICollectible*> cards) const override;
};

}  // namespace lw
