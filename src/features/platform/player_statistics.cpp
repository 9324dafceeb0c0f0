/*
 * Gathers a player's figures and hands them to the statistics backend by two routes. The
 * calculator derives idle cash and badge figures on request, and the updater puts them into a
 * complete record with the other sources whenever its timer or a season pass purchase fires. The
 * backend model instead reacts to single changes, a new level or a newly built shaft, and passes
 * them through samplers that limit how often an upload starts. It also uploads the highest mine
 * once while being constructed.
 */
#include "features/platform/player_statistics.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ads/ads_persistence.h"
#include "backend/connections/login.h"
#include "backend/features/statistics.h"
#include "domain/mine_identifier.h"
#include "features/events/badges/event_badges_interfaces.h"
#include "features/events/events_interfaces.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/platform/scores.h"
#include "map/model/map_model.h"
#include "mine/economy/idle_cash.h"
#include "mine/production/tier/tier_events.h"
#include "player_services/statistics/statistics_interfaces.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame_progress.h"

namespace lw {
namespace {

// The weights rise by one with each better badge, and CombinedBadgesValue adds them up: two Bronze
// and one Gold give 2 + 2 + 4 = 8.
int BadgeWeight(EventBadgeType badge) {
  switch (badge) {
    case EventBadgeType::None: return 0;
    case EventBadgeType::Participation: return 1;
    case EventBadgeType::Bronze: return 2;
    case EventBadgeType::Silver: return 3;
    case EventBadgeType::Gold: return 4;
    case EventBadgeType::Elite: return 5;
  }
  // Each case returns, so only a value outside the list gets here; a new badge type needs a weight
  // above, or CombinedBadgesValue throws once a player holds one.
  throw ArgumentOutOfRangeError("A badge type without a weight");
}

// An upload's failure has been logged by the backend; the stream goes on.
void Upload(const Observable<Unit>& call, IDisposer& owner) {
  call.Subscribe(
      owner, [] {}, [](const Failure&) {});
}

}  // namespace

PlayerStatisticsCalculator::PlayerStatisticsCalculator(const IAllMinesIdleCashProvider& idleCash,
                                                       const IMineIdentifierData& mines, IEventBadgesMapModel* badges)
    : idleCash_(idleCash), mines_(mines), badges_(badges) {}

double PlayerStatisticsCalculator::IdleCashPerSec(ContinentType continent) const {
  double sum = 0;
  for (const auto& [mineId, provider] : idleCash_.AllMinesIdleCash()) {
    // The order of the tests skips mines without a provider first and keeps the continent lookup
    // to normal mines.
    if (provider && mines_.IsNormalMine(mineId) && mines_.GetContinentType(mineId) == continent)
      sum += provider->IdleCashPerSec().Value();
  }
  return sum;
}

int PlayerStatisticsCalculator::BadgesOfType(EventBadgeType badge) const {
  if (!badges_) return 0;
  const std::vector<IEventBadgeModel*>& models = badges_->EventBadgeModels().Value();
  return static_cast<int>(std::count_if(models.begin(), models.end(), [badge](const IEventBadgeModel* model) {
    return model->EventBadgeType() == badge;
  }));
}

int PlayerStatisticsCalculator::FastestEventTime() const {
  if (!badges_) return 0;
  std::optional<double> fastest;
  for (const IEventBadgeModel* model : badges_->EventBadgeModels().Value()) {
    if (const std::optional<TimeSpan> time = model->TimeToComplete())
      fastest = std::min(fastest.value_or(time->TotalSeconds()), time->TotalSeconds());
  }
  // Fractions are cut only after the comparison: 90.7 and 75.9 seconds give 75.
  return fastest ? static_cast<int>(std::floor(*fastest)) : 0;
}

int PlayerStatisticsCalculator::CombinedBadgesValue() const {
  if (!badges_) return 0;
  int sum = 0;
  for (const IEventBadgeModel* model : badges_->EventBadgeModels().Value()) sum += BadgeWeight(model->EventBadgeType());
  return sum;
}

// The mainland star count is read once here and repeated in each record, while Build asks the
// other sources anew.
PlayerStatisticsUpdater::PlayerStatisticsUpdater(IPlayerStatisticsUpdater& updater, IStatisticsPersistence& persistence,
                                                 const IHighestContinentTypeProvider& highest,
                                                 const IPlayerStatisticsCalculator& calculator,
                                                 const ISavegameProgressCalculator& progress,
                                                 IAdvertisementsPersistence& advertisements,
                                                 const IImpossibleIslandMedalsModel& medals)
    : highest_(highest),
      calculator_(calculator),
      progress_(progress),
      advertisements_(advertisements),
      medals_(medals),
      mainlandStars_(progress.MainlandStarsAcquired()) {
  // CombineLatest emits when either source does, once both have a value: the timer's first tick
  // comes at 0 seconds, and a purchase between ticks gives a record of its own without shifting
  // the timer.
  CombineLatest(Observable<int>(persistence.LastPurchasedEventSeasonPass()), Timer(0, UpdateIntervalSeconds),
                [](int seasonPass, std::int64_t) { return seasonPass; })
      .Subscribe(Disposer(), [this, &updater](int seasonPass) { updater.SetStatistics(Build(seasonPass)); });
}

PlayerStatisticsData PlayerStatisticsUpdater::Build(int lastPurchasedEventSeasonPass) const {
  const auto idle = [this](ContinentType continent) { return calculator_.IdleCashPerSec(continent); };
  const auto badges = [this](EventBadgeType badge) { return calculator_.BadgesOfType(badge); };
  return {.HighestUnlockedMine = highest_.HighestUnlockedMineNumber(),
          .HighestUnlockedMineShaft = highest_.HighestUnlockedMineShaft(),
          .MainlandStars = mainlandStars_,
          .FastestEventTime = calculator_.FastestEventTime(),
          .ParticipationBadges = badges(EventBadgeType::Participation),
          .BronzeBadges = badges(EventBadgeType::Bronze),
          .SilverBadges = badges(EventBadgeType::Silver),
          .GoldBadges = badges(EventBadgeType::Gold),
          .EliteBadges = badges(EventBadgeType::Elite),
          .CombinedBadgesValue = calculator_.CombinedBadgesValue(),
          .RegularIdleCash = idle(ContinentType::Regular),
          .IceIdleCash = idle(ContinentType::Ice),
          .FireIdleCash = idle(ContinentType::Fire),
          .DawnIdleCash = idle(ContinentType::Dawn),
          .DuskIdleCash = idle(ContinentType::Dusk),
          .AncientIdleCash = idle(ContinentType::Ancient),
          .LastPurchasedEventSeasonPass = lastPurchasedEventSeasonPass,
          .ImpossibleIslandMedals = medals_.TotalMedalsEarnedAmount().Value(),
          .TotalPlayTimeSeconds = progress_.OverallPlayTimeInSeconds(),
          .LastAdWatchedTime = advertisements_.LastVideoAdWatchedInHours().Value()};
}

// Offers at 0, 10 and 20 seconds show the rule: the first is sent at once, the second is
// overwritten by the third, and the third goes at 30 seconds, which starts another 30 seconds of
// cooling down.
class BackendStatisticsModel::Sampler {
 public:
  Sampler(IDisposer& owner, Callback<void(int, int)> send) : owner_(owner), send_(std::move(send)) {}

  void Offer(int first, int second) {
    latest_ = {first, second};
    if (waiting_) return;
    if (!coolingDown_) return Flush();
    waiting_ = true;
  }

 private:
  void Flush() {
    if (!latest_) return;
    const auto [first, second] = *std::exchange(latest_, std::nullopt);
    send_(first, second);
    coolingDown_ = true;
    After(owner_, SampleIntervalSeconds, [this] {
      coolingDown_ = false;
      // waiting_ is cleared before the flush, so an offer during the new cooldown can ask for a
      // flush again. Without a waiting offer the sampler falls idle, and the next one goes out at
      // once.
      if (std::exchange(waiting_, false)) Flush();
    });
  }

  IDisposer& owner_;
  Callback<void(int, int)> send_;
  std::optional<std::pair<int, int>> latest_;
  bool coolingDown_ = false;
  bool waiting_ = false;
};

BackendStatisticsModel::BackendStatisticsModel(IReactiveScoreCalculator& score,
                                               const IHighestContinentTypeProvider& highest,
                                               RecordList<MineSavegame>& mines, ILoginService& login,
                                               IStatisticsBackend& backend, IEventMineService* events,
                                               const IMineIdentifierData& mineData)
    : backend_(backend) {
  // The level goes only while logged in, and a refusal ends nothing. The server keeps the level that it was told
  // last, so only a level that has changed since the scene was built is told.
  auto levels = std::make_shared<Sampler>(
      Disposer(), [this](int level, int) { Upload(backend_.UpdatePlayerLevel(level), Disposer()); });
  // Being offline turns the level into -1, which the filter drops. Logging in makes CombineLatest
  // emit again, so a level of 40 reached offline is offered then.
  CombineLatest(Observable<int>(score.CurrentScore()).SkipLatestValueOnSubscribe(),
                Observable<bool>(login.IsConnectedAndLoggedIn()),
                [](int level, bool online) { return online ? level : -1; })
      .Where([](int level) { return level >= 0; })
      .Subscribe(Disposer(), [levels](int level) { levels->Offer(level, 0); });

  // Mine and event shafts have a sampler each, so a shaft in one cannot overwrite or delay a
  // pending one in the other.
  auto mineStatistics = std::make_shared<Sampler>(
      Disposer(), [this](int mine, int shaft) { Upload(backend_.UpdateMineStatistics(mine, shaft), Disposer()); });
  auto eventStatistics = std::make_shared<Sampler>(Disposer(), [this](int event, int shaft) {
    Upload(backend_.UpdateEventMineStatistics(event, shaft), Disposer());
  });
  Subscribe<CorridorUnlockEvent>(
      [&highest, &mineData, events, mineStatistics, eventStatistics](const CorridorUnlockEvent& built) {
        // The highest mine is looked up at each event, so a newly unlocked mine takes over by
        // itself. Of the other mines only event mines are reported, under the current event's id
        // instead of the mine number.
        if (built.Mine == highest.HighestUnlockedMineNumber()) return mineStatistics->Offer(built.Mine, built.Tier);
        if (!mineData.IsEventMine(built.Mine) || !events) return;
        if (const IEventDataModel* current = events->CurrentEvent())
          eventStatistics->Offer(current->EventID(), built.Tier);
      });
  UploadStatisticsFromSavegame(highest, mines);
}

void BackendStatisticsModel::UploadStatisticsFromSavegame(const IHighestContinentTypeProvider& highest,
                                                          RecordList<MineSavegame>& mines) {
  const int mineNumber = highest.HighestUnlockedMineNumber();
  int shaft = 0;
  // The first record with the mine's number decides, and its deepest shaft counts: tiers 1, 2 and
  // 5 give 5. Empty entries are skipped.
  for (const auto& mine : mines) {
    if (!mine || mine->MineNumber != mineNumber) continue;
    for (const auto& corridor : mine->Tier.Corridors)
      if (corridor) shaft = std::max(shaft, corridor->Tier);
    break;
  }
  // With no matching record or no shaft, this still goes out with 0. It bypasses the sampler, so a
  // shaft built right afterwards is not held back by it.
  Upload(backend_.UpdateMineStatistics(mineNumber, shaft), Disposer());
}

}  // namespace lw
