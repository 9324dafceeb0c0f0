/*
 * Provides a card for tests that run without a game. The constructor fixes its identity, level and
 * requirements, and the setters change the reactive values that the getters hand out. It has no
 * progress logic of its own, so a test that needs another level builds another card.
 */
#pragma once

#include <vector>

#include "features/collection/collection_interfaces.h"

namespace lw {

// A card whose parts per level come from a list: Requirements[level] takes it from `level` to the next.
class FakeCard final : public ICollectible {
 public:
  FakeCard(CollectibleIdentifier identifier, std::vector<std::int64_t> requirements, int level = 0,
           std::int64_t parts = 0, CollectibleState state = CollectibleState::Locked)
      : identifier_(identifier), requirements_(std::move(requirements)), level_(level), parts_(parts), state_(state) {
    // Taken once from the starting level, which no method changes later. It reads requirements_,
    // which is initialised by the time the body runs.
    required_.Set(RequiredPartsAtLevel(level));
  }

  // The rarity is not part of the number, so cards that differ only in rarity share an Id;
  // Identifier() tells them apart.
  int Id() const override { return 100 * static_cast<int>(identifier_.Type) + identifier_.Variant; }
  ReadOnlyProperty<int> Level() const override { return level_; }
  ReadOnlyProperty<std::int64_t> Parts() const override { return parts_; }
  ReadOnlyProperty<CollectibleState> State() const override { return state_; }
  CollectibleSecondaryEffect SecondaryEffect() const override { return CollectibleSecondaryEffect::NoEffect; }
  CollectibleType Type() const override { return identifier_.Type; }
  CollectibleRarity Rarity() const override { return identifier_.Rarity; }
  int Variant() const override { return identifier_.Variant; }
  int MaxLevel() const override { return static_cast<int>(requirements_.size()); }
  int SecondaryEffectTargetId() const override { return 0; }
  ReadOnlyProperty<std::int64_t> RequiredPartsForNextLevelUp() const override { return required_; }
  ReadOnlyProperty<double> SecondaryEffectFactor() const override { return factor_; }
  ReadOnlyProperty<double> ProductionFactor() const override { return factor_; }
  void SetActive() override { state_.Set(CollectibleState::Active); }
  void SetInactive() override { state_.Set(CollectibleState::Unlocked); }
  // Only the sum grows: level, state and NewParts stay as they are, however many parts come in.
  void AddParts(std::int64_t amount) override { parts_.Set(parts_.Value() + amount); }
  CollectibleIdentifier Identifier() const override { return identifier_; }
  ReadOnlyProperty<bool> NewParts() const override { return newParts_; }
  std::int64_t RequiredPartsAtLevel(int level) const override {
    // With {2, 4, 6}, level 2 asks for 6, while level 3, the top, has no next level and gives -1.
    return level >= 0 && level < MaxLevel() ? requirements_[level] : -1;
  }
  void ResetNewPartsIndicator() override { newParts_.Set(false); }
  int SkeletonId() const override { return 1; }

 private:
  CollectibleIdentifier identifier_;
  std::vector<std::int64_t> requirements_;
  ReactiveProperty<int> level_;
  ReactiveProperty<std::int64_t> parts_;
  ReactiveProperty<CollectibleState> state_;
  ReactiveProperty<std::int64_t> required_;
  ReactiveProperty<double> factor_{1.5};
  ReactiveProperty<bool> newParts_{false};
};

}  // namespace lw
