#pragma once

#include "engine/container/inject.h"

namespace lw {

class AnalyticsService;
class IAnalyticsBus;
class IDisposer;
class IEventBus;
class IPurchaseInteractionTrackingService;
struct SpecialPurchaseEventConfig;

// Tells analytics of every purchase with money: granted, with what else it counts as, failed, or an offer shown or
// opened; and ends the purchase funnel.
class PurchaseReporting {
 public:
  LW_INJECT(PurchaseReporting(AnalyticsService& analytics, IAnalyticsBus& dataPlatform,
                              const SpecialPurchaseEventConfig& specialPurchases,
                              IPurchaseInteractionTrackingService& interactions, IEventBus& bus, IDisposer& disposer));
};

}  // namespace lw
