#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/disposable.h"
#include "engine/ui/view.h"

namespace lw {

class Image;
class Label;

// A manager's picture in its frame; the template is "managers/portrait". A super manager's also shows its level, the
// icon of its area, an icon per passive (lit once unlocked), the arrows of a level-up or a promotion that its gems
// afford, and the time left of a rental.
class ManagerPortraitView final : public View {
 public:
  static constexpr int PassiveSlotCount = 3;

  ManagerPortraitView();

  // A locked manager is grey and under a lock. The region icon is a super manager's area, none for another manager.
  // This also hides the marker and the rest of what only super managers show.
  void SetStats(Sprite manager, Sprite frame, std::optional<Sprite> region, bool isUnlocked = true);
  void SetSuperManagerRegion(std::optional<Sprite> region);

  Image& GetFrame() { return frame_; }

  // The marker that says where else the manager works, with the ore of another mine.
  void ShowAssignedToAnotherTarget(std::string place, std::optional<Sprite> mineIcon = std::nullopt);
  void HideAssignedToAnotherTarget();

  // None hides the badge.
  void SetLevel(std::optional<std::string> level);
  // One slot per icon, in order; the slots beyond the icons are empty and hidden.
  void SetEffectIcons(std::span<const Sprite> icons);
  // The first `count` passives are lit; the later ones stay grey until their promotion.
  void SetUnlockedPassivesCount(int count);
  // The slot, and its image, of the newest of `count` unlocked passives: where a promotion's new passive lands.
  Node& GetEffectIcon(int count);
  Image& GetEffectImage(int count);
  void SetUpgradeArrows(bool levelUp, bool promotion);
  // None hides the timer, at the foot of the portrait.
  void SetRentalSeconds(std::optional<std::int64_t> seconds);
  // A portrait comes alive, its picture breathing and taking the pointer, wherever it is not only a reminder of whom a
  // choice is about (the reassign panel turns it off).
  void SetHasAnimation(bool animated);
  bool HasAnimation() const { return animated_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Breathe(bool breathing);

  Image& frame_;
  Image& picture_;
  Node& lock_;
  Node& marker_;
  Image& markerIcon_;
  Label& place_;
  Image& region_;
  Node& passives_;
  std::array<Node*, PassiveSlotCount> icons_;
  std::array<Image*, PassiveSlotCount> effectImages_;
  Node& levelBadge_;
  Label& level_;
  Node& blueArrow_;
  Node& redArrow_;
  Node& rental_;
  Label& rentalTime_;
  bool animated_ = true;
  SerialDisposable breath_;
  static constexpr float BreathScale = 1.03f;
  static constexpr double BreathSeconds = 0.8;
  static constexpr double BreathPauseSeconds = 3;
  static constexpr float MarkerLiftOverRental = 24;
  static constexpr float UnlitPassiveAlpha = 0.6f;
  float markerY_;
  bool showsRental_ = false;
  int unlockedPassives_ = 0;
};

}  // namespace lw
