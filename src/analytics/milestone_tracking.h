#pragma once

#include <cstdint>
#include <optional>

#include "domain/manager_types.h"

namespace lw {

LW_ENUM(FirstTimeUserExperienceMilestone, FirstFloorUpgrade = 0, FirstFloorManagerHired, FirstElevatorManagerHired,
        FirstWarehouseManagerHired, FirstShopOpen, FirstInventoryOpen, ElevatorReachesLevel10, FirstAdBoostPanelOpen,
        RateUsResponseYes, RateUsResponseNo, GiveFeedbackResponseYes, GiveFeedbackResponseNo, FirstMapOpen,
        FriendInvitationStartedInPwf, FirstSocialHubReferralOpen, FriendInvitationStartedInReferralPanel,
        FirstSeasonPassRewardClaimed, FirstExpeditionSelectionOpen, TutorialExpeditionStarted,
        TutorialExpeditionCollected, TutorialChestOpened, TutorialCollectibleEquipped, SkillTreeUnlocked,
        FirstSkillPointsPurchased, FirstSkillUnlocked, RubyPostOfficeUnlocked, FirstDecorationPanelOpen,
        FirstDecorationEquipped, MainlandUnlocked, FirstMainlandMineUnlocked, FirstMainlandMineFinished,
        FirstSuperManagerHired, FirstSuperManagerAssigned, FirstSuperManagerUpgrade, FirstSuperManagerPromotion,
        FirstPrestigePanelOpen, FirstIvoryPostOfficePrestige, ImpossibleIslandUnlocked,
        FirstImpossibleIslandKeyCraftingStarted, FirstImpossibleIslandKeyCollected, FirstImpossibleIslandMineUnlocked,
        FirstDailyRewardBubbleUse, FirstDailyRewardCollected);

// Where and how a milestone was reached, as far as that is known.
struct MilestonePayloadAdditionalData {
  std::optional<int> MineId;
  std::optional<int> Prestige;
  std::optional<int> ShaftNumber;
  std::optional<bool> UnlockedWithSuperCash;
  std::optional<std::int64_t> TimeToComplete;
  std::optional<int> Tier;
};

// Is told of the player's progress, and reports the steps that are configured as milestones.
class IMilestoneTrackingService {
 public:
  virtual ~IMilestoneTrackingService() = default;

  // Each comes after the savegame has changed. The time is in whole seconds.
  virtual void UnlockShaft(int tier, bool unlockedWithSuperCash) = 0;
  virtual void MineUnlocked(int mineId) = 0;
  virtual void MinePrestiged(int mineId, int prestigeCount) = 0;
  virtual void MineTierReached(int mineId, std::optional<std::int64_t> timeToComplete, std::optional<int> tier) = 0;
  virtual void MainlandUnlocked() = 0;
  virtual void UseConsumable(int consumableId) = 0;

  // Comes before the level changes. Only a shaft has a tier.
  virtual void UpgradeLevel(ManagerArea area, int previousLevel, int newLevel, int prestigeCount,
                            std::optional<int> tier) = 0;

  // Reports one of a new player's first steps, whatever is configured.
  virtual void SendFirstTimeUserExperienceEvent(FirstTimeUserExperienceMilestone milestone,
                                                const MilestonePayloadAdditionalData& data) = 0;
};

}  // namespace lw
