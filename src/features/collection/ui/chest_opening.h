#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"
#include "features/collection/collection_interfaces.h"
#include "features/collection/ui/collectible_view.h"

namespace lw {

class ChestView;
struct AnimationTimes;
struct ChestSpritePack;
struct CollectionConfig;

// One card's gain of an opening, as the card stood before the parts came.
struct CollectibleAnimationData {
  CollectibleAnimationData(ICollectible& card, std::int64_t partsToAdd);

  // The level that the parts lead to, never beyond the card's top.
  int CalculateLevelAfterAnimation() const;
  // The parts that leave that level; -1 beyond the top.
  std::int64_t RequiredPartsAtLevel(int level) const { return Card->RequiredPartsAtLevel(level); }

  ICollectible* Card = nullptr;
  CollectibleIdentifier Identifier;
  int Level = 0;
  std::int64_t PartsToAdd = 0;
  std::int64_t CurrentRequiredParts = 0;
  std::int64_t Parts = 0;
  CollectibleState State = CollectibleState::Locked;
  int NewLevel = 0;
  bool GetsUnlocked = false;
};

// The cells into which the cards of an opening fly: row by row from the top left of its rectangle, each card at the
// centre of its cell.
class GridPositionsUi {
 public:
  GridPositionsUi(Node& rectangle, int columns, float spaceBetweenRowsPercent, float padding);

  void AddCard() { ++cards_; }
  void ResetCards() { cards_ = -1; }
  // Of the card added last, in the world of the rectangle.
  Vec2 LastCardPosition() const;

 private:
  Node& rectangle_;
  int columns_;
  float spaceBetweenRows_;
  float padding_;
  int cards_ = -1;
};

// A card as it flies out of a chest: the parts it gains, its glows and the extra cards behind a large gain.
class AnimatedCollectibleView final : public CollectibleView {
 public:
  Label& NewPartsText = Child<Label>("NewPartsText");
  Node& ProgressGlow = Child("ProgressGlow");
  Image& GlowImage = Child<Image>("Glow");
  Image& BigGlowImage = Child<Image>("BigGlow");
  Node& UpgradeArrow = Child("UpgradeArrow");
  Node& UnlockedLockImage = Child("UnlockedLockImage");
  Image& Outblast = Child<Image>("Outblast");
  Label& AnimationLevelText = Child<Label>("AnimationLevelText");

  void SetRarityColor(Color color) override;
  void SetRarity(CollectibleRarity rarity) { rarity_ = rarity; }
  void ShowMultiplier(bool shown) { multiplier_.SetActive(shown); }
  void SetIsUnlock(bool unlock);
  // Only ever raises the count shown.
  void SetNewParts(std::int64_t parts);
  void ShouldDisplayExtraCards(std::int64_t parts);
  void ChangeExtraCardsVisibility(bool one, bool two);
  void ChangeGlowVisibility(bool main, bool one, bool two);
  void SetFloatProgress(double parts, std::int64_t required);
  // The level texts, the one that flies off too.
  void ShowLevel(int level);

 private:
  Image& extraCard1_ = Child<Image>("ExtraCard1");
  Image& extraCard2_ = Child<Image>("ExtraCard2");
  Image& glowExtra1_ = Child<Image>("GlowExtra1");
  Image& glowExtra2_ = Child<Image>("GlowExtra2");
  int minCardsToShowOneExtraCard_ = Data().Int("one-extra-card");
  int minCardsToShowTwoExtraCards_ = Data().Int("two-extra-cards");
  std::int64_t addedCards_ = 0;
  CollectibleRarity rarity_ = CollectibleRarity::Common;
};

// The clips of one card of an opening: flying into its cell with its gain and bar, unlocking and levelling up, and
// leaving at the end.
class CollectibleCardAnimator {
 public:
  CollectibleCardAnimator(AnimatedCollectibleView& view, GridPositionsUi& grid, const AnimationTimes& times,
                          CollectibleAnimationData data);

  Tween CreateStartAnimationSequence(IDisposer& owner, double initialDelay);
  Tween CreateEndAnimationSequence(IDisposer& owner);
  AnimatedCollectibleView& CardView() const { return view_; }

 private:
  Tween NewPartsClip(IDisposer& owner);
  Tween SliderClip(IDisposer& owner, std::int64_t from, std::int64_t required, std::int64_t added);
  void AddLevelUpOrUnlockClips(Sequence& sequence);
  Tween UnlockClip(IDisposer& owner, double seconds);
  Tween LevelUpClip(IDisposer& owner, double seconds, int level);

  AnimatedCollectibleView& view_;
  GridPositionsUi& grid_;
  const AnimationTimes& times_;
  CollectibleAnimationData data_;
  Vec2 target_;
};

// Makes the flying cards of an opening and takes them away again.
class OpenChestFactory {
 public:
  explicit OpenChestFactory(const CollectionConfig& config) : config_(config) {}

  std::unique_ptr<CollectibleCardAnimator> CreateCardAnimator(const CollectibleAnimationData& data,
                                                              Node& startingPosition, GridPositionsUi& grid) const;
  static void Delete(CollectibleCardAnimator& animator);

 private:
  void InitializeCollectibleView(AnimatedCollectibleView& view, const CollectibleAnimationData& data) const;

  const CollectionConfig& config_;
};

// The chest shakes, its lid rocks and flips open in a shine of sparks.
Tween ChestOpeningClip(IDisposer& owner, ChestView& chest, const ChestSpritePack& pack, double seconds);
// The chest fades; when chests of its type are left, it drops back in, closed.
Tween ChestEndClip(IDisposer& owner, ChestView& chest, const ChestSpritePack& pack, double seconds, bool comesBack);

}  // namespace lw
