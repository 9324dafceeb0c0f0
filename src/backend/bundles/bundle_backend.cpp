/*
 * Fetches a bundle in two steps, first a download address and then the file, and keeps the
 * device's records in line with the outcome. AssetBundleConnection turns each need into a server
 * request; AssetBundleBackend chains them, checks the address, records what was stored, clears
 * older versions and reports to the event stream. It also holds the list of bundles to fetch
 * ahead, which the initial server state and a repeating request both feed. Subscriptions and
 * timers are tied to the injected disposer.
 */
#include "backend/bundles/bundle_backend.h"

#include <algorithm>

#include "backend/bundles/asset_bundle.h"
#include "backend/bundles/bundle_cache.h"
#include "backend/server_calls/backend.h"
#include "backend/server_calls/server_call_extensions.h"
#include "engine/reactive/timers.h"
#include "framework/platform/build_info.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

IServerCall<std::shared_ptr<AssetBundle>>& AssetBundleConnection::GetAssetBundle(const std::string& url,
                                                                                 uint32_t bundleVersion, uint32_t crc) {
  // Goes through the executor's queue, unlike the other calls here, and returns a reference to the
  // queued call so that the caller can attach its handlers.
  return backend_.Request(executor_, AssetBundleRequestData(url, bundleVersion, crc));
}

OperationProgress<AssetBundleDataResult> AssetBundleConnection::GetAssetBundleUrl(const std::string& key,
                                                                                  const std::string& platform,
                                                                                  uint32_t bundleVersion, bool useCDN) {
  const GetAssetBundleUrlRequest request{key, platform, bundleVersion, useCDN};
  return ToProgress(disposer_, GetRequest<AssetBundleDataResult>(disposer_, "getAssetBundleUrl", request));
}

void AssetBundleConnection::WriteToEventStream(const std::string& eventName, const Json& eventBody) {
  // Nobody waits for the answer.
  SendRequest<Unit>("writeToEventStream", Json::Object({{"EventName", eventName}, {"Body", eventBody}}))
      .Subscribe(disposer_, [] {});
}

Observable<lw::AssetBundlesToDownload> AssetBundleConnection::GetAssetBundlesToDownload(
    const std::string& platform, const std::string& clientVersion) {
  return SendRequest<lw::AssetBundlesToDownload>("getAssetBundlesToDownload",
                                                 GetAssetBundlesToDownloadRequest{clientVersion, platform});
}

AssetBundleBackend::AssetBundleBackend(IAssetBundleConnection& connection, IPlayerPrefs& prefs,
                                       IAssetBundlePlatformProvider& platform, ILogger& logger,
                                       IAssetBundleDownloadCache& cache, VersionedBundleCache& bundles,
                                       IInitialServerState& serverState, const CurrentVersion& version,
                                       IDisposer& disposer)
    : connection_(connection),
      prefs_(prefs),
      platform_(platform),
      logger_(logger),
      cache_(cache),
      bundles_(bundles),
      version_(version),
      disposer_(disposer) {
  serverState.AssetBundlesToDownload().Subscribe(disposer_,
                                                 [this](const std::optional<lw::AssetBundlesToDownload>& list) {
                                                   // An empty optional means that no list has come yet;
                                                   // it must not overwrite one already held. This and
                                                   // RefreshToDownload set the same property, and the
                                                   // later one wins.
                                                   if (list) toDownload_.Set(*list);
                                                 });
  // Unscaled time keeps the interval the same when the game's time is slowed, sped up or paused.
  Every(
      disposer_, IntervalForRequestingAssetBundlesToDownload, [this] { RefreshToDownload(); }, TimeBase::Unscaled);
}

bool AssetBundleBackend::UseCDN() const {
  // Read from the preferences at each request, so a switch takes effect with the next bundle asked
  // for.
  return prefs_.AssetBundleUseCDN.Get();
}

void AssetBundleBackend::SetUseCDN(bool use) {
  prefs_.AssetBundleUseCDN.Set(use);
}

AssetBundleOperation AssetBundleBackend::RequestAssetBundle(const std::string& key, uint32_t version) {
  // Key and version are captured by value, since the caller's references may be gone when the
  // address arrives.
  return connection_.GetAssetBundleUrl(key, platform_.Platform(), version, UseCDN())
      .ContinueWith(disposer_, [this, key, version](const AssetBundleDataResult& address) {
        return Download(key, version, address);
      });
}

AssetBundleOperation AssetBundleBackend::Download(const std::string& key, uint32_t version,
                                                  const AssetBundleDataResult& address) {
  // The address becomes a file name on this device: it has to name the bundle that was asked for, and nothing else.
  if (BundleKeyOfUrl(address.TemporaryURL) != key) {
    logger_.Warning("The server's address '{0}' for the bundle {1} does not name it", address.TemporaryURL, key);
    // The refusal comes back as an operation that has already failed, so callers handle it like a
    // failed download. No call is queued and no event is sent.
    const Progression<std::shared_ptr<AssetBundle>> refused;
    refused.OnError(BundleAddressError(Format("No download address for the bundle {0}", key)));
    return refused;
  }
  IServerCall<std::shared_ptr<AssetBundle>>& call =
      connection_.GetAssetBundle(address.TemporaryURL, version, address.CRC);
  // The handlers run after this method has returned, so they hold copies of key, version and
  // checksum; the address itself is only borrowed.
  call.OnSent(disposer_, [this, key, version] { Report("AssetBundle_Started", key, version); })
      .OnError(disposer_, [this, key, version](
                              const Failure& error) { Report("AssetBundle_Failed", key, version, error.Message()); })
      .OnSuccess(disposer_, [this, key, version, crc = address.CRC](const std::shared_ptr<AssetBundle>& bundle) {
        // A success without a bundle is neither recorded nor reported.
        if (!bundle) return;
        // Recorded only once it is on the device whole: one that a full disk kept out is fetched at the next start.
        if (bundles_.Contains(key, version)) {
          // The new version is recorded before older files are cleared, so the record is already
          // up to date when they go.
          cache_.AddCache(key, version, crc);
          RemoveOutdatedVersions(key);
        } else {
          logger_.Warning("The bundle {0} {1} is used, but could not be kept on the device", key, version);
        }
        // Sent whether or not the file could be kept, because the bundle is usable in both cases.
        Report("AssetBundle_Succeed", key, version);
      });
  return ToOperationProgress(disposer_, call);
}

void AssetBundleBackend::RemoveOutdatedVersions(const std::string& key) {
  std::vector<uint32_t> versions = bundles_.Versions(key);
  // Nothing is outdated with one version or none. This also guards the pop_back below, which needs
  // a non-empty list.
  if (versions.size() <= 1) return;
  // Ordered as the server orders versions: by the difference of their signed values.
  std::sort(versions.begin(), versions.end(), [](uint32_t a, uint32_t b) {
    // Widened to 64 bits so that the difference cannot overflow. As signed values 4294967295 is
    // -1, so it sorts before 1 and counts as the older one.
    return static_cast<int32_t>(a) - static_cast<int64_t>(static_cast<int32_t>(b)) < 0;
  });
  // The last after sorting is the newest; taking it off the list is what keeps it on the device.
  versions.pop_back();
  for (const uint32_t version : versions) {
    // Clear returns false when the file is already gone, so a deletion is reported only where one
    // took place.
    if (bundles_.Clear(key, version)) Report("AssetBundle_CacheDeleted", key, version);
  }
}

void AssetBundleBackend::Report(const std::string& eventName, const std::string& key, uint32_t version,
                                const std::string& error) {
  // The bundle name joins key and platform with a dot. An event without an error carries an empty
  // Json value, not an empty text.
  const Json body = Json::Object({{"bundleName", Format("{0}.{1}", key, platform_.Platform())},
                                  {"bundleVersion", version},
                                  {"bundleError", error.empty() ? Json() : Json(error)}});
  connection_.WriteToEventStream(eventName, body);
}

void AssetBundleBackend::RefreshToDownload() {
  connection_.GetAssetBundlesToDownload(platform_.Platform(), version_.Version)
      .Subscribe(
          disposer_, [this](const lw::AssetBundlesToDownload& list) { toDownload_.Set(list); },
          [this](const Failure& error) {
            // The list held so far stays in place after a failure, and the timer asks again at its
            // next turn.
            logger_.Error("Error while requesting the Asset Bundles to Download: {0}", error.Message());
          });
}

}  // namespace lw
