#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/server_calls/server_call_queue.h"
#include "engine/container/inject.h"
#include "engine/core/callback.h"
#include "engine/core/disposable.h"
#include "engine/core/errors.h"
#include "engine/reactive/subject.h"

namespace lw {

class AssetBundle;
class IBundleTransport;
class ILogger;
class VersionedBundleCache;

// An address whose last segment is no plain file name.
LW_ERROR(BundleAddressError, ArgumentError);
// A transfer that could not connect, or that the server refused.
LW_ERROR(BundleTransferError, Error);

// One bundle to fetch: its download address (or its bare key, for one on the device), the version under which the
// bundle cache keeps it, and the checksum that its file must have (0 takes any). A transfer that stalls for the
// time-out is tried again after the delay, for as long as it takes. Both start as the class's defaults.
class AssetBundleRequestData final : public IServerCallRequest {
 public:
  static constexpr double DefaultTimeout = 10;
  static constexpr double DefaultTimeUntilRetry = 30;

  AssetBundleRequestData(std::string url, uint32_t bundleVersion, uint32_t crc)
      : Url(std::move(url)), Crc(crc), BundleVersion(bundleVersion) {}

  std::string Url;
  uint32_t Crc;
  uint32_t BundleVersion;

  double Timeout() const override { return DefaultTimeout; }
  double TimeUntilRetry() const override { return DefaultTimeUntilRetry; }
  bool NullIsValidResult() const override { return false; }
  bool ShouldRetryOnTimeout(int /*retriesSoFar*/) const override { return true; }
  // An address that names no bundle can never succeed, so only that is not tried again.
  bool ShouldRetryOnError(const Failure& error, int retriesSoFar) const override;
  // Indented JSON, for log lines.
  std::string ToString() const override;
};

// The platform whose builds of the bundles are asked for.
class IAssetBundlePlatformProvider {
 public:
  virtual ~IAssetBundlePlatformProvider() = default;
  virtual std::string Platform() const = 0;
};

class AssetBundlePlatformProvider final : public Implements<IAssetBundlePlatformProvider> {
 public:
  std::string Platform() const override { return "Android"; }
};

// One transfer of a web request, as its caller watches it.
template <class T>
class IWebRequestExecution {
 public:
  virtual ~IWebRequestExecution() = default;

  // Whether it failed to connect or was refused. Any other failure shows only as an absent response. Either way the
  // exception says why.
  virtual bool Error() const = 0;
  virtual const std::string& Exception() const = 0;
  virtual const T& Response() const = 0;
  // Run at once when the transfer has completed already.
  virtual void OnComplete(Action handler) = 0;
  // Each new share in 0..1, as long as the transfer runs.
  virtual void OnProgress(Callback<void(float)> handler) = 0;
  // Ends the transfer unfinished: no handler runs after this, and nothing is stored.
  virtual void Abort() = 0;
};

using AssetBundleExecution = IWebRequestExecution<std::shared_ptr<AssetBundle>>;

// A bundle's transfer. From the bundle cache when that holds the version, without the network; otherwise downloaded,
// checked against the checksum, and only then stored, whole, under its key and version. A file with the wrong checksum
// or that is no bundle completes without a response, and stores nothing.
class AssetBundleRequestExecution final : public AssetBundleExecution {
 public:
  AssetBundleRequestExecution(const AssetBundleRequestData& request, IBundleTransport& transport,
                              VersionedBundleCache& cache, ILogger& logger);

  bool Error() const override { return error_; }
  const std::string& Exception() const override { return exception_; }
  const std::shared_ptr<AssetBundle>& Response() const override { return response_; }
  void OnComplete(Action handler) override;
  void OnProgress(Callback<void(float)> handler) override;
  // An aborted transfer never completes, so its handlers go too: they may hold the transfer itself.
  void Abort() override {
    transfer_.Dispose();
    progressed_.clear();
    completed_.clear();
  }

  bool IsComplete() const { return complete_; }

 private:
  void Start();
  void LoadFromCache();
  void Receive(const std::string& bytes);
  std::shared_ptr<AssetBundle> Parse(std::string bytes) const;
  void Progress(float share);
  void Fail(const std::string& why);
  void Complete();

  AssetBundleRequestData request_;
  std::string key_;
  IBundleTransport& transport_;
  VersionedBundleCache& cache_;
  ILogger& logger_;
  CompositeDisposable transfer_;
  bool error_ = false;
  bool complete_ = false;
  float progress_ = 0;
  std::string exception_;
  std::shared_ptr<AssetBundle> response_;
  std::vector<Action> completed_;
  std::vector<Callback<void(float)>> progressed_;
};

// Starts bundle transfers. Each begins at once; ending `owner` aborts it.
class IWebRequestFactory {
 public:
  virtual ~IWebRequestFactory() = default;
  virtual std::shared_ptr<AssetBundleExecution> SendRequest(IDisposer& owner,
                                                            const AssetBundleRequestData& request) = 0;
};

class WebRequestFactory final : public Implements<IWebRequestFactory> {
 public:
  LW_INJECT(WebRequestFactory(IBundleTransport& transport, VersionedBundleCache& cache, ILogger& logger))
      : transport_(transport), cache_(cache), logger_(logger) {}

  std::shared_ptr<AssetBundleExecution> SendRequest(IDisposer& owner, const AssetBundleRequestData& request) override;

 private:
  IBundleTransport& transport_;
  VersionedBundleCache& cache_;
  ILogger& logger_;
};

// An attempt to download a bundle that failed, which the queue tries again after its delay.
struct BundleAttemptFailure {
  std::string Key;
  std::string Reason;
};

// Each download attempt that fails: a caller waits for the bundle however long it takes, but may tell the player.
class IBundleAttemptReports {
 public:
  virtual ~IBundleAttemptReports() = default;
  virtual Observable<BundleAttemptFailure> AttemptFailures() const = 0;
};

// Carries bundle transfers for the server-call queue. A new attempt of a request aborts the one before, and an attempt
// whose progress has stood still for the request's time-out is aborted as the queue gives up on it, so that a stalled
// transfer never runs on beside its retry.
class AssetBundleCallExecutor final
    : public Implements<ICallExecutor<AssetBundleRequestData, std::shared_ptr<AssetBundle>>, IBundleAttemptReports> {
 public:
  LW_INJECT(AssetBundleCallExecutor(IWebRequestFactory& requests, IDisposer& disposer));

  ReadOnlyProperty<bool> CanBeExecuted() const override { return ReadOnlyProperty<bool>::Constant(true); }
  Observable<BundleAttemptFailure> AttemptFailures() const override { return failures_; }
  void ExecuteServerCall(const AssetBundleRequestData& request,
                         const Progression<std::optional<std::shared_ptr<AssetBundle>>>& process) override;

 private:
  struct Attempt;

  IWebRequestFactory& requests_;
  CompositeDisposable owned_;
  std::unordered_map<const AssetBundleRequestData*, std::shared_ptr<Attempt>> attempts_;
  Subject<BundleAttemptFailure> failures_;
};

}  // namespace lw
