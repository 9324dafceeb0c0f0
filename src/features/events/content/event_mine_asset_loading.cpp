/*
 * Decides whether the event mine that is about to open can have its content, and otherwise
 * switches to the coal mine. A check ends at once or leaves subscriptions waiting for content,
 * failure or progress, and the loading flag stays up until one outcome is reached. One lifecycle
 * holds those subscriptions, the other the stall timer; both outcomes reset the two.
 */
#include "features/events/content/event_mine_asset_loading.h"

#include "backend/bundles/bundle_cache.h"
#include "domain/mine_identifier.h"
#include "engine/reactive/timers.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"
#include "localization/script_localization.h"
#include "map/model/mine_switch.h"
#include "savegame/model/selected_savegame_service.h"
#include "utility/logging/logger.h"

namespace lw {

EventMineAssetLoading::EventMineAssetLoading(IAssetBundleDownloadCache& cache, VersionedBundleCache& bundles,
                                             IMineSwitchService& switcher, ISelectedSavegameService& selected,
                                             const IMineIdentifierData& mines, IEventMineProxyService& proxy,
                                             IEventBus& bus, ILogger& logger, IDisposer& disposer)
    : cache_(cache),
      bundles_(bundles),
      switcher_(switcher),
      selected_(selected),
      mines_(mines),
      proxy_(proxy),
      bus_(bus),
      logger_(logger),
      disposer_(disposer),
      lifecycle_(CustomLifecycle::Create(disposer)),
      stall_(CustomLifecycle::Create(disposer)) {}

void EventMineAssetLoading::Check() {
  // Drops what an earlier check still waits for, so that its late result cannot end this one.
  lifecycle_.Reset();
  stall_.Reset();
  loading_ = false;
  selected_.UpdateSelectedMine();
  const std::shared_ptr<MineSavegame>& mine = selected_.SelectedMineRx().Value();
  if (!mine || !mines_.IsEventMine(mine->MineNumber)) return;
  loading_ = true;
  if (!AssetBundleAvailable()) return FallBack("its bundle is not on the device", false);
  proxy_.EventMineConfig()
      .Where([](const std::shared_ptr<const IEventMineConfig>& config) { return config != nullptr; })
      .First()
      .Subscribe(lifecycle_, [this] { Done(); });
  // Content that is already there can call Done within the subscription above. Going on would then
  // subscribe to failures after the reset, and a later one would switch the mine although the
  // content had arrived.
  if (!loading_) return;
  proxy_.ContentLoadFailed().First().Subscribe(lifecycle_,
                                               [this](const std::string& error) { FallBack(error, false); });
  proxy_.DownloadProgress().Subscribe(lifecycle_, [this] { WatchForStall(); });
}

bool EventMineAssetLoading::AssetBundleAvailable() const {
  const std::string& key = proxy_.AssetBundleKey();
  // The bundle store must hold the very version that the cache names; a cached key alone is not
  // enough.
  return !key.empty() && cache_.IsCached(key) && bundles_.Contains(key, cache_.GetVersion(key));
}

// Every step of the download starts the wait anew.
void EventMineAssetLoading::WatchForStall() {
  // Cancels the running timer: with steps at 0 and 20 seconds, the fallback moves from second 30
  // to second 50.
  stall_.Reset();
  After(
      stall_, StallSeconds, [this] { FallBack(Format("it made no progress for {0} seconds", StallSeconds), true); },
      TimeBase::Unscaled);
}

void EventMineAssetLoading::FallBack(const std::string& reason, bool timedOut) {
  // Resetting first means that a failure and a stall cannot both trigger a fallback.
  lifecycle_.Reset();
  stall_.Reset();
  logger_.Warning("The event mine opens the first mine instead: {0}", reason);
  switcher_.SwitchTo(MineResource::Coal, false);
  // The selection is refreshed before the loading flag drops, so whoever waits on the flag finds
  // the coal mine selected.
  selected_.UpdateSelectedMine();
  loading_ = false;
  const int eventId = proxy_.EventId().value_or(0);
  bus_.Publish(EventMineContentFallbackEvent{eventId, timedOut});
  // Uses the object's disposer, because the next check resets the other lifecycle and would lose
  // the banner.
  bus_.OnEvent<GameSceneInitializedEvent>().First().Subscribe(
      disposer_, [this] { bus_.Publish(OpenTextBannerEvent{Term{"EventMineContentUnavailable"}()}); });
}

void EventMineAssetLoading::Done() {
  lifecycle_.Reset();
  stall_.Reset();
  loading_ = false;
}

}  // namespace lw
