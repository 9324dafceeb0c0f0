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
#include "features/platform/scores.h"
#include "map/model/map_model.h"
#include "mine/economy/idle_cash.h"
#include "mine/production/tier/tier_events.h"
#include "player_services/statistics/statistics_interfaces.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame_progress.h"

namespace lw {
namespace {

// An upload's failure has been logged by the backend; the stream goes on.
void Upload(const Observable<Unit>& call, IDisposer& owner) {
  call.Subscribe(
      owner, [] {}, [](const Failure&) {});
}

}  // namespace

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
  // The level goes only while logged in, and a refusal ends nothing.
  auto levels = std::make_shared<Sampler>(
      Disposer(), [this](int level, int) { Upload(backend_.UpdatePlayerLevel(level), Disposer()); });
  CombineLatest(Observable<int>(score.CurrentScore()), Observable<bool>(login.IsConnectedAndLoggedIn()),
                [](int level, bool online) { return online ? level : -1; })
      .Where([](int level) { return level >= 0; })
      .Subscribe(Disposer(), [levels](int level) { levels->Offer(level, 0); });

  auto mineStatistics = std::make_shared<Sampler>(
      Disposer(), [this](int mine, int shaft) { Upload(backend_.UpdateMineStatistics(mine, shaft), Disposer()); });
  auto eventStatistics = std::make_shared<Sampler>(Disposer(), [this](int event, int shaft) {
    Upload(backend_.UpdateEventMineStatistics(event, shaft), Disposer());
  });
  Subscribe<CorridorUnlockEvent>(
      [&highest, &mineData, events, mineStatistics, eventStatistics](const CorridorUnlockEvent& built) {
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
  for (const auto& mine : mines) {
    if (!mine || mine->MineNumber != mineNumber) continue;
    for (const auto& corridor : mine->Tier.Corridors)
      if (corridor) shaft = std::max(shaft, corridor->Tier);
    break;
  }
  Upload(backend_.UpdateMineStatistics(mineNumber, shaft), Disposer());
}

}  // namespace lw
