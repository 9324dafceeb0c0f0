#pragma once

#include <string>

#include "engine/container/inject.h"

namespace lw {

class IDisposer;
class IEventBus;
struct IapPurchaseFailed;

// Tells the player in a banner why a purchase with money did not go through: declined, waiting for approval (it
// arrives once approved), the store or the offer not available now, or approved but not yet delivered. A purchase that
// the player cancelled needs no word.
class PurchaseFailureBanner final {
 public:
  LW_INJECT(PurchaseFailureBanner(IEventBus& bus, IDisposer& disposer));

  // In the language of the moment; empty when nothing is to be said.
  static std::string Text(const IapPurchaseFailed& failure);
};

}  // namespace lw
