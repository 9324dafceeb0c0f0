#pragma once

#include "engine/container/inject.h"
#include "features/events/seasons/season_interfaces.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/record.h"

namespace lw {

class IPurchaseInteractionTrackingService;
struct EventSavegame;
struct EventSeasonSavegame;
struct GeneralTutorialPersistence;
struct MineSavegame;
struct UpdateInfoSavegame;

// When the season start announcement and the season-end reminder may show (game level). The announcement is decided
// once, at the build; the reminder follows the end's countdown.
class EventSeasonInterstitialModel final : public Implements<IEventSeasonInterstitialModel> {
 public:
  LW_INJECT(EventSeasonInterstitialModel(IEventSeasonModel& seasons, const IEventSeasonInterstitialConfig& config,
                                         IEventSeasonTutorialModel& tutorial,
                                         IPurchaseInteractionTrackingService& funnel, IDisposer& disposer));

  ReadOnlyProperty<bool> IsCloseToSeasonEnd() const override { return isCloseToSeasonEnd_; }
  ReadOnlyProperty<bool> CanShowSeasonStartInterstitial() const override { return canShowStart_; }
  void OnShowInterstitial() override;
  void OnCloseInterstitial() override;
  void SetFeatureAnnouncementAsShown() override;

 private:
  bool ShouldShowEventSeason() const;

  IEventSeasonModel& seasons_;
  const IEventSeasonInterstitialConfig& config_;
  IPurchaseInteractionTrackingService& funnel_;
  ReadOnlyProperty<bool> isCloseToSeasonEnd_;
  ReadOnlyProperty<bool> canShowStart_;
};

// The season tutorial: active from level 2 or the pass bought, until the first season reward ever is collected
// (game level).
class EventSeasonTutorialModel final : public Implements<IEventSeasonTutorialModel> {
 public:
  LW_INJECT(EventSeasonTutorialModel(IEventSeasonModel& seasons, const IEventSeasonLevelImporter& levels,
                                     GeneralTutorialPersistence& tutorials, RecordList<MineSavegame>& mines,
                                     const IEventSeasonInterstitialConfig& config, IDisposer& disposer));

  ReadOnlyProperty<bool> TutorialActive() const override { return tutorialActive_; }
  bool EventSeasonInterstitialsUnlocked() const override;

 private:
  void Follow(IEventSeasonPersistence* season);
  void Recompute();

  GeneralTutorialPersistence& tutorials_;
  RecordList<MineSavegame>& mines_;
  const IEventSeasonInterstitialConfig& config_;
  ICustomLifecycle& seasonLifecycle_;
  int levelTwoExperience_ = 0;
  IEventSeasonPersistence* season_ = nullptr;
  ReactiveProperty<bool> tutorialActive_{false};
};

// The season points that past events of two themes were worth, told once after an update set the flag.
class UpdateInfoModel final : public Implements<IUpdateInfoModel> {
 public:
  LW_INJECT(UpdateInfoModel(UpdateInfoSavegame& record, RecordList<EventSavegame>& events,
                            RecordList<EventSeasonSavegame>& seasons))
      : record_(record), events_(events), seasons_(seasons) {}

  bool ShouldShowUpdateInfo() const override;
  int TakeGainedSeasonPoints() override;
  int CalculateGainedSeasonPoints() const override;
  // The points of an event's highest tier: 10 for tier 1 up to 310 for tier 11, else 0.
  static int CalculateEventSeasonExperiencePoints(int highestUnlockedRewardTier);

 private:
  UpdateInfoSavegame& record_;
  RecordList<EventSavegame>& events_;
  RecordList<EventSeasonSavegame>& seasons_;
};

}  // namespace lw
