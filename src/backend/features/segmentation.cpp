/*
 * Keeps the player's segmented offers and features up to date. A timer, joined with the login and
 * the game's readiness, triggers the call; its answer is merged with the lists of the server state
 * and written into two collections.
 */
#include "backend/features/segmentation.h"

#include <algorithm>

#include "backend/features/server_state_interfaces.h"
#include "engine/reactive/timers.h"
#include "framework/platform/build_info.h"
#include "framework/scenes/game_state.h"
#include "utility/reactive/collection_extensions.h"

namespace lw {

// The timer runs from construction, with ticks at 0, 300 and 600 seconds. If login and game are
// ready at 40, the first combination is complete then, and the next tick still comes at 300.
SegmentationBackend::SegmentationBackend(ISegmentationConnection& connection, ILoginService& login,
                                         IGameStateProvider& gameState, IInitialServerState& server,
                                         IDisposer& disposer)
    : server_(server) {
  // Once the login has counted, the ticks go on while the player is offline; the call then fails and changes nothing.
  CombineLatest(login.IsConnectedAndLoggedIn().IfTrue(), gameState.Initialized().IfTrue(),
                Timer(0, MinutesUpdateCallInterval * 60), [](bool, bool, std::int64_t) { return Unit{}; })
      .ThrottleSinceLast(SecondsThrottleBetweenUpdateCalls)
      .Subscribe(disposer, [this, &connection, &disposer] {
        connection.GetSegmentationData().Subscribe(disposer,
                                                   [this](const SegmentationDataDto& answer) { UpdatedLocal(answer); });
      });
}

namespace {

// The answer's ids, then those of the server state that are new, each once.
template <class Dto>
std::vector<std::string> Ids(const std::vector<Dto>& answer, const std::optional<std::vector<Dto>>& server,
                             std::string Dto::*id) {
  std::vector<std::string> ids;
  const auto add = [&](const std::vector<Dto>& list) {
    for (const Dto& entry : list) {
      if (std::ranges::find(ids, entry.*id) == ids.end()) ids.push_back(entry.*id);
    }
  };
  add(answer);
  // Empty until the server state has carried the list; then the answer's ids stand alone. Answer
  // a, b with server b, c gives a, b, c.
  if (server) add(*server);
  return ids;
}

}  // namespace

// Reads the server state's lists as they stand now; a later change to them shows with the next
// segmentation answer.
void SegmentationBackend::UpdatedLocal(const SegmentationDataDto& answer) {
  const auto same = [](const std::string& a, const std::string& b) { return a == b; };
  UpdateWithNewValues(offers_, Ids(answer.Offers, server_.SegmentedOffers().Value(), &SegmentedOfferDto::ItemId), same);
  UpdateWithNewValues(
      features_, Ids(answer.Features, server_.SegmentedFeatures().Value(), &SegmentedFeatureDto::FeatureName), same);
}

}  // namespace lw
