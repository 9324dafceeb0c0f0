/*
 * Loads the current event's bundle, clears out those of older events, and fetches coming ones
 * ahead. The loader settles its promise from the bundle operation's success or error, and removes
 * old bundles only after the content was built. The preloader works by itself: once the map is
 * unlocked and the server's list is there, it starts the downloads not yet made. Both consult the
 * same download cache to learn what the device already has.
 */
#include "features/events/content/event_mine_loader.h"

#include <algorithm>

#include "backend/bundles/asset_bundle.h"
#include "backend/bundles/bundle_cache.h"
#include "backend/bundles/bundle_service.h"
#include "backend/features/server_state_interfaces.h"
#include "features/events/content/event_mine_config.h"
#include "framework/lifetime/disposer.h"
#include "tutorial_flags/tutorial_flags.h"

namespace lw {

EventMineLoader::EventMineLoader(IAssetBundleService& bundles, IAssetBundleDownloadCache& cache,
                                 IInitialServerState& server, IEventMineService& events, IDisposer& disposer)
    : bundles_(bundles),
      cache_(cache),
      server_(server),
      events_(events),
      lifecycle_(CustomLifecycle::Create(disposer)) {}

Promise<std::shared_ptr<const IEventMineConfig>> EventMineLoader::Load(int eventId, const std::string& assetBundleKey) {
  using Result = Promise<std::shared_ptr<const IEventMineConfig>>;
  // Ends the subscriptions of the previous load. Its promise, if still open, is no longer settled
  // from here, so only the latest call should be waited on.
  lifecycle_.Reset();
  // A cached bundle can be loaded without the server; an uncached one is refused at once, with the
  // progress set back so that no earlier figure remains.
  if (!server_.IsInitialized().Value() && !cache_.IsCached(assetBundleKey)) {
    progress_.Set(NoDownload);
    return Result::Rejected(InvalidOperationError("No cache and Server not initialized"));
  }
  return Result::Create([&](const auto& result) {
    const AssetBundleOperation operation = bundles_.LoadAssetBundle(assetBundleKey);
    operation.Progress().Subscribe(lifecycle_, [this](float progress) { progress_.Set(progress); });
    operation.Error().First().Subscribe(lifecycle_, [result](const Failure& failure) { result.Reject(failure); });
    // The handlers hold the promise's result and the event id by value, as they may run after this
    // method has returned.
    operation.Success().First().Subscribe(lifecycle_,
                                          [this, result, eventId](const std::shared_ptr<AssetBundle>& bundle) {
                                            try {
                                              result.Resolve(EventMineConfig::FromBundle(*bundle));
                                            } catch (...) {
                                              // A bundle that loads but has unusable content
                                              // rejects the promise too, and the return leaves the
                                              // older bundles in place.
                                              result.Reject(Failure::Current());
                                              return;
                                            }
                                            for (const std::string& key : KeysToRemove(eventId))
                                              bundles_.RemoveAssetBundle(key);
                                          });
  });
}

// With the order 5, 7, 9, 11 and event 11 loaded, its index 3 less the one event kept gives 2, so
// 5 and 7 are old and 9 stays. An event missing from the order removes nothing.
std::vector<std::string> EventMineLoader::KeysToRemove(int eventId) const {
  const std::vector<int>& order = events_.BadgeOrder();
  const auto loaded = std::ranges::find(order, eventId);
  if (loaded == order.end()) return {};
  // The lower bound of 0 matters for the first event, where 0 - 1 would put the end before the
  // beginning.
  const std::vector<int> old(order.begin(),
                             order.begin() + std::max<std::ptrdiff_t>(0, loaded - order.begin() - PastEventsKept));
  // What the loaded event and those after it use stays, whatever older event shares it.
  std::vector<std::string> kept;
  for (const IEventDataModel* event : events_.AllEvents()) {
    // An event that is not in the order at all counts as not old, so its key is kept.
    const bool old_ = std::ranges::find(old, event->EventID()) != old.end();
    if (!old_) kept.push_back(event->AssetBundleKey());
  }
  std::vector<std::string> removed;
  for (const IEventDataModel* event : events_.AllEvents()) {
    const std::string& key = event->AssetBundleKey();
    if (key.empty() || std::ranges::find(old, event->EventID()) == old.end()) continue;
    // The second test keeps a key shared by two old events from being listed twice.
    if (std::ranges::find(kept, key) != kept.end() || std::ranges::find(removed, key) != removed.end()) continue;
    if (cache_.IsCached(key)) removed.push_back(key);
  }
  return removed;
}

EventMinePreloader::EventMinePreloader(IAssetBundleService& bundles, ITutorialModel& tutorial,
                                       IAssetBundleBackend& backend, IAssetBundleDownloadCache& cache,
                                       IDisposer& disposer)
    : bundles_(bundles), cache_(cache), disposer_(disposer) {
  // The server's list is requested during construction, but its result is used only after the
  // map's first unlocking.
  tutorial.IsMapUnlocked()
      .IfTrue()
      .First()
      .SelectMany(
          [toDownload = backend.AssetBundlesToDownload()] { return Observable<AssetBundlesToDownload>(toDownload); })
      .Subscribe(disposer_, [this](const AssetBundlesToDownload& list) { Preload(list.EventMines); });
}

void EventMinePreloader::Preload(const std::vector<std::string>& keys) {
  // The limit counts places in the list, not downloads: if the first key is cached, only the
  // second is fetched and the third is not tried.
  for (size_t i = 0; i < keys.size() && i < static_cast<size_t>(Preloaded); ++i) {
    const std::string& key = keys[i];
    if (key.empty() || std::ranges::find(started_, key) != started_.end() || cache_.IsCached(key)) continue;
    // Noted before the load starts, so the same key in a repeated list does not start a second
    // download while the first is running.
    started_.push_back(key);
    bundles_.LoadAssetBundle(key).Success().First().Subscribe(disposer_, [] {});
  }
}

}  // namespace lw
