#pragma once

#include "engine/container/inject.h"
#include "features/events/events_interfaces.h"

namespace lw {

class IAssetBundleDownloadCache;
class ICustomLifecycle;
class IDisposer;
class IEventBus;
class ILogger;
class IMineIdentifierData;
class IMineSwitchService;
class ISelectedSavegameService;
class VersionedBundleCache;

// Holds a game-scene build of the event mine until the event's content is there. Without the bundle on the device, when
// its load fails, or when it stands still for 30 seconds, the build goes on with the first mine instead, and once that
// is shown a banner says why.
class EventMineAssetLoading final : public Implements<IEventMineAssetLoading> {
 public:
  static constexpr double StallSeconds = 30;

  LW_INJECT(EventMineAssetLoading(IAssetBundleDownloadCache& cache, VersionedBundleCache& bundles,
                                  IMineSwitchService& switcher, ISelectedSavegameService& selected,
                                  const IMineIdentifierData& mines, IEventMineProxyService& proxy, IEventBus& bus,
                                  ILogger& logger, IDisposer& disposer));

  bool IsLoading() const override { return loading_; }
  // Does nothing unless the mine about to open is the event mine.
  void Check() override;
  bool AssetBundleAvailable() const override;

 private:
  void WatchForStall();
  void FallBack(const std::string& reason, bool timedOut);
  void Done();

  IAssetBundleDownloadCache& cache_;
  VersionedBundleCache& bundles_;
  IMineSwitchService& switcher_;
  ISelectedSavegameService& selected_;
  const IMineIdentifierData& mines_;
  IEventMineProxyService& proxy_;
  IEventBus& bus_;
  ILogger& logger_;
  IDisposer& disposer_;
  ICustomLifecycle& lifecycle_;
  ICustomLifecycle& stall_;
  bool loading_ = false;
};

}  // namespace lw
