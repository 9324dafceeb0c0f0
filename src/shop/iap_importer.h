#pragma once

#include "engine/container/inject.h"
#include "shop/shop_interfaces.h"

namespace lw {

// Reads content/tables/Iap.csv and IapToItems.csv once. A duplicate id, or a kind that is not an offer kind, fails the
// content.
class IapImporter final : public Implements<IIapData> {
 public:
  IapImporter();

  bool ContainsIapProduct(int iapId) const override;
  std::vector<lw::IapProduct> GetIapProducts() const override { return products_; }
  std::vector<int> GetIapsOfType(lw::IapType type) const override;
  std::vector<IapPackageLine> GetAllPackages(int iapId) const override;

 private:
  struct Line {
    int IapId = 0;
    IapPackageLine Package;
  };

  std::vector<lw::IapProduct> products_;
  std::vector<Line> lines_;
};

}  // namespace lw
