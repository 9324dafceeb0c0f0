#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"

namespace lw {

// One reward tier of a special mine as a card: what it asks as its title, its reward lines, a check mark once it is
// reached, and an overlay while it can no longer be reached. Its info button says what is still to do.
class RewardPackageView final : public View {
 public:
  // Combined levels from which a tier asks for everything maxed out.
  static constexpr int MaxedOutCombinedLevels = 28800;

  Button& InfoButton = Child<Button>("InfoButton");

  // "Mine Shaft 7 Level 25"; for a maxed-out tier the time to do it in, or that everything must be maxed out.
  void SetTitles(int requiredShaft, int requiredShaftLevel, int requiredTotalLevels,
                 std::optional<TimeSpan> timeToComplete = std::nullopt);
  void SetRequirement(std::string text) { requirement_.SetText(std::move(text)); }
  void SetVisible(bool visible) { SetActive(visible); }
  // Does nothing once the card is destroyed.
  void SetState(bool unlocked);
  void SetReachable(bool reachable) { disabledOverlay_.SetActive(!reachable); }
  // The season experience that the tier is worth: shown above 0, with the experience icon, on a strip below the reward
  // lines that makes the card taller.
  void SetExperienceGain(int experience);
  // The newest line stands first.
  void AddReward(Node& line);
  void Clear();

 private:
  Label& requirement_ = Child<Label>("Requirement");
  Node& checkmark_ = Child("CheckmarkBackground/Checkmark");
  Image& checkmarkBackground_ = Child<Image>("CheckmarkBackground");
  Node& rewardLayout_ = Child("Rewards");
  Node& disabledOverlay_ = Child("DisabledOverlay");
  Node& experienceGain_ = Child("ExperienceGain");
  Label& experienceGainText_ = Child<Label>("ExperienceGain/Text");
  float heightWithoutExperience_ = 0;
  Image& frame_ = Child<Image>("Frame");
  Image& headerBackground_ = Child<Image>("HeaderBackground");
  std::vector<Handle<Node>> rewardLines_;
};

// A reward line of plain rich text.
class EventRewardTextLineView final : public View {
 public:
  void SetRewardText(std::string text) { text_.SetText(std::move(text)); }

 private:
  Label& text_ = Child<Label>("Text");
};

}  // namespace lw
