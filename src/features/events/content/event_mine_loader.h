#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "features/events/events_interfaces.h"

namespace lw {

class IAssetBundleBackend;
class IAssetBundleDownloadCache;
class IAssetBundleService;
class ICustomLifecycle;
class IDisposer;
class IInitialServerState;
class ITutorialModel;

// Loads the current event's content from its bundle. Once an event's content is there, the bundles of events two or
// more places before it in the badge order go from the device, but never a key that the loaded event, or one after it,
// still uses: events may share a bundle.
class EventMineLoader final : public Implements<IEventMineLoader> {
 public:
  static constexpr int PastEventsKept = 1;
  static constexpr float NoDownload = -1;

  LW_INJECT(EventMineLoader(IAssetBundleService& bundles, IAssetBundleDownloadCache& cache, IInitialServerState& server,
                            IEventMineService& events, IDisposer& disposer));

  Promise<std::shared_ptr<const IEventMineConfig>> Load(int eventId, const std::string& assetBundleKey) override;
  ReadOnlyProperty<float> DownloadProgress() const override { return progress_; }

  // The keys that may go once `eventId` is loaded.
  std::vector<std::string> KeysToRemove(int eventId) const;

 private:
  IAssetBundleService& bundles_;
  IAssetBundleDownloadCache& cache_;
  IInitialServerState& server_;
  IEventMineService& events_;
  ICustomLifecycle& lifecycle_;
  ReactiveProperty<float> progress_{NoDownload};
};

// Fetches the bundles of coming events ahead, once the map is open: the first two that the server lists and the
// device lacks, each once. One per game-scene build.
class EventMinePreloader final {
 public:
  static constexpr int Preloaded = 2;

  LW_INJECT(EventMinePreloader(IAssetBundleService& bundles, ITutorialModel& tutorial, IAssetBundleBackend& backend,
                               IAssetBundleDownloadCache& cache, IDisposer& disposer));

 private:
  void Preload(const std::vector<std::string>& keys);

  IAssetBundleService& bundles_;
  IAssetBundleDownloadCache& cache_;
  IDisposer& disposer_;
  std::vector<std::string> started_;
};

}  // namespace lw
