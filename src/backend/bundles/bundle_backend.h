#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/bundles/bundle_request.h"
#include "backend/bundles/bundle_service.h"
#include "backend/connections/backend_connection.h"
#include "engine/json/fields.h"

namespace lw {

class IBackend;
class ILoginService;
class IPlayerPrefs;
struct CurrentVersion;

// The records that the bundle calls exchange with the server.
struct GetAssetBundleUrlRequest {
  std::string Key;
  std::string Platform;
  uint32_t Version = 0;
  bool UseCDN = true;
  LW_FIELDS(Key, Platform, Version, UseCDN)
};

// A download address that holds for a while, and the file's checksum. The address ends in the bundle's key.
struct AssetBundleDataResult {
  std::string TemporaryURL;
  uint32_t CRC = 0;
  LW_FIELDS(TemporaryURL, CRC)
};

struct GetAssetBundlesToDownloadRequest {
  std::string ClientVersion;
  std::string Platform;
  LW_FIELDS(ClientVersion, Platform)
};

// The server's list of its bundles, and of those to fetch ahead.
struct GetAssetBundlesRequest {
  std::string Platform;
  LW_FIELDS(Platform)
};
struct AssetBundleListDto {
  std::vector<AssetBundleEntryDto> AssetBundles;
  AssetBundlesToDownloadDto AssetBundlesToDownload;
  LW_FIELDS(AssetBundles, AssetBundlesToDownload)
};

// The bundle calls. Downloads go through the server-call queue: a transfer that stalls for 10 s is tried again every
// 30 s, for as long as it takes. The others are plain calls of named functions.
class IAssetBundleConnection {
 public:
  virtual ~IAssetBundleConnection() = default;

  virtual IServerCall<std::shared_ptr<AssetBundle>>& GetAssetBundle(const std::string& url, uint32_t bundleVersion,
                                                                    uint32_t crc) = 0;
  virtual OperationProgress<AssetBundleDataResult> GetAssetBundleUrl(const std::string& key,
                                                                     const std::string& platform,
                                                                     uint32_t bundleVersion, bool useCDN) = 0;
  virtual void WriteToEventStream(const std::string& eventName, const Json& eventBody) = 0;
  virtual Observable<AssetBundlesToDownloadDto> GetAssetBundlesToDownload(const std::string& platform,
                                                                          const std::string& clientVersion) = 0;
  virtual Observable<AssetBundleListDto> GetAssetBundles(const std::string& platform) = 0;
};

class AssetBundleConnection final : public AbstractBackendConnection, public Implements<IAssetBundleConnection> {
 public:
  LW_INJECT(AssetBundleConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger, IBackend& backend,
                                  AssetBundleCallExecutor& executor, IDisposer& disposer))
      : AbstractBackendConnection(client, analytics, logger),
        backend_(backend),
        executor_(executor),
        disposer_(disposer) {}

  IServerCall<std::shared_ptr<AssetBundle>>& GetAssetBundle(const std::string& url, uint32_t bundleVersion,
                                                            uint32_t crc) override;
  OperationProgress<AssetBundleDataResult> GetAssetBundleUrl(const std::string& key, const std::string& platform,
                                                             uint32_t bundleVersion, bool useCDN) override;
  void WriteToEventStream(const std::string& eventName, const Json& eventBody) override;
  Observable<AssetBundlesToDownloadDto> GetAssetBundlesToDownload(const std::string& platform,
                                                                  const std::string& clientVersion) override;
  Observable<AssetBundleListDto> GetAssetBundles(const std::string& platform) override;

 private:
  IBackend& backend_;
  AssetBundleCallExecutor& executor_;
  IDisposer& disposer_;
};

// For the developer tools: whether downloads ask for the content-delivery network (the preference
// "AssetBundleUseCDN", on when unset).
class ICheatAssetBundleBackend {
 public:
  virtual ~ICheatAssetBundleBackend() = default;
  virtual bool UseCDN() const = 0;
  virtual void SetUseCDN(bool use) = 0;
};

// The server's bundle lists, asked for after each login and then every 5 minutes while logged in.
class ServerBundleList final : public Implements<IServerBundleInfo> {
 public:
  static constexpr double RefreshSeconds = 300;

  LW_INJECT(ServerBundleList(IAssetBundleConnection& connection, IAssetBundlePlatformProvider& platform,
                             ILoginService& login, IDisposer& disposer));

  Observable<std::vector<AssetBundleEntryDto>> AssetBundles() const override { return bundles_; }
  Observable<AssetBundlesToDownloadDto> AssetBundlesToDownload() const override { return toDownload_; }

 private:
  void Ask();

  IAssetBundleConnection& connection_;
  IAssetBundlePlatformProvider& platform_;
  ILoginService& login_;
  IDisposer& disposer_;
  Subject<std::vector<AssetBundleEntryDto>> bundles_;
  Subject<AssetBundlesToDownloadDto> toDownload_;
};

// Fetches bundles from the server: it asks for a download address, downloads the file through the queue, records it
// in the download cache, keeps only the newest version of it on the device, and tells the server's event stream of
// each start, success and deletion. An address that does not end in the key asked for is refused. It also keeps the
// server's list of bundles to fetch ahead, from the server's lists and, every 10 minutes, by asking.
class AssetBundleBackend final : public Implements<IAssetBundleBackend, ICheatAssetBundleBackend> {
 public:
  static constexpr double IntervalForRequestingAssetBundlesToDownload = 600;

  LW_INJECT(AssetBundleBackend(IAssetBundleConnection& connection, IPlayerPrefs& prefs,
                               IAssetBundlePlatformProvider& platform, ILogger& logger,
                               IAssetBundleDownloadCache& cache, VersionedBundleCache& bundles,
                               IServerBundleInfo& serverInfo, const CurrentVersion& version, IDisposer& disposer));

  AssetBundleOperation RequestAssetBundle(const std::string& key, uint32_t version) override;
  ReadOnlyProperty<AssetBundlesToDownloadDto> AssetBundlesToDownload() const override { return toDownload_; }

  bool UseCDN() const override;
  void SetUseCDN(bool use) override;

  // Keeps the newest version of a key on the device, and reports each one cleared.
  void RemoveOutdatedVersions(const std::string& key);

 private:
  AssetBundleOperation Download(const std::string& key, uint32_t version, const AssetBundleDataResult& address);
  void Report(const std::string& eventName, const std::string& key, uint32_t version, const std::string& error = {});
  void RefreshToDownload();

  IAssetBundleConnection& connection_;
  IPlayerPrefs& prefs_;
  IAssetBundlePlatformProvider& platform_;
  ILogger& logger_;
  IAssetBundleDownloadCache& cache_;
  VersionedBundleCache& bundles_;
  const CurrentVersion& version_;
  IDisposer& disposer_;
  ReactiveProperty<AssetBundlesToDownloadDto> toDownload_ = ReactiveProperty<AssetBundlesToDownloadDto>::WithoutValue();
};

}  // namespace lw
