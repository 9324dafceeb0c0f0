#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/ui/view.h"

namespace lw {

class Image;
class Label;

// A manager's picture in its frame; the template is "managers/portrait". A super manager's also shows its level, its
// promotions as stars, the arrows of a level-up or a promotion that its gems afford, and the time left of a rental.
class ManagerPortraitView final : public View {
 public:
  static constexpr int StarCount = 5;

  ManagerPortraitView();

  // A locked manager is grey and under a lock. This also hides the marker and what only super managers show.
  void SetStats(Sprite manager, Sprite frame, bool isUnlocked = true);

  // The marker that says where else the manager works, with the ore of another mine.
  void ShowAssignedToAnotherTarget(std::string place, std::optional<Sprite> mineIcon = std::nullopt);
  void HideAssignedToAnotherTarget();

  // None hides the badge.
  void SetLevel(std::optional<std::string> level);
  // `shown` stars, of which the first `lit`; none while `shown` is 0.
  void SetStars(int lit, int shown);
  void SetUpgradeArrows(bool levelUp, bool promotion);
  // None hides the timer, at the foot of the portrait.
  void SetRentalSeconds(std::optional<std::int64_t> seconds);

 private:
  Image& frame_;
  Image& picture_;
  Node& lock_;
  Node& marker_;
  Image& markerIcon_;
  Label& place_;
  Node& stars_;
  std::array<Image*, StarCount> starImages_;
  Node& levelBadge_;
  Label& level_;
  Node& blueArrow_;
  Node& redArrow_;
  Node& rental_;
  Label& rentalTime_;
  static constexpr float MarkerLiftOverRental = 24;
  float markerY_;
  bool showsRental_ = false;
  int shownStars_ = 0;
};

}  // namespace lw
