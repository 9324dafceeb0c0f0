#pragma once

#include <vector>

#include "analytics/purchase_interaction.h"
#include "items/items_interfaces.h"

namespace lw {

// An item conversion that knows no item: for the funnel's maps that describe none.
struct NoConsumableConversions final : Implements<IConsumableConversionService> {
  bool CanConvert(const IConsumable*) const override { return false; }
  std::optional<AnalyticsContext> ConvertToMetadata(const IConsumable&) const override { return std::nullopt; }
};

// Takes the purchase funnel's place, and keeps every point as it arrives.
struct FunnelLog final : Implements<IPurchaseInteractionTrackingService> {
  void StartRecording(InteractionAccessPoint point, AnalyticsContext) override { Started.push_back(point); }
  void Record(InteractionMidPoint point, AnalyticsContext data) override {
    Recorded.push_back(point);
    RecordedData.push_back(std::move(data));
  }
  void EndRecording(InteractionExitPoint point, AnalyticsContext) override { Ended.push_back(point); }
  const IInteractionPointDataGenerator& DataGenerator() const override { return data_; }

  std::vector<InteractionAccessPoint> Started;
  std::vector<InteractionMidPoint> Recorded;
  std::vector<AnalyticsContext> RecordedData;
  std::vector<InteractionExitPoint> Ended;

 private:
  NoConsumableConversions conversions_;
  InteractionPointDataGenerator data_{conversions_};
};

}  // namespace lw
