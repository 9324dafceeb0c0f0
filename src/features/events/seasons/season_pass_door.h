#pragma once

#include <utility>

#include "engine/container/inject.h"
#include "features/events/seasons/season_interfaces.h"

namespace lw {

class IConnectionService;
class IEventBus;
class IFullscreenOfferDoor;
class IIapService;

// Opens the first season pass of the catalogue through the full-screen offer's door, once the connection and the
// store are there.
class SeasonPassOfferDoor final : public Implements<ISeasonPassOfferDoor> {
 public:
  LW_INJECT(SeasonPassOfferDoor(IIapService& store, IConnectionService& connection,
                                Lazy<IFullscreenOfferDoor> fullscreen, IEventBus& bus))
      : store_(store), connection_(connection), fullscreen_(std::move(fullscreen)), bus_(bus) {}

  bool Reachable() override;
  std::optional<int> Open(Callback<void(int)> opening = nullptr) override;

 private:
  std::optional<int> OfferId() const;

  IIapService& store_;
  IConnectionService& connection_;
  // The shop's door, bound with the feature panels, after the season's models.
  Lazy<IFullscreenOfferDoor> fullscreen_;
  IEventBus& bus_;
};

}  // namespace lw
