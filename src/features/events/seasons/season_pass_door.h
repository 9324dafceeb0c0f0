#pragma once

#include "engine/container/inject.h"
#include "features/events/seasons/season_interfaces.h"

namespace lw {

class IConnectionService;
class IEventBus;
class IIapService;

// Opens the first season pass of the catalogue, once the connection and the store are there.
class SeasonPassOfferDoor final : public Implements<ISeasonPassOfferDoor> {
 public:
  LW_INJECT(SeasonPassOfferDoor(IIapService& store, IConnectionService& connection, IEventBus& bus))
      : store_(store), connection_(connection), bus_(bus) {}

  bool Reachable() override;
  std::optional<int> Open(Callback<void(int)> opening = nullptr) override;

 private:
  std::optional<int> OfferId() const;

  IIapService& store_;
  IConnectionService& connection_;
  IEventBus& bus_;
};

}  // namespace lw
