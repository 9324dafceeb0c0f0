/*
 * Keeps which tutorials, first visits, milestones and prompts the player has behind them, mostly
 * as flags that start false. Nothing here ties one flag to another, so the code that sets them has
 * to keep them consistent. Some tutorials have a progress enum instead, and PrestigeBubbleNotifier
 * keeps a number for each mine in a list that is read by place. Notifiers gathers the bubble and
 * prompt records into one.
 */
#pragma once

#include "domain/tutorial_progress.h"
#include "savegame/model/record.h"

namespace lw {

// Tutorial progress outside the mines.
struct GeneralTutorialSavegame {
  bool HasReceivedFreeCollectionChests = false;
  bool HasShownCollectibleActivationTutorial = false;
  bool CollectionTutorialCompleted = false;
  // The type is written with lw:: because the member bears the same name: unqualified, that name
  // would change its meaning within the class, which C++ does not allow. The empty braces start it
  // at the enum's zero value.
  lw::SkillTutorialProgress SkillTutorialProgress{};
  bool PlayWithFriendsTutorialCompleted = false;
  bool FriendReferralRewardsTutorialCompleted = false;
  // Two independent flags: a file can hold the second step as done and the first as not, so
  // neither may be inferred from the other.
  bool ExpeditionTutorialHasCompletedFirstStep = false;
  bool ExpeditionTutorialHasCompletedSecondStep = false;
  bool SeasonRewardCollectedAtLeastOnce = false;
  bool HasVisitedEventAtLeastOnce = false;
  bool HasVisitedExpeditionAtLeastOnce = false;
  bool HasVisitedDailyRewardAtLeastOnce = false;
  bool HasVisitedPrestigeAtLeastOnce = false;
  bool HasVisitedSkillPointsAtLeastOnce = false;
  bool HasVisitedKeyForgeAtLeastOnce = false;
  lw::KeyForgeTutorialProgress KeyForgeTutorialProgress{};
  lw::CollectDrawerTutorialProgress CollectDrawerTutorialProgress{};
  bool IsCorridorManagerHiringTutorialComplete = false;
  bool IsElevatorManagerHiringTutorialComplete = false;
  bool IsWarehouseManagerHiringTutorialComplete = false;
  // A new member has to be named here as well as declared. The reader of damaged savegames looks
  // each key up in this list and passes over one that it does not find, so the member would keep
  // its default.
  LW_FIELDS(HasReceivedFreeCollectionChests, HasShownCollectibleActivationTutorial, CollectionTutorialCompleted,
            SkillTutorialProgress, PlayWithFriendsTutorialCompleted, FriendReferralRewardsTutorialCompleted,
            ExpeditionTutorialHasCompletedFirstStep, ExpeditionTutorialHasCompletedSecondStep,
            SeasonRewardCollectedAtLeastOnce, HasVisitedEventAtLeastOnce, HasVisitedExpeditionAtLeastOnce,
            HasVisitedDailyRewardAtLeastOnce, HasVisitedPrestigeAtLeastOnce, HasVisitedSkillPointsAtLeastOnce,
            HasVisitedKeyForgeAtLeastOnce, KeyForgeTutorialProgress, CollectDrawerTutorialProgress,
            IsCorridorManagerHiringTutorialComplete, IsElevatorManagerHiringTutorialComplete,
            IsWarehouseManagerHiringTutorialComplete)
};

// The first-time milestones that analytics has been told of.
struct FirstTimeUserExperienceSavegame {
  bool PlayerHasAnyProgress = false;
  bool ShopPanelOpened = false;
  bool InventoryPanelOpened = false;
  bool ExpeditionSelectionPanelOpened = false;
  bool MapPanelOpened = false;
  bool DecorationsPanelOpened = false;
  bool PrestigePanelOpened = false;
  bool AdBoostPanelOpened = false;
  bool FirstCorridorManagerBought = false;
  bool FirstElevatorManagerBought = false;
  bool FirstWarehouseManagerBought = false;
  bool SocialHubReferralOpened = false;
  bool FirstFriendInvitedPwf = false;
  bool FirstFriendInviteReferral = false;
  bool GiveFeedbackClickedYes = false;
  bool GiveFeedbackClickedNo = false;
  bool TutorialChestOpened = false;
  bool FirstSuperManagerUpgraded = false;
  bool FirstSuperManagerPromoted = false;
  bool FirstDailyRewardCollected = false;
  bool FirstSkillPointsPurchased = false;
  LW_FIELDS(PlayerHasAnyProgress, ShopPanelOpened, InventoryPanelOpened, ExpeditionSelectionPanelOpened, MapPanelOpened,
            DecorationsPanelOpened, PrestigePanelOpened, AdBoostPanelOpened, FirstCorridorManagerBought,
            FirstElevatorManagerBought, FirstWarehouseManagerBought, SocialHubReferralOpened, FirstFriendInvitedPwf,
            FirstFriendInviteReferral, GiveFeedbackClickedYes, GiveFeedbackClickedNo, TutorialChestOpened,
            FirstSuperManagerUpgraded, FirstSuperManagerPromoted, FirstDailyRewardCollected, FirstSkillPointsPurchased)
};

struct PrestigeBubbleNotifier {
  // The length of a fresh list, not a limit: the bound below is 100, and a stored list may also be
  // shorter than 30, so an index has to be checked against the list's own size.
  static constexpr int MineCount = 30;

  // The prestige count from which a mine's bubble shows. For a mine without an entry it reads 0 and is not kept.
  int GetPrestigeLevelShown(int mineNumber) const;
  void SetPrestigeLevelShown(int mineNumber, int prestigeCount);

  // The parentheses matter: they give thirty zeros, where braces around MineCount would give a
  // single entry of value 30.
  std::vector<int> MinePrestigeLevelsShown = std::vector<int>(MineCount);
  LW_FIELDS(MinePrestigeLevelsShown)
  static constexpr FieldBound ListBounds[] = {{"MinePrestigeLevelsShown", 100}};
  // An entry that does not read becomes 0 in its place instead of being left out. With 3, an
  // unreadable entry and 5, the list reads as 3, 0, 5; without this line it would be 3, 5, and the
  // third mine's count would pass to the second.
  static constexpr const char* PositionalLists = "MinePrestigeLevelsShown";  // a mine's by its place
};

struct HrBubbleNotifier {
  bool HasClickedBubble = false;
  LW_FIELDS(HasClickedBubble)
};

// Separate flags for yes and no keep a missing answer apart from a refusal: a panel that was shown
// and not answered has ShowedRatingPanel set and both others false.
struct RateUsSaveGame {
  bool ShowedRatingPanel = false;
  bool ClickedYes = false;
  bool ClickedNo = false;
  LW_FIELDS(ShowedRatingPanel, ClickedYes, ClickedNo)
};

struct LikeUsSavegame {
  bool HasLikedUs = false;
  bool HasPressedHudButton = false;
  LW_FIELDS(HasLikedUs, HasPressedHudButton)
};

struct FacebookConnectSavegame {
  // Holds the minimum time until it is first set, so ask IsSet() before working out how long ago
  // it was.
  SerializableTimestamp LastPopupDismissed;
  bool SuperCashBonusCollected = false;
  int PopupShownCounter = 0;
  // The social network's id of the sign-in that the server linked to the account; empty until a link settled.
  std::string LinkedUserId;
  LW_FIELDS(LastPopupDismissed, SuperCashBonusCollected, PopupShownCounter, LinkedUserId)
};

// Which bubbles and prompts the player has seen.
struct Notifiers {
  lw::PrestigeBubbleNotifier PrestigeBubbleNotifier;
  lw::HrBubbleNotifier HrBubbleNotifier;
  // The key in the file is the member's name, not the type's: RateUs, although the type is
  // RateUsSaveGame.
  RateUsSaveGame RateUs;
  // This prompt and the next share a type but not their state: each has its own flags.
  LikeUsSavegame LikeUs;
  LikeUsSavegame InstagramLikeUsNotifier;
  FacebookConnectSavegame FacebookConnect;
  LW_FIELDS(PrestigeBubbleNotifier, HrBubbleNotifier, RateUs, LikeUs, InstagramLikeUsNotifier, FacebookConnect)
};

}  // namespace lw
