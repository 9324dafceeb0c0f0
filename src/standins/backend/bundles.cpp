/*
 * Answers the game's questions about bundles from the index of the content build and then plays
 * the download server that the answers point to. The index and the schedule are read again at
 * every call, so the handlers keep no state of their own; only the written events are stored, in
 * the backend's state. A download goes from the address handed out by AddressOf to Fetch, which
 * looks up the file by its key and hands its pieces to a repeating timer. The Sending record,
 * shared with that timer's callback, carries the transfer from tick to tick.
 */
#include "standins/backend/bundles.h"

#include <cstdint>
#include <memory>

#include "backend/bundles/asset_bundle.h"
#include "backend/bundles/bundle_backend.h"
#include "engine/clock/clock.h"
#include "engine/core/content_files.h"
#include "engine/json/read_text.h"
#include "engine/reactive/timers.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"
#include "standins/network.h"

namespace lw {
namespace {

// Shared by both ways to lose the network: before the transfer starts and in the middle of it.
const BundleTransfer NoConnection{.Result = BundleTransfer::Outcome::ConnectionFailed,
                                  .Error = "Cannot connect to the stand-in server"};

// One file on its way, a piece at every tick.
struct Sending {
  std::string Bytes;
  int PiecesSent = 0;
  // Below Pieces only for a stalled transfer, which therefore never reaches the piece that would
  // complete it.
  int PiecesToSend = StandInBundleServer::Pieces;
  Disposable Ticks;
};

// The schedule's part "Bundles".
struct BundleSchedule {
  std::string Address = "local://bundles";
  std::vector<std::string> EventMines;
  LW_FIELDS(Address, EventMines)
};

// One line of bundles/index.json.
struct PackedBundle {
  std::string Key;
  uint32_t Version = 0;
  uint32_t Crc = 0;
  LW_FIELDS(Key, Version, Crc)
};

// Without an index the list is empty: the game is told of no bundles, and every request for an
// address ends in the 404.
std::vector<PackedBundle> PackedBundles() {
  return ContentExists("bundles/index.json")
             ? ReadWholeText<std::vector<PackedBundle>>(ReadContent("bundles/index.json"), SIZE_MAX)
             : std::vector<PackedBundle>{};
}

constexpr size_t KeptEvents = 50;

Json ListBundles() {
  Json bundles = Json::Array();
  for (const PackedBundle& bundle : PackedBundles()) {
    // The version goes out as text, though the index holds it as a number.
    bundles.Append(Json::Object({{"Key", bundle.Key}, {"Version", std::to_string(bundle.Version)}}));
  }
  return bundles;
}

Json ToDownload(StandInBackend& backend) {
  return ToJson(AssetBundlesToDownload{backend.ReadSchedule<BundleSchedule>("Bundles").EventMines});
}

StandInReply AddressOf(StandInBackend& backend, const StandInRequest& call) {
  const Json* key = call.Argument.Find("Key");
  if (!key || !key->IsString()) throw StandInRefusal(400, "The argument needs the text Key");
  for (const PackedBundle& bundle : PackedBundles()) {
    if (bundle.Key != key->AsString()) continue;
    // An address that holds for an hour, as a download server's signed ones do.
    const int64_t expires = Clock::UtcNow().Ticks / TimeSpan::TicksPerSecond + 3600;
    const auto schedule = backend.ReadSchedule<BundleSchedule>("Bundles");
    const std::string url = Format("{0}/{1}?expires={2}", schedule.Address, bundle.Key, expires);
    return {ToJson(AssetBundleDataResult{url, bundle.Crc})};
  }
  throw StandInRefusal(404, "There is no bundle " + key->AsString());
}

// The latest events, with this one: a stored list of any length is walked once.
Json LatestEvents(const Json& stored, const Json& event) {
  Json events = Json::Array();
  if (stored.IsArray()) {
    // Leaves room for the new event: of 50 stored ones 1 is skipped, of 120 the first 71, so that
    // 49 remain and the new one makes 50.
    const size_t skipped = stored.Size() >= KeptEvents ? stored.Size() - (KeptEvents - 1) : 0;
    for (size_t index = 0; const Json& earlier : stored.Elements()) {
      if (index++ >= skipped) events.Append(earlier);
    }
  }
  events.Append(event);
  return events;
}

StandInReply WriteEvent(StandInBackend& backend, const StandInRequest& call) {
  backend.SetState("BundleEvents", LatestEvents(backend.State("BundleEvents"), call.Argument));
  return {Json()};
}

}  // namespace

// The handlers hold the backend by reference, so it must outlive their registration.
void HandleBundleCalls(StandInBackend& backend, StandInServerState& serverState) {
  serverState.AddInitialStateField("AssetBundles", [](const StandInRequest&) { return ListBundles(); });
  serverState.AddInitialStateField("AssetBundlesToDownload",
                                   [&backend](const StandInRequest&) { return ToDownload(backend); });
  backend.Handle("getAssetBundlesToDownload",
                 [&backend](const StandInRequest&) { return StandInReply{ToDownload(backend)}; });
  backend.Handle("getAssetBundleUrl", [&backend](const StandInRequest& call) { return AddressOf(backend, call); });
  backend.Handle("writeToEventStream", [&backend](const StandInRequest& call) { return WriteEvent(backend, call); });
}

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
  // Flips bits of the middle byte; the length stays right, so only the checksum can tell.
  if (mode == StandInBundleMode::Corrupt) sending->Bytes[sending->Bytes.size() / 2] ^= 0x5A;
  if (mode == StandInBundleMode::Stall) sending->PiecesToSend = Pieces / 2;
  // With 20 pieces over 2 seconds, a tick comes every 0.1 seconds and reports 0.05 more. Unscaled
  // time keeps the download independent of the game's time scale.
  sending->Ticks = Every(
      owner, TransferSeconds / Pieces,
      [this, sending, progress, done] {
        // Checked before the stall, so that a stalled transfer still ends with an error once the
        // network is cut.
        if (!network_.CheckIfReachable()) {
          sending->Ticks.Dispose();
          done(NoConnection);
          return;
        }
        if (sending->PiecesSent == sending->PiecesToSend) return;  // stalled: the connection stays open, silent
        progress(static_cast<float>(++sending->PiecesSent) / Pieces);
        if (sending->PiecesSent < Pieces) return;
        // The timer ends before the result goes out, since the bytes are moved away and a further
        // tick would have nothing to send.
        sending->Ticks.Dispose();
        done({.Bytes = std::move(sending->Bytes)});
      },
      TimeBase::Unscaled);
}

}  // namespace lw
