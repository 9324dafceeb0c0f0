#include "standins/backend/bundles.h"

#include <memory>

#include "backend/bundles/asset_bundle.h"
#include "engine/core/content_files.h"
#include "engine/reactive/timers.h"
#include "standins/network.h"

namespace lw {
namespace {

const BundleTransfer NoConnection{.Result = BundleTransfer::Outcome::ConnectionFailed,
                                  .Error = "Cannot connect to the stand-in server"};

// One file on its way, a piece at every tick.
struct Sending {
  std::string Bytes;
  int PiecesSent = 0;
  int PiecesToSend = StandInBundleServer::Pieces;
  Disposable Ticks;
};

}  // namespace

void StandInBundleServer::Fetch(IDisposer& owner, const std::string& url, Callback<void(float)> progress,
                                Callback<void(const BundleTransfer&)> done) {
  const std::string key = BundleKeyOfUrl(url);
  const std::string file = "bundles/" + key;
  const StandInBundleMode mode = Mode();
  // It answers a turn later, as a server would.
  if (!network_.CheckIfReachable()) {
    Post(owner, [done] { done(NoConnection); });
    return;
  }
  if (key.empty() || !ContentExists(file) || mode == StandInBundleMode::Missing) {
    Post(owner, [done] { done({.Result = BundleTransfer::Outcome::Refused, .Error = "404 Not Found"}); });
    return;
  }
  auto sending = std::make_shared<Sending>(Sending{.Bytes = ReadContent(file)});
  if (mode == StandInBundleMode::Corrupt) sending->Bytes[sending->Bytes.size() / 2] ^= 0x5A;
  if (mode == StandInBundleMode::Stall) sending->PiecesToSend = Pieces / 2;
  sending->Ticks = Every(
      owner, TransferSeconds / Pieces,
      [this, sending, progress, done] {
        if (!network_.CheckIfReachable()) {
          sending->Ticks.Dispose();
          done(NoConnection);
          return;
        }
        if (sending->PiecesSent == sending->PiecesToSend) return;  // stalled: the connection stays open, silent
        progress(static_cast<float>(++sending->PiecesSent) / Pieces);
        if (sending->PiecesSent < Pieces) return;
        sending->Ticks.Dispose();
        done({.Bytes = std::move(sending->Bytes)});
      },
      TimeBase::Unscaled);
}

}  // namespace lw
