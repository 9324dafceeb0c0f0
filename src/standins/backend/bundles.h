#pragma once

#include <string>

#include "backend/bundles/bundle_transport.h"
#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

class StandInBackend;
class StandInNetwork;

// How the stand-in serves bundles: as it should; with one byte wrong, so the checksum fails; not at all ("not found");
// or stopping halfway and sending nothing more.
LW_ENUM(StandInBundleMode, Working, Corrupt, Missing, Stall);

// The stand-in's download server. It serves the files of the content build's bundles/ folder, the last segment of the
// address naming one, in pieces over about two seconds, so that progress shows. While the stand-in network is cut,
// nothing connects, and a transfer under way breaks off. It is bound as itself; the game reaches it by its addresses.
class StandInBundleServer final : public IBundleTransport {
 public:
  static constexpr double TransferSeconds = 2;
  static constexpr int Pieces = 20;

  LW_INJECT(StandInBundleServer(StandInNetwork& network)) : network_(network) {}

  // How it answers from now on, also in later runs: the preference "StandIn.Bundles".
  StandInBundleMode Mode() const {
    return ParseEnum<StandInBundleMode>(mode_.Get()).value_or(StandInBundleMode::Working);
  }
  void SetMode(StandInBundleMode mode) { mode_.Set(EnumName(mode)); }

  void Fetch(IDisposer& owner, const std::string& url, Callback<void(float)> progress,
             Callback<void(const BundleTransfer&)> done) override;

 private:
  StandInNetwork& network_;
  Preference<std::string> mode_{"StandIn.Bundles"};
};

// The server's bundle calls, "getAssetBundles", "getAssetBundleUrl", "getAssetBundlesToDownload" and
// "writeToEventStream", over the content build's bundles/index.json. The schedule's part "Bundles" gives the address
// of the download server (`local://bundles`, this stand-in's) and the event mines' bundles to fetch ahead; the events
// written go to the part "BundleEvents" of the state, the last 50 of them.
void HandleBundleCalls(StandInBackend& backend);

}  // namespace lw
