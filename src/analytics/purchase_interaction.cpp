#include "analytics/purchase_interaction.h"

#include <fmt/core.h>

#include "analytics/analytics_bus.h"
#include "framework/events/event_bus.h"
#include "mine/economy/economy_events.h"

namespace lw {
namespace {

struct PurchaseInteractionPayload {
  static constexpr auto EventName = DataEventName::PurchaseInteractionEvent;

  std::vector<AnalyticsContext> InteractionPoints;
  LW_FIELDS(InteractionPoints)
};

bool IsMandatory(InteractionExitPoint point) {
  using enum InteractionExitPoint;
  return point == Purchase || point == PurchaseFailed || point == PurchaseValidationFailed;
}

}  // namespace

namespace InteractionPointDataGenerator {

AnalyticsContext SuperCashFeatureInteractionData(SuperCashInteractionType type) {
  return {{"Type", EnumName(type)}};
}

AnalyticsContext SuperCashSpentInteractionData(double amount) {
  return {{"SuperCashAmount", fmt::format("{:.15G}", amount)}};
}

AnalyticsContext OfferInteractionData(int offerId, const std::string& transactionId) {
  AnalyticsContext data{{"IapId", std::to_string(IapProduct{offerId}.IapId())}};
  if (!transactionId.empty()) data["TransactionId"] = transactionId;
  return data;
}

AnalyticsContext ShopCategoryData(ShopCategoryType category) {
  return {{"ShopCategory", EnumName(category)}};
}

}  // namespace InteractionPointDataGenerator

PurchaseInteractionTrackingService::PurchaseInteractionTrackingService(IAnalyticsBus& analytics, IEventBus& bus,
                                                                       IDisposer& disposer)
    : analytics_(analytics) {
  constexpr int PauseTimeoutSeconds = 15;
  bus.OnEvent<OfflineTimerEvent>().Subscribe(disposer, [this](const OfflineTimerEvent& absence) {
    if (absence.OfflineTimeInSeconds >= PauseTimeoutSeconds) {
      EndRecording(InteractionExitPoint::ApplicationPauseTimeout, {});
    }
  });
}

void PurchaseInteractionTrackingService::StartRecording(InteractionAccessPoint point, AnalyticsContext data) {
  EndRecording(InteractionExitPoint::FlowInterrupted, {});
  AddPoint(EnumName(point), std::move(data));
}

void PurchaseInteractionTrackingService::Record(InteractionMidPoint point, AnalyticsContext data) {
  AddPoint(EnumName(point), std::move(data));
}

void PurchaseInteractionTrackingService::EndRecording(InteractionExitPoint point, AnalyticsContext data) {
  if (points_.empty() && !IsMandatory(point)) return;
  AddPoint(EnumName(point), std::move(data));
  analytics_.Publish(PurchaseInteractionPayload{std::exchange(points_, {})});
}

void PurchaseInteractionTrackingService::AddPoint(const std::string& name, AnalyticsContext data) {
  if (data.Contains("InteractionPoint")) throw ArgumentError("The data of " + name + " already names a point");
  data.Set("InteractionPoint", name);
  points_.push_back(std::move(data));
}

}  // namespace lw
