#pragma once

#include "engine/container/inject.h"
#include "features/events/seasons/season_interfaces.h"
#include "framework/lifetime/disposer.h"

namespace lw {

class IEventBus;
class IPremiumCurrencyProvider;

// The level that an amount of experience reaches in a season: the highest level up to the season's last whose
// threshold it meets; 1 below the first threshold.
int GetSeasonLevel(const IEventSeasonRewardsImporter& rewards, const IEventSeasonLevelImporter& levels, int seasonId,
                   int experience);

// The latest season's experience and level (game level). The model's experience and the season's stored one follow
// each other both ways while the season is the latest.
class EventSeasonExperiencePointsModel final : public Implements<IEventSeasonExperiencePointsModel> {
 public:
  LW_INJECT(EventSeasonExperiencePointsModel(const IEventMineRewardExperienceImporter& tierExperience,
                                             const IEventSeasonRewardsImporter& rewards,
                                             const IEventSeasonLevelImporter& levels, IEventSeasonModel& seasons,
                                             IPremiumCurrencyProvider& superCash, IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<int> ExperiencePoints() const override { return experiencePoints_; }
  ReadOnlyProperty<int> Level() const override { return level_; }
  void SkipLevel(int level) override;

 private:
  void Follow(IEventSeasonPersistence* season);
  void GainExperience(int tier);
  int CurrentLevel(int experience) const;

  const IEventMineRewardExperienceImporter& tierExperience_;
  const IEventSeasonRewardsImporter& rewards_;
  const IEventSeasonLevelImporter& levels_;
  IEventSeasonModel& seasons_;
  IPremiumCurrencyProvider& superCash_;
  IEventBus& bus_;
  ICustomLifecycle& seasonLifecycle_;
  ReactiveProperty<int> experiencePoints_{0};
  ReactiveProperty<int> level_{0};
};

}  // namespace lw
