#pragma once

#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/view.h"
#include "features/events/seasons/season_events.h"
#include "features/events/seasons/ui/season_reward_views.h"
#include "framework/lifetime/base_classes.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class ICustomLifecycle;
class IEventBus;
class IEventSeasonAnimationsConfig;
class IEventSeasonConfig;
class IEventSeasonConfiguration;
class IEventSeasonExperiencePointsModel;
class IEventSeasonLevelImporter;
class IEventSeasonModel;
class IEventSeasonPersistence;
class IEventSeasonProxy;
class IEventSeasonRewardsImporter;
class IEventSeasonRewardsModel;
class IEventSeasonTutorialModel;
class IPurchaseConfirmPopupService;
class IUiClock;
class IUiClockPool;
struct EventSeasonReward;

// The running season's face of the overview panel: the level header, a row per level and the pass button.
class EventSeasonRewardView final : public View {
 public:
  static constexpr float HalfViewportOffset = 210;

  Node& LayoutParent = Child("List/Scroll/Rows");
  Node& ClockParent = Child("Timer/ClockParent");
  Node& TooltipBoundaries = Child("List/TooltipBoundaries");
  VtlButton& PremiumButton = Child<VtlButton>("PremiumButton");
  VtlButton& GoToEventButton = Child<VtlButton>("GoToEventButton");
  VtlButton& CloseButton = Child<VtlButton>("CloseButton");
  EventSeasonRewardHeaderRowView& RewardHeaderRow = Attach<EventSeasonRewardHeaderRowView>("HeaderRow");

  void SetProgressBarFillImage(const Sprite& sprite) { progressBarFill_.SetSprite(sprite); }
  void SetTimerText(std::string text) { timerText_.SetText(std::move(text)); }
  void SetProgressBarText(std::string text) { levelText_.SetText(std::move(text)); }
  // Without the pass, the pass button and the veil over the pass's column.
  void SetOfferBought(bool bought);
  // The ticking clock while the season runs; a still one once it has ended.
  void SetSeasonState(EventSeasonState state);
  void SetPremiumPassIcon(const Sprite& sprite) { premiumPassIcon_.SetSprite(sprite); }
  void SetRegularPassIcon(const Sprite& sprite) { regularPassIcon_.SetSprite(sprite); }
  void SetCurrentLevel(int level) { currentLevel_.SetText(std::to_string(level)); }
  void SetNextLevel(int level) { nextLevel_.SetText(std::to_string(level)); }
  void SetLevelShieldIcons(const Sprite& sprite);
  void SetNextLevelShieldEnabled(bool enabled) { nextLevelShield_.GetNode().SetActive(enabled); }
  void SetProgress(float progress);
  // 1 is the top, 0 the bottom.
  void ScrollToNormalizedPosition(float position);
  // Puts that row near the middle of the list.
  void ScrollToPosition(int row, float rowSize);

 private:
  Node& progressBar_ = Child("Level/ProgressBar");
  Image& progressBarFill_ = Child<Image>("Level/ProgressBar/ProgressBarFill");
  Label& timerText_ = Child<Label>("Timer/TimerText");
  Label& levelText_ = Child<Label>("Level/LevelText");
  Label& currentLevel_ = Child<Label>("Level/CurrentLevelShield/CurrentLevel");
  Label& nextLevel_ = Child<Label>("Level/NextLevelShield/NextLevel");
  Image& currentLevelShield_ = Child<Image>("Level/CurrentLevelShield");
  Image& nextLevelShield_ = Child<Image>("Level/NextLevelShield");
  Node& nonAnimatedClock_ = Child("Timer/NonAnimatedClock");
  Node& offerLockedOverlay_ = Child("List/OfferLockedOverlay");
  Image& regularPassIcon_ = Child<Image>("RegularPassIcon");
  Image& premiumPassIcon_ = Child<Image>("PremiumPassIcon");
  ScrollView& scroll_ = Child<ScrollView>("List/Scroll");
};

// Fills the season pass screen from the latest season: its rows, the claims, the skip, the experience path and the
// hand-off to the pass. It lives as long as one opening of the overview panel.
class EventSeasonRewardsController final : public Implements<IInitializable> {
 public:
  LW_INJECT(EventSeasonRewardsController(
      EventSeasonRewardView& view, IViewPool<EventSeasonRewardRowView>& rows, IUiClockPool& clocks,
      IConsumableSpriteService& sprites, IConsumableItemModelPool& items, IEventSeasonModel& season,
      IEventSeasonRewardsModel& rewards, IEventSeasonExperiencePointsModel& experience,
      IEventSeasonRewardsImporter& rewardTable, IEventSeasonLevelImporter& levels, const IEventSeasonConfig& config,
      const IEventSeasonAnimationsConfig& animations, IEventSeasonTutorialModel& tutorial, IEventSeasonProxy& proxy,
      IPurchaseConfirmPopupService& confirmations, IEventBus& bus, IDisposer& disposer));

  void Initialize() override;

  static constexpr int NonScrollingRowCount = 2;

 private:
  const IEventSeasonConfiguration* Configuration() const;
  void SetupPanel(IEventSeasonPersistence& season);
  void SpawnRows(int count);
  void DespawnRows();
  void SetupRewardHeaderRow();
  void SetupRewards(IEventSeasonPersistence& season);
  void SetupReward(IEventSeasonPersistence& season, int level, EventSeasonRewardRowView& row,
                   const std::vector<EventSeasonReward>& regular, const std::vector<EventSeasonReward>& premium);
  void SetupItems(IEventSeasonPersistence& season, int level, bool isPremium,
                  const std::vector<EventSeasonReward>& rewards, EventSeasonRewardRowView& row);
  void SetupRowUi(IEventSeasonPersistence& season, int currentLevel, int level, EventSeasonRewardRowView& row);
  void SetupCollectButtonSubscriptions(int level, EventSeasonRewardRowView& row);
  void ClaimRewards(int level, bool isPremium, EventSeasonRewardRowView& row);
  void SetupLevel(IEventSeasonPersistence& season);
  void UpdateTopProgressBar(int experience, int level, int seasonId);
  void OnExperiencePointsChanged(IEventSeasonPersistence& season);
  void UpdateProgressBars(int from, int to, bool animate);
  void UpdateProgressBar(double experience, int minLevel, int maxLevel, const std::vector<int>& thresholds);
  void UpdateLevelDependent(int level, IEventSeasonPersistence& season);
  void OpenConfirmSkipPanel(int level);
  void UpdateOfferDependentGraphics(bool bought);
  void UpdateTutorialArrow(IEventSeasonPersistence& season, bool tutorialActive, bool bought, int level);
  void SetupInfoBanner(IEventSeasonPersistence& season);
  void SetupClock(EventSeasonState state);
  void UpdateTime(std::int64_t seconds, IUiClock& clock);
  void ScrollToLatestLevel();
  bool IsRewardClaimable(IEventSeasonPersistence& season, int currentLevel, int level, bool isPremium) const;

  EventSeasonRewardView& view_;
  IViewPool<EventSeasonRewardRowView>& rowPool_;
  IUiClockPool& clocks_;
  IConsumableSpriteService& sprites_;
  IConsumableItemModelPool& items_;
  IEventSeasonModel& season_;
  IEventSeasonRewardsModel& rewards_;
  IEventSeasonExperiencePointsModel& experience_;
  IEventSeasonRewardsImporter& rewardTable_;
  IEventSeasonLevelImporter& levels_;
  const IEventSeasonConfig& config_;
  const IEventSeasonAnimationsConfig& animations_;
  IEventSeasonTutorialModel& tutorial_;
  IEventSeasonProxy& proxy_;
  IPurchaseConfirmPopupService& confirmations_;
  IEventBus& bus_;
  IDisposer& disposer_;
  ICustomLifecycle& seasonLifecycle_;
  ICustomLifecycle& skipButtonLifecycle_;
  ICustomLifecycle& progressBarLifecycle_;
  ICustomLifecycle& rewardClaimLifecycle_;
  std::vector<EventSeasonRewardRowView*> spawnedRows_;
  int lastDisplayedSeason_ = 0;
};

}  // namespace lw
