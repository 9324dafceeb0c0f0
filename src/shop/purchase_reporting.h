#pragma once

#include "engine/container/inject.h"

namespace lw {

class AnalyticsService;
class IAnalyticsBus;
class IDisposer;
class IEventBus;
class IPurchaseInteractionTrackingService;

// Tells analytics of every purchase with money: granted, failed, or an offer shown; and ends the purchase funnel.
class PurchaseReporting {
 public:
  LW_INJECT(PurchaseReporting(AnalyticsService& analytics, IAnalyticsBus& dataPlatform,
                              IPurchaseInteractionTrackingService& interactions, IEventBus& bus, IDisposer& disposer));
};

}  // namespace lw
