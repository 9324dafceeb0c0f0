#include "analytics/purchase_interaction.h"

#include "analytics/analytics_bus.h"
#include "domain/event_types.h"
#include "domain/offer_types.h"
#include "domain/skill_type.h"
#include "framework/events/event_bus.h"
#include "mine/economy/offline_timer.h"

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

AnalyticsContext OfferInteractionData(const std::string& transactionId) {
  return transactionId.empty() ? AnalyticsContext() : AnalyticsContext{{"TransactionId", transactionId}};
}

AnalyticsContext OfferPurchaseFailureData(const std::string& failureReason, const std::string& transactionId) {
  AnalyticsContext data = OfferInteractionData(transactionId);
  data.Set("FailureReason", failureReason);
  return data;
}

AnalyticsContext ShopCategoryData(ShopCategoryType category) {
  return {{"ShopCategory", EnumName(category)}};
}

AnalyticsContext PurchaseInteractionData(SuperCashInteractionType context, double superCashCost) {
  return {{"PurchaseContext", EnumName(context)},
          {"SuperCashAmount", AnalyticsContextGenerator::NumberText(superCashCost)}};
}

AnalyticsContext EventSeasonSkipInteractionData(int level) {
  return {{"Type", "EventSeasonSkip"}, {"EventSeasonLevel", std::to_string(level)}};
}

AnalyticsContext SuperCashFeatureInteractionData(SuperCashInteractionType type) {
  return {{"Type", EnumName(type)}};
}

AnalyticsContext SuperCashSpentInteractionData(double amount) {
  return {{"SuperCashAmount", AnalyticsContextGenerator::NumberText(amount)}};
}

AnalyticsContext SuperCashSkillPointInteractionData(SkillType type) {
  return {{"Type", "SkillPoint"}, {"SkillType", EnumName(type)}};
}

AnalyticsContext SuperCashSkillTreeResetInteractionData(SkillTreeResetType type) {
  return {{"Type", "SkillTreeReset"}, {"SkillTreeResetType", EnumName(type)}};
}

AnalyticsContext SuperCashEventMineExtraTimeInteractionData(EventMineResource resource) {
  return {{"Type", "EventMineExtraTime"}, {"EventMineName", EnumName(resource)}};
}

AnalyticsContext SuperCashSuperManagerUpgradeMissingGemsInteractionData(GemType type) {
  return {{"Type", "SuperManagerUpgrade"}, {"GemType", AnalyticsContextGenerator::GemName(type)}};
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
