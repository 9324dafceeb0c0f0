#pragma once

#include "engine/container/inject.h"
#include "features/events/island/event_island_interfaces.h"

namespace lw {

class IEventBus;
class IPremiumCurrencyProvider;
class ISuperCashInteractionService;

// Sells an hour more of an ended event for super cash, through the balance's checked spend. The event's record keeps
// what was bought, so the service only holds the current event, which the island hands it.
class EventExtraTimeService final : public Implements<IEventExtraTimeService> {
 public:
  LW_INJECT(EventExtraTimeService(IPremiumCurrencyProvider& superCash, const EventExtraTimeConfig& config,
                                  ISuperCashInteractionService& funnel, IEventBus& bus))
      : superCash_(superCash), config_(config), funnel_(funnel), bus_(bus) {}

  void SetupWithEventData(IEventExtraTimeData* extraTime, IEventMineData* eventMine) override;
  double ExtraTimePrice() const override;
  int64_t ExtraTimeDuration() const override { return 3600; }
  bool EnoughSuperCashForExtraEventTime() const override;
  bool ExtraTimePurchaseAllowed() const override;
  void SetExtraTimeOfferDismissed(bool dismissed) override;
  bool PurchaseExtraTime() override;

 private:
  // The event has ended, some of its tiers but not all are reached, and the window is open.
  bool IsExtendable() const;

  IPremiumCurrencyProvider& superCash_;
  const EventExtraTimeConfig& config_;
  ISuperCashInteractionService& funnel_;
  IEventBus& bus_;
  IEventDataModel* event_ = nullptr;
};

}  // namespace lw
