#pragma once

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "shop/offers/offers_interfaces.h"

namespace lw {

// Offers that take a message only while their saves work, and keep the id of each message handed to them ("" for one
// without).
struct MessageOffers final : IRemoteOfferDataService {
  bool HandleInAppMessage(const InAppMessage& message) override {
    const auto id = message.find("Id");
    handed.push_back(id == message.end() ? std::string() : id->second);
    return saves;
  }
  bool IsOfferDataAvailable(int) const override { return false; }
  const OfferSettings& GetOfferData(int) const override { throw KeyNotFoundError("none"); }
  const IapProduct& GetIapProduct(int) const override { throw KeyNotFoundError("none"); }
  const RemoteOfferMetaData& GetMetaData(int) const override { throw KeyNotFoundError("none"); }
  std::vector<int> GetIapsOfType(IapType) const override { return {}; }
  std::vector<int> HeldOfferIds() const override { return {}; }
  Observable<int> ReceivedOfferData() const override { return Observable<int>::Never(); }

  std::vector<std::string> handed;
  bool saves = true;
};

}  // namespace lw
