/*
 * Works out what each mine has to tell the player and shows it as a badge or a line of text.
 * MapMineNotificationModel joins cash, barrier state and the dismissal saved in the mine's record
 * into one visibility flag; Notification() combines that flag with the barrier state into a
 * MapNotification, which the view draws. The dismiss controller writes the dismissal when the
 * player looks at the open mine. The transform service holds the node on which each mine's things
 * are hung, and forgets them all when the mine is switched.
 */
#include "map/view/notifications.h"

#include "mine/economy/economy_events.h"

#include "engine/animation/animator.h"
#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "framework/events/game_events.h"
#include "localization/script_localization.h"
#include "map/camera/camera_switch.h"
#include "map/model/map_model.h"
#include "mine/production/tier/tier_events.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

// Visibility alone is not enough: a barrier that only lacks money yields None even when visible is
// true. When no barrier can be started for want of tiers or regions, the notice is about the next
// shaft instead.
MapNotificationType GetNotificationState(bool visible, UnlockState unlockState) {
  if (!visible) return MapNotificationType::None;
  switch (unlockState) {
    case UnlockState::NotPossibleNotEnoughTiers:
    case UnlockState::NotPossibleAllRegionsUnlocked: return MapNotificationType::MineShaftAvaliable;
    case UnlockState::NotPossibleNoMoney: return MapNotificationType::None;
    case UnlockState::Possible: return MapNotificationType::BarrierAvaliable;
    case UnlockState::Unlocking: return MapNotificationType::BarrierProgress;
    case UnlockState::Unlocked: return MapNotificationType::BarrierComplete;
  }
  throw ArgumentOutOfRangeError("unlockState");
}

std::string MapNotification::Text() const {
  switch (Type) {
    case MapNotificationType::MineShaftAvaliable: return ScriptLocalization::MineShaftAvailable();
    case MapNotificationType::BarrierAvaliable: return ScriptLocalization::BarrierAvailable();
    case MapNotificationType::BarrierProgress:
      return ScriptLocalization::Barrier() + ": <color=yellow>" +
             NumberFormatter::ConvertTimeToString(static_cast<double>(SecondsLeft)) + "</color>";
    case MapNotificationType::BarrierComplete: return ScriptLocalization::BarrierComplete("<color=green>", "</color>");
    case MapNotificationType::None: return {};
  }
  throw ArgumentOutOfRangeError("mapNotificationType");
}

MapMineNotificationModel::MapMineNotificationModel(AbstractMineModel& mine, Savegame& savegame, ICashModel& cash,
                                                   IEventBus& bus, IDisposer& disposer)
    : mine_(mine.IsEventMine() ? nullptr : dynamic_cast<UnlockedMineModel*>(&mine)),
      isSuperMine_(mine.IsSuperMine()),
      record_(FindRecord(savegame.Mines, &MineSavegame::MineNumber, mine.MineNumber())) {
  if (!mine_) return;
  const CashBalance balance = cash.GetCash(mine.CashType());
  const auto refresh = [this, balance] {
    // The cash check has to come first. It also refreshes mineShaftAvailable_, which
    // OnBarrierChanged reads, and with the operands swapped a dismissed notice would skip that
    // refresh.
    notificationVisible_.Set(CheckIfCashAvailable(balance.Value()) && IsNotDismissed());
  };
  // Asked once, at construction. Mines that are not selected then are refreshed by their cash
  // balance alone.
  if (mine.IsSelected()) {
    bus.OnEvent<CorridorUnlockEvent>().Subscribe(disposer, refresh);
    mine_->MineRegionModel().UnlockState().Subscribe(disposer, [this](UnlockState state) { OnBarrierChanged(state); });
  }
  balance.Subscribe(disposer, refresh);
}

Observable<MapNotification> MapMineNotificationModel::Notification() const {
  if (!mine_) return Observable<MapNotification>::Return({});
  const IMineRegionModel& region = mine_->MineRegionModel();
  // SwitchMap drops the countdown as soon as the type changes, so a late second cannot overwrite
  // the notice that follows it.
  return CombineLatest(notificationVisible_, region.UnlockState(), &GetNotificationState)
      .SwitchMap([&region](MapNotificationType type) {
        if (type != MapNotificationType::BarrierProgress) return Observable<MapNotification>::Return({type});
        return region.UnlockTimeLeft().Select([type](std::int64_t seconds) { return MapNotification{type, seconds}; });
      });
}

void MapMineNotificationModel::OnBarrierChanged(UnlockState state) {
  // A new removal cancels an earlier dismissal. If the player dismissed at shaft 12 and 12 is
  // still the highest, IsNotDismissed() is false; writing 0 makes it true, and the countdown can
  // appear.
  if (state == UnlockState::Unlocking) record_->NotificationDismissedForMineShaftNumber = 0;
  // Passing true asks what this state would show if it were visible. No cash amount arrives here,
  // so for a shaft the result of the last cash check is used.
  const MapNotificationType type = GetNotificationState(true, state);
  notificationVisible_.Set(type == MapNotificationType::MineShaftAvaliable
                               ? mineShaftAvailable_
                               : type != MapNotificationType::None && IsNotDismissed());
}

bool MapMineNotificationModel::CheckIfCashAvailable(double cash) {
  // A running removal is worth showing whatever the balance. mineShaftAvailable_ keeps its last
  // value meanwhile.
  if (mine_->MineRegionModel().UnlockState().Value() == UnlockState::Unlocking) return true;
  const double cost = mine_->GetNextCorridorCost();
  // A cost of 0 or less never counts as something to buy. At a cost of 500, a balance of exactly
  // 500 is enough.
  mineShaftAvailable_ = cost > 0 && cash >= cost;
  return mineShaftAvailable_;
}

bool MapMineNotificationModel::IsNotDismissed() const {
  const int dismissedAt = record_->NotificationDismissedForMineShaftNumber;
  // Zero means not dismissed. A notice dismissed at shaft 5 stays quiet while 5 is the highest
  // shaft and may speak again at 6.
  return dismissedAt == 0 || dismissedAt < mine_->HighestUnlockedShaft();
}

void MapMineNotificationView::SetNotification(const MapNotification& notification) {
  using enum MapNotificationType;
  const MapNotificationType type = notification.Type;
  // Read before the badge is switched on, or it would never be true. It keeps the animation from
  // starting over with every second of a countdown.
  const bool appears = type != None && !badge_.IsActiveSelf();
  badge_.SetActive(type != None);
  // Out of step with its neighbours, whose bubbles would cover each other.
  if (auto* animator = badge_.Get<Animator>(); animator && appears)
    animator->Play("Idle", Random::Looks().Range(0.f, 1.f));
  clock_.SetActive(type == BarrierProgress);
  plusSign_.SetActive(type == MineShaftAvaliable || type == BarrierAvaliable);
  tick_.SetActive(type == BarrierComplete);
  text_.SetText(notification.Text());
}

MapMineNotificationController::MapMineNotificationController(MapMineNotificationModel& model, Node& anchor,
                                                             IViewPool<MapMineNotificationView>& views,
                                                             IDisposer& disposer) {
  MapMineNotificationView& view = views.Spawn(disposer, anchor);
  // Blanks the view before the first notification, as one from the pool may still show what its
  // last mine had to say.
  view.SetNotification({});
  const Disposable following = model.Notification().Subscribe(
      disposer, [&view](const MapNotification& notification) { view.SetNotification(notification); });
  if (!model.IsSuperMine()) return;
  // The ended super mine's record is gone: nothing it said holds any more.
  GlobalBus().OnEvent<MainlandMineEndedEvent>().Subscribe(disposer, [&view, following]() mutable {
    // Stop following first; otherwise a later notification could fill the blanked badge again.
    following.Dispose();
    view.SetNotification({});
  });
}

ActiveMineNotificationDismissController::ActiveMineNotificationDismissController(ISelectedMineProvider& map,
                                                                                 MineViewVisibilityModel& visibility,
                                                                                 IDisposer& disposer) {
  // Dismisses once at construction, whatever the visibility, and then each time it turns true.
  // Skipping the present value avoids a second dismissal at the start when the mine is already
  // shown.
  const auto lookedAt = visibility.ShouldShowMine().SkipLatestValueOnSubscribe().IfTrue().StartWith(true);
  // The mine is bound here, so a later change of selection does not reach this subscription.
  lookedAt.Subscribe(disposer, [&mine = map.SelectedMine()] {
    if (mine.MineRegionModel().UnlockState().Value() != UnlockState::Unlocking) mine.DismissNotification();
  });
}

NotificationTransformService::NotificationTransformService(IEventBus& bus, IDisposer& disposer) {
  // Without this, the old entries would make setting the same mines' anchors again throw.
  bus.OnEvent<MineSwitchingEvent>().Subscribe(disposer, [this] { ClearNotificationParent(); });
}

Node& NotificationTransformService::GetNotificationTransformForResource(MineResource resource) const {
  const auto found = notificationParents_.find(resource);
  // An entry whose handle has become empty counts as missing too.
  if (found == notificationParents_.end() || !found->second)
    throw NullReferenceError("No transform added for mine resource " + EnumName(resource));
  return *found->second;
}

void NotificationTransformService::SetNotificationTransformForResource(MineResource resource, Node& anchor) {
  // emplace leaves an existing entry as it is, even one with an empty handle, so anchors can be
  // replaced only after ClearNotificationParent().
  if (!notificationParents_.emplace(resource, anchor).second)
    throw ArgumentError("A second transform for mine resource " + EnumName(resource));
}

}  // namespace lw
