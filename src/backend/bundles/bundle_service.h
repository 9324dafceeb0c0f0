#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/features/server_state_interfaces.h"
#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/core/errors.h"
#include "engine/core/ordered_map.h"
#include "engine/json/fields.h"
#include "engine/reactive/subject.h"
#include "utility/progress/operation_progress.h"

namespace lw {

class AssetBundle;
class IAssetBundleDownloadCache;
class ILogger;
class IWebRequestFactory;
class VersionedBundleCache;

// A bundle that could not be had.
LW_ERROR(AssetBundleError, Error);

using AssetBundleOperation = OperationProgress<std::shared_ptr<AssetBundle>>;

// Fetches a bundle of a version from the server and records it as downloaded.
class IAssetBundleBackend {
 public:
  virtual ~IAssetBundleBackend() = default;
  virtual AssetBundleOperation RequestAssetBundle(const std::string& key, uint32_t version) = 0;
  // Without a value until the server has sent a list.
  virtual ReadOnlyProperty<lw::AssetBundlesToDownload> AssetBundlesToDownload() const = 0;
};

// What the server says of its bundles: which keys it has, in which versions.
class IAssetBundleServerKeyProvider {
 public:
  virtual ~IAssetBundleServerKeyProvider() = default;
  virtual bool AssetBundleInfoAvailableOnServer(const std::string& key) const = 0;
  // None for an unknown key, or a version that is no unsigned 32-bit number; both are logged.
  virtual std::optional<uint32_t> GetServerVersion(const std::string& key) const = 0;
  // Each time the server's list has come.
  virtual Observable<Unit> UpdatedVersion() const = 0;
};

// Knows the server's bundles from the latest server state that listed them; each list replaces the one before and is
// announced. Until the first, only what the device holds can be loaded.
class AssetBundleServerKeyProvider final : public Implements<IAssetBundleServerKeyProvider> {
 public:
  LW_INJECT(AssetBundleServerKeyProvider(IInitialServerState& server, ILogger& logger, IDisposer& disposer));

  bool AssetBundleInfoAvailableOnServer(const std::string& key) const override;
  std::optional<uint32_t> GetServerVersion(const std::string& key) const override;
  Observable<Unit> UpdatedVersion() const override { return updated_; }

  // The text of an unsigned 32-bit decimal number, and nothing else.
  static std::optional<uint32_t> ParseVersion(const std::string& text);

 private:
  ILogger& logger_;
  std::optional<std::vector<AssetBundleEntry>> entries_;
  Subject<Unit> updated_;
};

// Loads a bundle that the download cache records, from the device alone.
class IAssetBundleLocalLoader {
 public:
  virtual ~IAssetBundleLocalLoader() = default;
  virtual Promise<std::shared_ptr<AssetBundle>> LoadAssetBundle(const std::string& key, uint32_t version,
                                                                uint32_t crc) = 0;
};

// A load that fails, or that finds no readable bundle, rejects, and forgets the record, so that the next request for
// the key goes to the server. A bundle that is simply not there, as after a full disk, is no error: it is fetched anew.
class AssetBundleLocalLoader final : public Implements<IAssetBundleLocalLoader> {
 public:
  LW_INJECT(AssetBundleLocalLoader(IWebRequestFactory& requests, IAssetBundleDownloadCache& cache,
                                   const VersionedBundleCache& bundles, ILogger& logger, IDisposer& disposer))
      : requests_(requests), cache_(cache), bundles_(bundles), logger_(logger), disposer_(disposer) {}

  Promise<std::shared_ptr<AssetBundle>> LoadAssetBundle(const std::string& key, uint32_t version,
                                                        uint32_t crc) override;

 private:
  IWebRequestFactory& requests_;
  IAssetBundleDownloadCache& cache_;
  const VersionedBundleCache& bundles_;
  ILogger& logger_;
  IDisposer& disposer_;
};

// The one way to a bundle by its key. Each key has one load at a time, which all who ask share; it comes from the
// device, the server, or one with the other to fall back on, as the download cache and the server's list compare. A
// failed load is forgotten, so that the next request decides again. When the server announces a newer version of a
// loaded bundle, that is loaded in its place. Disposal unloads every bundle.
class IAssetBundleService {
 public:
  virtual ~IAssetBundleService() = default;
  virtual AssetBundleOperation LoadAssetBundle(const std::string& key) = 0;
  // Forgets the bundle and deletes every version of it on the device.
  virtual void RemoveAssetBundle(const std::string& key) = 0;
};

// Where a key is loaded from.
LW_ENUM(AssetBundleLoadOption, Cache = 0, CacheWithFallback = 1, Server = 2, NotFound = 3, ServerWithFallback = 4);

class AssetBundleService final : public Implements<IAssetBundleService> {
 public:
  LW_INJECT(AssetBundleService(IAssetBundleBackend& backend, IAssetBundleDownloadCache& cache,
                               IAssetBundleLocalLoader& localLoader, IAssetBundleServerKeyProvider& serverKeys,
                               VersionedBundleCache& bundles, ILogger& logger, IDisposer& disposer));

  AssetBundleOperation LoadAssetBundle(const std::string& key) override;
  void RemoveAssetBundle(const std::string& key) override;

  AssetBundleLoadOption Decide(const std::string& key) const;

 private:
  struct Load {
    AssetBundleOperation Operation;
    uint64_t Id = 0;
  };

  AssetBundleOperation Create(const std::string& key);
  AssetBundleOperation FromCache(const std::string& key);
  AssetBundleOperation FromServer(const std::string& key);
  AssetBundleOperation Track(const std::string& key, AssetBundleOperation operation);
  void ReplaceOutdated();
  void UnloadAll();

  IAssetBundleBackend& backend_;
  IAssetBundleDownloadCache& cache_;
  IAssetBundleLocalLoader& localLoader_;
  IAssetBundleServerKeyProvider& serverKeys_;
  VersionedBundleCache& bundles_;
  ILogger& logger_;
  CompositeDisposable subscriptions_;
  OrderedMap<std::string, Load> loads_;
  uint64_t nextId_ = 1;
  std::vector<std::weak_ptr<AssetBundle>> loaded_;
};

}  // namespace lw
