#pragma once

#include <list>

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/reactive/observable.h"

namespace lw {

class IGameStateProvider;
class IOpenPanelCountService;

// A higher value opens first.
LW_ENUM(PanelQueuePriority, InMineAnimation = 0, ForcedInterstitial = 100, ProgressInterstitial = 110, Random = 200,
        FriendInviteIncentive = 300, EventSeasonReminder = 400, LuckyDraw = 500, LuckyWheel = 510,
        MysteryCalendar = 520, TimeLimitedOffers = 530, FacebookDisconnect = 600, PlayerBlocking = 610,
        EventSeasonAutoCollect = 700, DailyDeliveryReminder = 800, TargetedGifting = 900, SavegameNotSaved = 1000,
        SavegameDamaged = 1010);

// Lets popups that open by themselves take turns.
class IPanelQueueService {
 public:
  virtual ~IPanelQueueService() = default;

  // Each subscription waits in line, and gets one unit once it is first and the game has been playable, with no panel
  // open, for `panelDelay` seconds. Ending the subscription leaves the line.
  virtual Observable<Unit> OnPanelOpenOpportunity(PanelQueuePriority priority, float panelDelay) = 0;
};

class PanelQueueService final : public Implements<IPanelQueueService, IInitializable, IDisposable> {
 public:
  LW_INJECT(PanelQueueService(IOpenPanelCountService& panels, IGameStateProvider& gameState))
      : panels_(panels), gameState_(gameState) {}

  void Initialize() override;
  void Dispose() override;
  Observable<Unit> OnPanelOpenOpportunity(PanelQueuePriority priority, float panelDelay) override;

 private:
  struct PanelQueueEntry {
    int Id;
    Observer<Unit> Subscriber;
    PanelQueuePriority Priority;
    float PanelDelay;
  };

  void Add(PanelQueueEntry entry);
  void Remove(int id);
  bool CouldOpen() const;
  void TrySchedule();
  void OpenNext();

  IOpenPanelCountService& panels_;
  IGameStateProvider& gameState_;
  // By descending priority, then by arrival.
  std::list<PanelQueueEntry> queuedPanels_;
  int lastId_ = 0;
  SerialDisposable timer_;
  CompositeDisposable subscriptions_;
};

}  // namespace lw
