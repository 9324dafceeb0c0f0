/*
 * Fills a cheat page with two groups of options: the whole bundle cache with its CDN switch, and
 * one bundle picked by a typed key. Each service is looked up when an option is used, so the page
 * holds no reference to a cache. The key options share bundleKey_ and bundleVersion_, so both
 * fields are entered before the actions that read them.
 */
#include "devtools/options/asset_bundle_options.h"

#include <cmath>

#include "backend/bundles/asset_bundle.h"
#include "backend/bundles/bundle_backend.h"
#include "backend/bundles/bundle_cache.h"
#include "backend/bundles/bundle_events.h"
#include "engine/core/engine_log.h"

namespace lw {
DebugOptionsAssetBundlesContainer::DebugOptionsAssetBundlesContainer() : AbstractDebugOptionsContainer("AssetBundle") {
  AddCacheOptions();
  AddKeyOptions();
}

VersionedBundleCache& DebugOptionsAssetBundlesContainer::Bundles() {
  return GetRegisteredInstance<VersionedBundleCache>();
}

void DebugOptionsAssetBundlesContainer::AddCacheOptions() {
  AddValue<int>("TotalCachedBundles", [] {
    // Counts versions, not keys: one bundle cached in three versions adds 3.
    int count = 0;
    for (const std::string& key : Bundles().Keys()) count += static_cast<int>(Bundles().Versions(key).size());
    return count;
  }).Sorted(1);
  AddValue<std::string>("TotalSpaceOccupied", [] {
    // Rounded to two decimals for display: 1,234,567 bytes are about 1.1774 megabytes and show as
    // 1.18 MB.
    const double megabytes = static_cast<double>(Bundles().TotalBytes()) / 1024 / 1024;
    return Format("{0} MB", std::round(megabytes * 100) / 100);
  }).Sorted(2);
  AddAction("ClearAllCache", [] { Bundles().ClearAll(); }).Sorted(10);
  AddValue<bool>(
      "UseCDN", [] { return GetRegisteredInstance<ICheatAssetBundleBackend>().UseCDN(); },
      [](bool use) { GetRegisteredInstance<ICheatAssetBundleBackend>().SetUseCDN(use); })
      .Sorted(12);
}

void DebugOptionsAssetBundlesContainer::AddKeyOptions() {
  AddField("BundleKey", bundleKey_).Sorted(20);
  AddValue<int>("CachedBundlesForKey", [this] {
    // A text that IsBundleKey turns down shows 0, and the cache isn't asked about it.
    return IsBundleKey(bundleKey_) ? static_cast<int>(Bundles().Versions(bundleKey_).size()) : 0;
  }).Sorted(21);
  AddAction("DebugAllCachedVersionsForKey", [this] {
    if (!IsBundleKey(bundleKey_)) return;
    for (const uint32_t version : Bundles().Versions(bundleKey_)) {
      EngineLog::Info(Format("Cached version {0} for: {1} ", version, bundleKey_));
    }
  }).Sorted(25);
  AddField("BundleVersion", bundleVersion_).Sorted(27);
  AddAction("DeleteCachedVersionForKey", [this] {
    if (IsBundleKey(bundleKey_)) Bundles().Clear(bundleKey_, static_cast<uint32_t>(bundleVersion_));
  }).Sorted(28);
  AddAction("LoadBundle", [this] { Publish(ShowBundlePreviewCommand{bundleKey_}); }).Sorted(30);
}

}  // namespace lw
