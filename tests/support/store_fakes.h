#pragma once

#include <string>
#include <vector>
#include "engine/core/errors.h"
#include "shop/shop_interfaces.h"

namespace lw {

// A store that only says whether it can sell: it lists no products and starts no purchase.
struct SellingOnlyStore final : IIapService {
  ReadOnlyProperty<bool> Initialized() const override { return Ready; }
  IapMetaData GetIapMetaData(const std::string&) const override { return {}; }
  const IapProduct& GetIapProduct(int) const override { throw ArgumentOutOfRangeError("no products"); }
  std::vector<IapProduct> GetAllIapProductsOfType(IapType) const override { return {}; }
  void PurchaseProduct(const IIapOffer&) override {}
  ReadOnlyProperty<std::vector<std::string>> AwaitingApproval() const override {
    return ReadOnlyProperty<std::vector<std::string>>::Constant({});
  }
  ReactiveProperty<bool> Ready{false};
};

}  // namespace lw
