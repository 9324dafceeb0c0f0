/*
 * Turns a bundle key into one shared load, choosing its source by comparing the download cache's
 * record with the server's list. A request passes from LoadAssetBundle to Create, which asks
 * Decide and starts the matching load, and Track then registers the operation under its key. The
 * key provider supplies the versions, and its announcements drive ReplaceOutdated. The local
 * loader drops a record that it cannot honour, which changes what Decide answers next.
 */
#include "backend/bundles/bundle_service.h"

#include <algorithm>

#include "backend/bundles/asset_bundle.h"
#include "backend/bundles/bundle_cache.h"
#include "backend/bundles/bundle_request.h"
#include "engine/reactive/timers.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// Refusals found before any request starts also come back as an operation, so Track can subscribe
// to them as it does to a real load.
AssetBundleOperation Failed(const std::string& reason) {
  const Progression<std::shared_ptr<AssetBundle>> failed;
  failed.OnStart();
  failed.OnError(AssetBundleError(reason));
  failed.OnProgress(1);
  return failed;
}

}  // namespace

AssetBundleServerKeyProvider::AssetBundleServerKeyProvider(IInitialServerState& server, ILogger& logger,
                                                           IDisposer& disposer)
    : logger_(logger) {
  // Every answer counts, not only the first; one that lists nothing keeps the list before it.
  server.AssetBundles().Subscribe(disposer, [this](const std::optional<std::vector<AssetBundleEntry>>& entries) {
    // Only an absent list is skipped. A list that is present but empty replaces the entries, and
    // then no key counts as being on the server.
    if (!entries) return;
    entries_ = *entries;
    // Announced after the assignment, because ReplaceOutdated reads the new versions back through
    // this object.
    updated_.OnNext();
  });
}

// Says nothing in the log for an unknown key, where GetServerVersion logs an error, so asking here
// first keeps keys that the server lacks out of the error log.
bool AssetBundleServerKeyProvider::AssetBundleInfoAvailableOnServer(const std::string& key) const {
  return entries_ &&
         std::any_of(entries_->begin(), entries_->end(), [&](const auto& entry) { return entry.Key == key; });
}

std::optional<uint32_t> AssetBundleServerKeyProvider::GetServerVersion(const std::string& key) const {
  if (!entries_) return std::nullopt;
  const auto entry =
      std::find_if(entries_->begin(), entries_->end(), [&](const auto& each) { return each.Key == key; });
  if (entry == entries_->end()) {
    logger_.Error("Unable to find Asset Bundles with Key: '{0}'", key);
    return std::nullopt;
  }
  const std::optional<uint32_t> version = ParseVersion(entry->Version);
  if (!version) logger_.Error("Unable to parse '{0}' of '{1}' into a uint", entry->Version, key);
  return version;
}

std::optional<uint32_t> AssetBundleServerKeyProvider::ParseVersion(const std::string& text) {
  // 4294967295 has ten digits, so the length cap keeps std::stoull from throwing on overflow. The
  // digit check shuts out signs and leading spaces, which stoull would accept.
  if (text.empty() || text.size() > 10 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const uint64_t value = std::stoull(text);
  // Ten digits can still be too many: 4294967296 passes the checks above and gives none here,
  // where the cast alone would make it 0.
  if (value > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(value);
}

Promise<std::shared_ptr<AssetBundle>> AssetBundleLocalLoader::LoadAssetBundle(const std::string& key, uint32_t version,
                                                                              uint32_t crc) {
  const PromiseFacade<std::shared_ptr<AssetBundle>> loaded;
  if (!IsBundleKey(key) || !bundles_.Contains(key, version)) {
    logger_.Info("The bundle {0} {1} is not on the device; it is fetched anew", key, version);
    // Without the record, Decide chooses the server for a key that the server lists, instead of
    // coming back here.
    cache_.RemoveCache(key);
    // Posted rather than rejected on the spot, so the caller holds the promise before it fails.
    Post(disposer_,
         [key, loaded] { loaded.Reject(AssetBundleError(Format("The bundle {0} is not on the device", key))); });
    return loaded;
  }
  const auto request = requests_.SendRequest(disposer_, AssetBundleRequestData(key, version, crc));
  request->OnComplete([this, key, request, loaded] {
    const std::string why = request->Error() ? request->Exception() : "no bundle could be read";
    // A request may end without an error and still bring no bundle; that takes the failure path
    // below, with the default text as its reason.
    if (!request->Error() && request->Response()) {
      loaded.Resolve(request->Response());
      return;
    }
    logger_.Error("Could not load: {0}", Format("{0} ({1})", key, why));
    // The record goes before the rejection, so whoever reacts to the failure already finds the key
    // forgotten.
    cache_.RemoveCache(key);
    loaded.Reject(AssetBundleError(Format("Could not load the bundle {0} from the device: {1}", key, why)));
  });
  return loaded;
}

AssetBundleService::AssetBundleService(IAssetBundleBackend& backend, IAssetBundleDownloadCache& cache,
                                       IAssetBundleLocalLoader& localLoader, IAssetBundleServerKeyProvider& serverKeys,
                                       VersionedBundleCache& bundles, ILogger& logger, IDisposer& disposer)
    : backend_(backend),
      cache_(cache),
      localLoader_(localLoader),
      serverKeys_(serverKeys),
      bundles_(bundles),
      logger_(logger) {
  // The subscriptions end first, so no load that finishes late can add to loaded_ once UnloadAll
  // has walked it.
  disposer.OnDisposal([this] {
    subscriptions_.Dispose();
    UnloadAll();
  });
  serverKeys_.UpdatedVersion().Subscribe(subscriptions_, [this] { ReplaceOutdated(); });
}

AssetBundleOperation AssetBundleService::LoadAssetBundle(const std::string& key) {
  // A successful load stays in loads_, so later requests get the same finished operation and
  // nothing is read twice.
  if (const Load* load = loads_.Find(key)) return load->Operation;
  return Track(key, Create(key));
}

void AssetBundleService::RemoveAssetBundle(const std::string& key) {
  cache_.RemoveCache(key);
  // ClearKey works on the device by key, so a key that cannot name a bundle stops here, though its
  // record is dropped all the same.
  if (IsBundleKey(key)) bundles_.ClearKey(key);
}

// With version 3 recorded, a server version of 5 gives ServerWithFallback, while 3 or 2 gives
// CacheWithFallback. A server version that does not parse counts as not newer, so a recorded
// bundle is still tried from the device first.
AssetBundleLoadOption AssetBundleService::Decide(const std::string& key) const {
  const bool onServer = serverKeys_.AssetBundleInfoAvailableOnServer(key);
  const bool cached = cache_.IsCached(key);
  if (!onServer) return cached ? AssetBundleLoadOption::Cache : AssetBundleLoadOption::NotFound;
  if (!cached) return AssetBundleLoadOption::Server;
  const std::optional<uint32_t> serverVersion = serverKeys_.GetServerVersion(key);
  const bool newer = serverVersion && cache_.GetVersion(key) < *serverVersion;
  return newer ? AssetBundleLoadOption::ServerWithFallback : AssetBundleLoadOption::CacheWithFallback;
}

AssetBundleOperation AssetBundleService::Create(const std::string& key) {
  // A key is a file name on this device, and it comes from the server: nothing else is looked for.
  if (!IsBundleKey(key)) return Failed(Format("'{0}' cannot name a bundle", key));
  switch (Decide(key)) {
    case AssetBundleLoadOption::Cache: return FromCache(key);
    case AssetBundleLoadOption::Server: return FromServer(key);
    case AssetBundleLoadOption::ServerWithFallback:
      if (!serverKeys_.GetServerVersion(key)) return Failed("Asset bundle not found locally and remote");
      return FromServer(key).ToFallback(subscriptions_, [this, key] { return FromCache(key); });
    case AssetBundleLoadOption::CacheWithFallback: {
      // Version and checksum are read from the record before the loader starts, since the loader
      // may remove that record when it fails.
      const auto local = localLoader_.LoadAssetBundle(key, cache_.GetVersion(key), cache_.GetCrc(key));
      return ToProgressWithFallback(subscriptions_, local, [this, key] { return FromServer(key); });
    }
    case AssetBundleLoadOption::NotFound: break;
  }
  return Failed("Asset bundle not found locally and remote");
}

AssetBundleOperation AssetBundleService::FromCache(const std::string& key) {
  // Asked again because, as a fallback, this runs some time after Decide, and the record may have
  // gone since.
  if (!cache_.IsCached(key)) return Failed(Format("The bundle {0} is not on the device", key));
  return ToProgress(subscriptions_, localLoader_.LoadAssetBundle(key, cache_.GetVersion(key), cache_.GetCrc(key)));
}

AssetBundleOperation AssetBundleService::FromServer(const std::string& key) {
  // Read when the load starts, so a fallback to the server asks for the version in the latest list
  // and not the one Decide saw.
  const std::optional<uint32_t> version = serverKeys_.GetServerVersion(key);
  if (!version) return Failed("Asset bundle not found locally and remote");
  return backend_.RequestAssetBundle(key, *version);
}

AssetBundleOperation AssetBundleService::Track(const std::string& key, AssetBundleOperation operation) {
  const uint64_t id = nextId_++;
  // Registered before the subscriptions, so that a failure reported while subscribing finds its
  // entry to remove.
  loads_.Set(key, {operation, id});
  operation.Success().Subscribe(subscriptions_, [this](const std::shared_ptr<AssetBundle>& bundle) {
    // Held weakly: this list serves UnloadAll and keeps no bundle alive by itself.
    if (bundle) loaded_.push_back(bundle);
  });
  operation.Error().Subscribe(subscriptions_, [this, key, id](const Failure& failure) {
    logger_.Warning("The bundle {0} could not be loaded: {1}", key, failure.Message());
    // The id guards a replacement. If load 1 of a key gives way to load 2 and fails afterwards,
    // the ids differ and the entry of load 2 stays.
    if (const Load* load = loads_.Find(key); load && load->Id == id) loads_.Remove(key);
  });
  return operation;
}

// Collects first and replaces afterwards, because Track changes loads_, which must not happen
// while the loop walks it.
void AssetBundleService::ReplaceOutdated() {
  std::vector<std::pair<std::string, AssetBundleOperation>> outdated;
  for (const auto& [key, load] : loads_) {
    // A load without a record has no version to compare, and a key that the server does not list
    // has nothing to replace it.
    if (!cache_.IsCached(key) || !serverKeys_.AssetBundleInfoAvailableOnServer(key)) continue;
    const std::optional<uint32_t> version = serverKeys_.GetServerVersion(key);
    if (version && cache_.GetVersion(key) < *version) outdated.emplace_back(key, load.Operation);
  }
  for (const auto& [key, current] : outdated) {
    // What was taken from the old bundle stays; only the bundle goes.
    current.Success().Subscribe(subscriptions_, [](const std::shared_ptr<AssetBundle>& bundle) {
      if (bundle) bundle->Unload();
    });
    // Takes over the key at once, so new requests share the replacement while it is still running.
    // Should it fail, Track forgets it and the next request decides anew.
    Track(key, FromServer(key));
  }
}

void AssetBundleService::UnloadAll() {
  for (const auto& weak : loaded_) {
    if (const auto bundle = weak.lock()) bundle->Unload();
  }
  loaded_.clear();
}

}  // namespace lw
