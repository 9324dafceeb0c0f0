/*
 * Fills in a reward card piece by piece: its requirement, experience strip, reached state and
 * reward lines. The setters are independent and can be repeated, except that AddReward adds a line
 * each time until Clear removes them all. The card remembers its height without the strip and
 * holds handles to its lines.
 */
#include "ui/widgets/reward_package_view.h"

#include "localization/script_localization.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"
#include "utility/text/text_helpers.h"

namespace lw {

namespace {

constexpr Color TimeColor{1, 235.0f / 255, 4.0f / 255, 1};

}  // namespace

void RewardPackageView::SetTitles(int requiredShaft, int requiredShaftLevel, int requiredTotalLevels,
                                  std::optional<TimeSpan> timeToComplete) {
  // Below the limit the time is ignored, even if one is given.
  if (requiredTotalLevels < MaxedOutCombinedLevels) {
    const std::string shaft = Format("{0} {1}", ScriptLocalization::Get("Mine Shaft"), requiredShaft);
    // Level 1 or lower is left out, so shaft 7 at level 1 reads just as the shaft and its number.
    const std::string level =
        requiredShaftLevel < 2 ? "" : Format(" {0} {1}", ScriptLocalization::Get("Level"), requiredShaftLevel);
    SetRequirement(shaft + level);
  } else if (timeToComplete) {
    const std::string time =
        ScriptLocalization::Get("EliteBadgeLessThanTimeAmount",
                                NumberFormatter::ConvertTimeToString(*timeToComplete, TimeSuffix::d, TimeSuffix::s, 2));
    SetRequirement(Format("{0} {1}", ScriptLocalization::Get("EliteBadgeFinishEventMineIn"),
                          RichTextStringHelper::Colorize(time, TimeColor)));
  } else {
    SetRequirement(ScriptLocalization::Get("YouNeedToMaxEverythingOut"));
  }
}

void RewardPackageView::SetExperienceGain(int experience) {
  constexpr float StripHeight = 28;
  // Measured once, before the first change of height, with 0 meaning not yet measured. A card 100
  // high becomes 128 with the strip, stays 128 on a second call and returns to 100 without it.
  if (heightWithoutExperience_ == 0) heightWithoutExperience_ = GetNode().Size().Y;
  const bool shown = experience > 0;
  experienceGain_.SetActive(shown);
  GetNode().SetHeight(heightWithoutExperience_ + (shown ? StripHeight : 0));
  // The bottom margin grows by the same 28 as the card, so the reward lines keep their room above
  // the strip.
  rewardLayout_.SetMargins({.Left = 12, .Top = 38, .Right = 12, .Bottom = 6 + (shown ? StripHeight : 0)});
  if (shown) {
    experienceGainText_.SetText(ScriptLocalization::Get(
        "EventSeasonRewardText", Format(" {0} {1}", InLineStringSpriteService::GetExperienceIcon(), experience)));
  }
}

void RewardPackageView::SetState(bool unlocked) {
  if (GetNode().IsDestroyed()) return;
  checkmark_.SetActive(unlocked);
  checkmarkBackground_.SetSprite(Data().Text(unlocked ? "checked" : "unchecked", ""));
  const Color tint = Data().Colour(unlocked ? "unlocked-color" : "locked-color");
  headerBackground_.SetColor(tint);
  frame_.SetColor(tint);
}

void RewardPackageView::AddReward(Node& line) {
  line.SetParent(rewardLayout_);
  line.SetSiblingIndex(0);
  rewardLines_.emplace_back(line);
}

void RewardPackageView::Clear() {
  // A line may already have been destroyed elsewhere, in which case its handle is empty and is
  // skipped.
  for (const Handle<Node>& line : rewardLines_)
    if (line) line->Destroy();
  rewardLines_.clear();
}

}  // namespace lw
