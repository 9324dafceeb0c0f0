/*
 * Carries out bundle transfers, and runs them as attempts for the server-call queue.
 * ExecuteServerCall starts an execution through the factory; it reads the bundle from the device
 * or fetches it, checks and parses it, and unless aborted ends in Complete. The completion handler
 * then turns the error flag, the exception text and the response into the queue's success or
 * error. Disposing transfer_ cancels an execution's pending work, and ending an Attempt aborts the
 * execution it owns.
 */
#include "backend/bundles/bundle_request.h"

#include "backend/bundles/asset_bundle.h"
#include "backend/bundles/bundle_cache.h"
#include "backend/bundles/bundle_transport.h"
#include "engine/json/json.h"
#include "engine/reactive/timers.h"
#include "utility/logging/logger.h"

namespace lw {

bool AssetBundleRequestData::ShouldRetryOnError(const Failure& error, int /*retriesSoFar*/) const {
  // Only the kind of error counts; the number of retries is ignored, so this sets no limit to
  // them.
  return !error.Is<BundleAddressError>();
}

std::string AssetBundleRequestData::ToString() const {
  return Json::Object({{"Url", Url},
                       {"Crc", Crc},
                       {"BundleVersion", BundleVersion},
                       {"NullIsValidResult", NullIsValidResult()},
                       {"Timeout", Timeout()},
                       {"TimeUntilRetry", TimeUntilRetry()}})
      .ToIndentedString();
}

AssetBundleRequestExecution::AssetBundleRequestExecution(const AssetBundleRequestData& request,
                                                         IBundleTransport& transport, VersionedBundleCache& cache,
                                                         ILogger& logger)
    : request_(request), key_(BundleKeyOfUrl(request.Url)), transport_(transport), cache_(cache), logger_(logger) {
  Start();
}

void AssetBundleRequestExecution::Start() {
  if (key_.empty()) {
    // Reported a turn later, as every outcome is, so that whoever started it can listen first.
    Post(transfer_, [this] { Fail(Format("The address '{0}' names no bundle", request_.Url)); });
    return;
  }
  // The version is part of the lookup: with version 3 on the device, a request for version 4 is
  // downloaded.
  if (cache_.Contains(key_, request_.BundleVersion)) {
    Post(transfer_, [this] { LoadFromCache(); });
    return;
  }
  transport_.Fetch(
      transfer_, request_.Url, [this](float share) { Progress(share); },
      [this](const BundleTransfer& transfer) {
        if (transfer.Result == BundleTransfer::Outcome::Received) {
          Receive(transfer.Bytes);
        } else {
          Fail(transfer.Error);
        }
      });
}

void AssetBundleRequestExecution::LoadFromCache() {
  std::optional<std::string> bytes;
  try {
    bytes = cache_.Read(key_, request_.BundleVersion);
  } catch (const IoError& error) {
    logger_.Error(error, "Could not read the bundle {0} {1}", key_, request_.BundleVersion);
  }
  if (bytes && request_.Crc != 0 && BundleCrc(*bytes) != request_.Crc) {
    logger_.Error("The stored bundle {0} {1} has the wrong checksum, and is dropped", key_, request_.BundleVersion);
    bytes.reset();
  }
  if (bytes) {
    std::string why;
    response_ = Parse(std::move(*bytes), why);
    if (!response_) logger_.Warning("The stored bundle {0} cannot be read: {1}", key_, why);
  }
  // Dropping the file sends the next attempt for this version to the network. This one completes
  // with neither a response nor an exception text, which ExecuteServerCall passes on as an empty
  // success.
  if (!response_) cache_.Clear(key_, request_.BundleVersion);
  Complete();
}

void AssetBundleRequestExecution::Receive(const std::string& bytes) {
  // A download that cannot be used is not written here: the call reports it with this reason, once for all retries.
  if (request_.Crc != 0 && BundleCrc(bytes) != request_.Crc) {
    // error_ stays false here, so this text is what makes ExecuteServerCall report an error
    // instead of an empty result.
    exception_ =
        Format("The bundle {0} arrived with the checksum {1} instead of {2}", key_, BundleCrc(bytes), request_.Crc);
  } else if (std::string why; !(response_ = Parse(bytes, why))) {
    exception_ = Format("The bundle {0} cannot be read: {1}", key_, why);
  } else {
    try {
      // Reached only once the bytes have passed the checksum and been parsed. Parse took its own
      // copy, so they are still whole here.
      cache_.Store(key_, request_.BundleVersion, bytes);
    } catch (const IoError& error) {
      // It can still be used in this run; the next one downloads it again.
      logger_.Warning(error, "Could not store the bundle {0}", key_);
    }
  }
  Complete();
}

std::shared_ptr<AssetBundle> AssetBundleRequestExecution::Parse(std::string bytes, std::string& why) const {
  try {
    return std::make_shared<AssetBundle>(key_, request_.BundleVersion, std::move(bytes));
  } catch (const BundleFormatError& error) {
    why = error.what();
    return nullptr;
  }
}

void AssetBundleRequestExecution::Progress(float share) {
  // progress_ starts at 0, so a first share of 0 is not passed on.
  if (complete_ || share == progress_) return;
  progress_ = share;
  // Runs over a copy, since a handler may add another or abort the transfer, and either changes
  // the list.
  for (const auto& handler : std::vector(progressed_)) handler(share);
}

void AssetBundleRequestExecution::Fail(const std::string& why) {
  error_ = true;
  exception_ = why;
  Complete();
}

void AssetBundleRequestExecution::Complete() {
  // The order matters: Progress(1) has to come before complete_ is set, or it would return at
  // once. The completion handlers are moved out of the member before they run, which also releases
  // whatever they hold, such as this execution.
  transfer_.Dispose();
  Progress(1);
  complete_ = true;
  progressed_.clear();
  for (const auto& handler : std::exchange(completed_, {})) handler();
}

void AssetBundleRequestExecution::OnComplete(Action handler) {
  if (complete_) {
    // A completed transfer answers at once and a running one keeps the handler. An aborted one,
    // with transfer_ disposed but complete_ still false, drops it.
    handler();
  } else if (!transfer_.IsDisposed()) {
    completed_.push_back(std::move(handler));
  }
}

void AssetBundleRequestExecution::OnProgress(Callback<void(float)> handler) {
  if (!complete_) progressed_.push_back(std::move(handler));
}

std::shared_ptr<AssetBundleExecution> WebRequestFactory::SendRequest(IDisposer& owner,
                                                                     const AssetBundleRequestData& request) {
  auto execution = std::make_shared<AssetBundleRequestExecution>(request, transport_, cache_, logger_);
  // A weak reference, so that the owner does not keep a finished execution alive.
  owner.OnDisposal([weak = std::weak_ptr(execution)] {
    if (const auto held = weak.lock()) held->Abort();
  });
  return execution;
}

// One attempt's transfer, and the watch on its progress.
struct AssetBundleCallExecutor::Attempt {
  // Owned is the owner handed to SendRequest, so disposing it aborts the transfer; Watch holds the
  // time-out that is running now.
  CompositeDisposable Owned;
  SerialDisposable Watch;

  void End() {
    Watch.Dispose();
    Owned.Dispose();
  }
};

AssetBundleCallExecutor::AssetBundleCallExecutor(IWebRequestFactory& requests, IDisposer& disposer)
    : requests_(requests) {
  disposer.OnDisposal([this] {
    for (const auto& [request, attempt] : attempts_) attempt->End();
    attempts_.clear();
    owned_.Dispose();
  });
}

void AssetBundleCallExecutor::ExecuteServerCall(
    const AssetBundleRequestData& request, const Progression<std::optional<std::shared_ptr<AssetBundle>>>& process) {
  // Thrown before an attempt is recorded or OnStart is called, so nothing needs undoing.
  if (BundleKeyOfUrl(request.Url).empty()) {
    throw BundleAddressError(Format("The address '{0}' names no bundle", request.Url));
  }
  // The queue keeps one request record for all attempts of a call.
  if (const auto previous = attempts_.find(&request); previous != attempts_.end()) previous->second->End();
  const auto attempt = std::make_shared<Attempt>();
  // The key is the record's address, not its content: two calls for the same bundle have separate
  // entries.
  attempts_[&request] = attempt;
  // Each call starts the time-out afresh. With 10 seconds, progress at second 8 moves the end to
  // second 18. Running out only ends the attempt; `process` is not told from here.
  const auto watch = [attempt, seconds = request.Timeout()] {
    attempt->Watch.Add(After(
        attempt->Owned, seconds, [attempt] { attempt->End(); }, TimeBase::Unscaled));
  };

  const auto transfer = requests_.SendRequest(attempt->Owned, request);
  process.OnStart();
  watch();
  transfer->OnProgress([process, watch](float share) {
    watch();
    process.OnProgress(share);
  });
  // Capturing `transfer` keeps the execution alive while it runs, as the factory keeps only a weak
  // reference. Complete and Abort both let go of the handler, which breaks that cycle.
  transfer->OnComplete([this, &request, attempt, transfer, process] {
    attempt->End();
    // The entry may belong to a newer attempt of the same request by now, and then it has to stay.
    if (const auto current = attempts_.find(&request); current != attempts_.end() && current->second == attempt) {
      attempts_.erase(current);
    }
    if (transfer->Error() || !transfer->Response()) {
      failures_.OnNext({BundleKeyOfUrl(request.Url), transfer->Exception()});
    }
    // A refused transfer and a download with the wrong checksum both end here, the second through
    // its exception text. A stored file that was dropped has no text and goes to the last branch.
    if (transfer->Error() || (!transfer->Response() && !transfer->Exception().empty())) {
      process.OnError(BundleTransferError(transfer->Exception()));
    } else if (transfer->Response()) {
      process.OnSuccess(transfer->Response());
    } else {
      process.OnSuccess(std::nullopt);
    }
  });
}

}  // namespace lw
