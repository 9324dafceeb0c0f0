/*
 * Turns unlocked event reward tiers and paid level skips into season experience, and derives the
 * season level from it. Every change goes through experiencePoints_: its listener recomputes
 * level_, and the two-way link made in Follow carries the value into the latest season's record.
 * When another season becomes the latest, the old link is cut before the new one is made, so one
 * season's points never land in another's record.
 */
#include "features/events/seasons/season_experience.h"

#include <algorithm>

#include "analytics/transactions.h"
#include "currency/super_cash.h"
#include "engine/core/errors.h"
#include "features/events/rewards/event_rewards_events.h"
#include "features/events/seasons/season_transactions.h"
#include "framework/events/event_bus.h"
#include "items/items_events.h"

namespace lw {

int GetSeasonLevel(const IEventSeasonRewardsImporter& rewards, const IEventSeasonLevelImporter& levels, int seasonId,
                   int experience) {
  // Scans downwards so that the first threshold met is the highest. With thresholds 0, 100 and
  // 250, 120 points fail level 3 and stop at level 2.
  for (int level = rewards.GetMaxLevel(seasonId); level >= 1; --level) {
    if (experience >= levels.GetTotalExperiencePoints(level)) return level;
  }
  return 1;
}

EventSeasonExperiencePointsModel::EventSeasonExperiencePointsModel(
    const IEventMineRewardExperienceImporter& tierExperience, const IEventSeasonRewardsImporter& rewards,
    const IEventSeasonLevelImporter& levels, IEventSeasonModel& seasons, IPremiumCurrencyProvider& superCash,
    IEventBus& bus, IDisposer& disposer)
    : tierExperience_(tierExperience),
      rewards_(rewards),
      levels_(levels),
      seasons_(seasons),
      superCash_(superCash),
      bus_(bus),
      seasonLifecycle_(CustomLifecycle::Create(disposer)) {
  // Captures the property handles instead of this, so the callback does not need the model to
  // exist still.
  disposer.OnDisposal([experience = experiencePoints_, level = level_] {
    experience.Dispose();
    level.Dispose();
  });
  experiencePoints_.Subscribe(disposer, [this](int experience) { level_.Set(CurrentLevel(experience)); });
  seasons_.LatestEventSeason().Subscribe(disposer, [this](IEventSeasonPersistence* season) { Follow(season); });
  bus_.OnEvent<EventRewardUnlockedEvent>().Subscribe(disposer, [this](const EventRewardUnlockedEvent& event) {
    if (seasons_.SeasonState().Value() == EventSeasonState::SeasonActive) GainExperience(event.Tier);
  });
}

void EventSeasonExperiencePointsModel::Follow(IEventSeasonPersistence* season) {
  // Has to come first: with the old link still in place, the -1 below would be written into the
  // previous season's record.
  seasonLifecycle_.Reset();
  if (!season) {
    experiencePoints_.Set(-1);
    level_.Set(0);
    return;
  }
  const ReactiveProperty<int> stored = season->ExperiencePoints();
  // The order matters: the model takes the stored points first. The other way round, its old
  // value, such as -1, would overwrite the record.
  experiencePoints_.Follow(seasonLifecycle_, stored);
  stored.Follow(seasonLifecycle_, experiencePoints_);
  // The level depends on the season's last level too, so it is recomputed even if both seasons
  // hold equal points.
  level_.Set(CurrentLevel(experiencePoints_.Value()));
}

int EventSeasonExperiencePointsModel::CurrentLevel(int experience) const {
  const IEventSeasonPersistence* season = seasons_.LatestEventSeason().Value();
  return season ? GetSeasonLevel(rewards_, levels_, season->SeasonId(), experience) : 0;
}

void EventSeasonExperiencePointsModel::GainExperience(int tier) {
  const IEventSeasonPersistence* season = seasons_.LatestEventSeason().Value();
  if (!season) return;
  const int cap = levels_.GetTotalExperiencePoints(rewards_.GetMaxLevel(season->SeasonId()));
  // Added as long long so the sum can not overflow before it is capped: 950 plus 80 with a cap of
  // 1000 gives 1000.
  const long long gained =
      static_cast<long long>(experiencePoints_.Value()) + tierExperience_.GetExperiencePoints(tier);
  experiencePoints_.Set(static_cast<int>(std::min<long long>(cap, gained)));
}

void EventSeasonExperiencePointsModel::SkipLevel(int level) {
  const IEventSeasonPersistence* season = seasons_.LatestEventSeason().Value();
  if (!season) throw InvalidOperationError("Can not skip level when no season is active.");
  // The caller names the level it means to leave, so a request made before a level-up is refused
  // instead of buying a further level.
  if (level != level_.Value())
    throw ArgumentError("Can not skip level when current level is different (Parameter 'level')");
  const int max = rewards_.GetMaxLevel(season->SeasonId());
  if (level == max) throw InvalidOperationError("Can not skip level, when at max level.");
  const int cost = levels_.GetCostToSkipLevel(level);
  // Progress within the level is kept: with thresholds 100, 250 and 450 for levels 2 to 4, 130
  // points become 280. The step to last level 4 lands on exactly 450, never above the cap. The
  // tables are read before paying, so a missing row throws with nothing spent.
  const int experience = level + 1 == max ? levels_.GetTotalExperiencePoints(max)
                                          : experiencePoints_.Value() + levels_.GetExperiencePointsToNextLevel(level);
  const bool paid =
      superCash_.SuperCash().TrySpend(cost, {.Source = TransactionSource::SkipEventSeasonLevel,
                                             .Context = AnalyticsContextGenerator::SeasonLevelSkip(season->SeasonId()),
                                             .Received = {CreateSkipSeasonEventLevelTransactionData(level + 1)}});
  if (!paid) {
    bus_.Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = static_cast<double>(cost)});
    return;
  }
  // Reached only once paid; this one write also updates the level and the stored record.
  experiencePoints_.Set(experience);
}

}  // namespace lw
