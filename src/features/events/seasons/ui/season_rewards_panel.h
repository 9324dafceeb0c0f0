#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/view.h"
#include "features/events/seasons/season_events.h"
#include "features/events/seasons/ui/season_reward_rows.h"
#include "features/events/seasons/ui/season_reward_views.h"
#include "framework/lifetime/base_classes.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class ICustomLifecycle;
class IEventBus;
class IEventSeasonAnimationsConfig;
class IEventSeasonConfig;
class IEventSeasonExperiencePointsModel;
class IEventSeasonLevelImporter;
class IEventSeasonModel;
class IEventSeasonPersistence;
class IEventSeasonProxy;
class IEventSeasonRewardsImporter;
class IEventSeasonRewardsModel;
class IEventSeasonTutorialModel;
class IUiClock;
class IUiClockPool;

// The header's level: the current level's shield, the bar toward the next level with its count, and the next level's
// shield.
class EventSeasonLevelBarView final : public View {
 public:
  // The bar's fill and the shields, as with or without the pass.
  void SetLook(const Sprite& fill, const Sprite& shield);
  // `progress` runs from 0 to 1 on the way to the next level.
  void ShowLevel(int level, float progress, std::string text);
  // The last level: the bar full and no next shield.
  void ShowLastLevel(int level, std::string text);

 private:
  Node& bar_ = Child("ProgressBar");
  Image& fill_ = Child<Image>("ProgressBar/ProgressBarFill");
  Label& text_ = Child<Label>("LevelText");
  Image& currentShield_ = Child<Image>("CurrentLevelShield");
  Label& current_ = Child<Label>("CurrentLevelShield/CurrentLevel");
  Image& nextShield_ = Child<Image>("NextLevelShield");
  Label& next_ = Child<Label>("NextLevelShield/NextLevel");
};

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
  EventSeasonLevelBarView& LevelBar = Attach<EventSeasonLevelBarView>("Level");

  void SetTimerText(std::string text) { timerText_.SetText(std::move(text)); }
  // Without the pass, the pass button and the veil over the pass's column.
  void SetOfferBought(bool bought);
  // The ticking clock while the season runs; a still one once it has ended.
  void SetSeasonState(EventSeasonState state);
  void SetPremiumPassIcon(const Sprite& sprite) { premiumPassIcon_.SetSprite(sprite); }
  void SetRegularPassIcon(const Sprite& sprite) { regularPassIcon_.SetSprite(sprite); }
  // 1 is the top, 0 the bottom.
  void ScrollToNormalizedPosition(float position);
  // Puts that row near the middle of the list.
  void ScrollToPosition(int row, float rowSize);

 private:
  Label& timerText_ = Child<Label>("Timer/TimerText");
  Node& nonAnimatedClock_ = Child("Timer/NonAnimatedClock");
  Node& offerLockedOverlay_ = Child("List/OfferLockedOverlay");
  Image& regularPassIcon_ = Child<Image>("RegularPassIcon");
  Image& premiumPassIcon_ = Child<Image>("PremiumPassIcon");
  ScrollView& scroll_ = Child<ScrollView>("List/Scroll");
};

// The season's level and the experience path: the header's bar and shields, each row's part of the path, grown from
// the experience last shown to the current one; and the banner that explains experience.
class EventSeasonProgress {
 public:
  LW_INJECT(EventSeasonProgress(EventSeasonRewardView& view, EventSeasonRewardRowList& rows,
                                IEventSeasonExperiencePointsModel& experience, IEventSeasonRewardsImporter& rewardTable,
                                IEventSeasonLevelImporter& levels, const IEventSeasonAnimationsConfig& animations,
                                IEventBus& bus, IDisposer& disposer));

  void Show(IEventSeasonPersistence& season, IDisposer& owner);

 private:
  void UpdateTopProgressBar(int experience, int level, int seasonId);
  void OnExperiencePointsChanged(IEventSeasonPersistence& season);
  void UpdateProgressBars(int from, int to, bool animate);
  void UpdateProgressBar(double experience, int minLevel, int maxLevel, const std::vector<int>& thresholds);

  EventSeasonRewardView& view_;
  EventSeasonRewardRowList& rows_;
  IEventSeasonExperiencePointsModel& experience_;
  IEventSeasonRewardsImporter& rewardTable_;
  IEventSeasonLevelImporter& levels_;
  const IEventSeasonAnimationsConfig& animations_;
  IEventBus& bus_;
  ICustomLifecycle& progressLifecycle_;
};

// The pass on the season pass screen: the tracks' icons and header, the looks with and without it, its button and the
// banner over its locked column; and the tutorial's arrow on the reward to claim first.
class EventSeasonPassLook {
 public:
  LW_INJECT(EventSeasonPassLook(EventSeasonRewardView& view, EventSeasonRewardRowList& rows,
                                const IEventSeasonConfig& config, IEventSeasonProxy& proxy,
                                IEventSeasonRewardsModel& rewards, IEventSeasonTutorialModel& tutorial,
                                IEventSeasonExperiencePointsModel& experience, IEventBus& bus, IDisposer& disposer));

  void Show(IEventSeasonPersistence& season, IDisposer& owner);

 private:
  void ShowHeaderRow();
  void ShowBought(bool bought);
  void UpdateTutorialArrow(IEventSeasonPersistence& season, bool tutorialActive, bool bought, int level);

  EventSeasonRewardView& view_;
  EventSeasonRewardRowList& rows_;
  const IEventSeasonConfig& config_;
  IEventSeasonProxy& proxy_;
  IEventSeasonRewardsModel& rewards_;
  IEventSeasonTutorialModel& tutorial_;
  IEventSeasonExperiencePointsModel& experience_;
  IEventBus& bus_;
};

// The time left in the season while it runs, on a ticking clock; a still one, and its end, once it has ended.
class EventSeasonTimer final : public Implements<IInitializable> {
 public:
  LW_INJECT(EventSeasonTimer(EventSeasonRewardView& view, IUiClockPool& clocks, IEventSeasonModel& season,
                             IDisposer& disposer));

  void Initialize() override;

 private:
  void Show(EventSeasonState state);
  void UpdateTime(std::int64_t seconds, IUiClock& clock);

  EventSeasonRewardView& view_;
  IUiClockPool& clocks_;
  IEventSeasonModel& season_;
  IDisposer& disposer_;
  ICustomLifecycle& lifecycle_;
};

// Fills the season pass screen from the latest season, anew whenever another season comes: its rows, their rewards,
// the skips, the experience path and the pass. It lives as long as one opening of the overview panel.
class EventSeasonRewardsController final : public Implements<IInitializable> {
 public:
  LW_INJECT(EventSeasonRewardsController(IEventSeasonModel& season, IEventSeasonProxy& proxy,
                                         EventSeasonRewardRowList& rows, EventSeasonRowRewards& rewards,
                                         EventSeasonProgress& progress, EventSeasonLevelSkips& skips,
                                         EventSeasonPassLook& pass, IDisposer& disposer));

  void Initialize() override;

 private:
  void Show(IEventSeasonPersistence& season);

  IEventSeasonModel& season_;
  IEventSeasonProxy& proxy_;
  EventSeasonRewardRowList& rows_;
  EventSeasonRowRewards& rewards_;
  EventSeasonProgress& progress_;
  EventSeasonLevelSkips& skips_;
  EventSeasonPassLook& pass_;
  IDisposer& disposer_;
  ICustomLifecycle& seasonLifecycle_;
};

}  // namespace lw
