/*
 * Decides when the season's pop-ups and its tutorial may show, from the state, the countdowns and
 * the player's progress. The interstitial model asks the tutorial model whether interstitials are
 * unlocked, and the tutorial model recomputes its own flag as points, pass and rewards change.
 * UpdateInfoModel stands apart from both: it adds up points from stored event records on request.
 */
#include "features/events/seasons/season_popups.h"

#include <array>

#include "analytics/purchase_interaction.h"
#include "domain/event_types.h"
#include "savegame/model/event_records.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/player_records.h"
#include "tutorial_flags/tutorial_persistence.h"

namespace lw {
namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

}  // namespace

EventSeasonInterstitialModel::EventSeasonInterstitialModel(IEventSeasonModel& seasons,
                                                           const IEventSeasonInterstitialConfig& config,
                                                           IEventSeasonTutorialModel& tutorial,
                                                           IPurchaseInteractionTrackingService& funnel,
                                                           IDisposer& disposer)
    : seasons_(seasons), config_(config), funnel_(funnel) {
  // The window in seconds: 3 days give 259,200, and the reminder needs strictly less than that
  // left. After the end the countdown is 0, so the reminder can still show until the state becomes
  // NoSeason.
  const std::int64_t window = config_.DaysPreSeasonEndToShowInterstitial() * SecondsPerDay;
  isCloseToSeasonEnd_ =
      CombineLatest(seasons_.EndTimeLeftSeconds(), seasons_.SeasonState(),
                    [this, window](std::int64_t left, EventSeasonState state) {
                      // ShouldShowEventSeason is no input of the stream, so a change of its flag
                      // or of the points counts only when the countdown or the state next reports
                      // a value.
                      return window > left && state != EventSeasonState::NoSeason && ShouldShowEventSeason();
                    })
          .DistinctUntilChanged()
          .ToReadOnlyProperty(disposer, false);
  // EventSeasonModel runs its first UpdateTimers in its constructor, so the season and its state
  // are already there to be read.
  const IEventSeasonPersistence* latest = seasons_.LatestEventSeason().Value();
  const bool canShowStart =
      latest && !latest->ShowedSeasonAnnouncementInterstitial().Value() &&
      seasons_.SeasonState().Value() == EventSeasonState::SeasonActive && tutorial.EventSeasonInterstitialsUnlocked() &&
      config_.DaysPreSeasonEndToNotShowStartInterstitial() * SecondsPerDay < seasons_.EndTimeLeftSeconds().Value();
  canShowStart_ = ReadOnlyProperty<bool>::Constant(canShowStart);
}

// The flag lies in the season's own record, so having seen the reminder in one season does not
// silence it in another.
bool EventSeasonInterstitialModel::ShouldShowEventSeason() const {
  const IEventSeasonPersistence* latest = seasons_.LatestEventSeason().Value();
  return latest && !latest->ShowedInterstitial().Value() && latest->ExperiencePoints().Value() > 0;
}

void EventSeasonInterstitialModel::OnShowInterstitial() {
  // Without a season there is no flag to set, but the recording starts all the same;
  // OnCloseInterstitial ends it.
  if (IEventSeasonPersistence* latest = seasons_.LatestEventSeason().Value()) latest->ShowedInterstitial().Set(true);
  funnel_.StartRecording(InteractionAccessPoint::InterstitialSeasonEnd, {});
}

void EventSeasonInterstitialModel::OnCloseInterstitial() {
  funnel_.EndRecording(InteractionExitPoint::SeasonEndInterstitialClose, {});
}

// Leaves CanShowSeasonStartInterstitial as it is, since that value is constant; the flag counts
// when the model is next built.
void EventSeasonInterstitialModel::SetFeatureAnnouncementAsShown() {
  if (IEventSeasonPersistence* latest = seasons_.LatestEventSeason().Value())
    latest->ShowedSeasonAnnouncementInterstitial().Set(true);
}

EventSeasonTutorialModel::EventSeasonTutorialModel(IEventSeasonModel& seasons, const IEventSeasonLevelImporter& levels,
                                                   GeneralTutorialPersistence& tutorials,
                                                   RecordList<MineSavegame>& mines,
                                                   const IEventSeasonInterstitialConfig& config, IDisposer& disposer)
    : tutorials_(tutorials),
      mines_(mines),
      config_(config),
      seasonLifecycle_(CustomLifecycle::Create(disposer)),
      levelTwoExperience_(levels.GetTotalExperiencePoints(2)) {
  disposer.OnDisposal([active = tutorialActive_] { active.Dispose(); });
  seasons.LatestEventSeason().Subscribe(disposer, [this](IEventSeasonPersistence* season) {
    // A null season is passed over, and the model stays with the one it followed last.
    if (season) Follow(season);
  });
  tutorials_.SeasonRewardCollectedAtLeastOnce.Subscribe(disposer, [this] { Recompute(); });
}

void EventSeasonTutorialModel::Follow(IEventSeasonPersistence* season) {
  seasonLifecycle_.Reset();
  // Set before the subscriptions, because one that reports its current value at once runs
  // Recompute, which reads season_.
  season_ = season;
  season->ExperiencePoints().Subscribe(seasonLifecycle_, [this] { Recompute(); });
  season->IsPremiumOfferBought().Subscribe(seasonLifecycle_, [this] { Recompute(); });
  season->CollectedRewards().ObserveCountChanged(true).Subscribe(seasonLifecycle_, [this] { Recompute(); });
}

void EventSeasonTutorialModel::Recompute() {
  // The tutorial flag can report before a first season has come.
  if (!season_) return;
  // The pass alone is enough, and so are points equal to the level 2 total. With a total of 100,
  // 99 points without the pass do not count as progress.
  const bool progressed =
      season_->IsPremiumOfferBought().Value() || season_->ExperiencePoints().Value() >= levelTwoExperience_;
  tutorialActive_.Set(!tutorials_.SeasonRewardCollectedAtLeastOnce.Value() && progressed &&
                      season_->CollectedRewards().Count() == 0);
}

bool EventSeasonTutorialModel::EventSeasonInterstitialsUnlocked() const {
  // A second mine or one prestige unlocks at once; otherwise the corridors of the first mine
  // decide. With a threshold of 5, a single mine without prestige stays locked at 4 corridors. The
  // check for an empty list guards front().
  if (mines_.size() > 1) return true;
  for (const auto& mine : mines_) {
    if (mine->PrestigeCount > 0) return true;
  }
  return !mines_.empty() &&
         static_cast<int>(mines_.front()->Tier.Corridors.size()) >= config_.TearToUnlockSeasonStartInterstitial();
}

bool UpdateInfoModel::ShouldShowUpdateInfo() const {
  return record_.ShouldShowUpdateInfo;
}

int UpdateInfoModel::TakeGainedSeasonPoints() {
  // Clears the flag, so ShouldShowUpdateInfo has to be asked before this call.
  // CalculateGainedSeasonPoints changes nothing and can be repeated.
  record_.ShouldShowUpdateInfo = false;
  return CalculateGainedSeasonPoints();
}

int UpdateInfoModel::CalculateGainedSeasonPoints() const {
  // Without a record of season 1 there are no points, whatever the events hold.
  if (!FindRecord(seasons_, &EventSeasonSavegame::SeasonId, 1)) return 0;
  int points = 0;
  // Each matching event counts the value of its highest tier, not the sum of the tiers below:
  // tiers 3 and 11 give 70 + 310 = 380.
  for (const auto& event : events_) {
    if (event->EventMineResource == EventMineResource::Magic ||
        event->EventMineResource == EventMineResource::SolarSystem)
      points += CalculateEventSeasonExperiencePoints(event->HighestUnlockedRewardTier);
  }
  return points;
}

int UpdateInfoModel::CalculateEventSeasonExperiencePoints(int highestUnlockedRewardTier) {
  static constexpr std::array<int, 11> Points = {10, 20, 70, 80, 90, 100, 150, 160, 170, 230, 310};
  // Keeps the index within the table: tier 4 reads Points[3], which is 80, while tiers 0 and 12
  // give 0.
  if (highestUnlockedRewardTier < 1 || highestUnlockedRewardTier > 11) return 0;
  return Points[static_cast<std::size_t>(highestUnlockedRewardTier - 1)];
}

}  // namespace lw
