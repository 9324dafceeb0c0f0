#pragma once

#include <map>
#include <optional>
#include <string>

#include "analytics/analytics_bus.h"
#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "shop/offers/offers_interfaces.h"

namespace lw {

// A message of a campaign that compares groups of players: the variant that this player met, with its offer.
struct InAppMessageCampaignDetails {
  static constexpr auto EventName = DataEventName::InAppMessageCampaignDetails;

  std::string Name;
  std::string Variant;
  int OfferId = 0;
  std::optional<std::string> OfferName;
  std::string StoreId;
  std::map<std::string, int> Content;
  DateTime StartTime;
  std::optional<int> Duration;  // minutes
  LW_FIELDS(Name, Variant, OfferId, OfferName, StoreId, Content, StartTime, Duration)
};

// A message of a campaign's control group, which carries no offer.
struct ControlGroupDetails {
  static constexpr auto EventName = DataEventName::ControlGroupDetails;

  std::string Name;
  std::string Variant;
  LW_FIELDS(Name, Variant)
};

// Tells the data platform which campaign group a message put the player in. A message without both a campaign name and
// a variant belongs to no campaign, and tells nothing.
class IRemoteOfferAnalyticsService {
 public:
  virtual ~IRemoteOfferAnalyticsService() = default;

  virtual void SendGroupComparisonData(const InAppMessage& message, const IapProduct& product,
                                       const RemoteOfferMetaData& metaData) = 0;
  virtual void SendControlGroupData(const InAppMessage& message) = 0;
};

class RemoteOfferAnalyticsService final : public Implements<IRemoteOfferAnalyticsService> {
 public:
  LW_INJECT(RemoteOfferAnalyticsService(IAnalyticsBus& analytics)) : analytics_(analytics) {}

  void SendGroupComparisonData(const InAppMessage& message, const IapProduct& product,
                               const RemoteOfferMetaData& metaData) override;
  void SendControlGroupData(const InAppMessage& message) override;

 private:
  IAnalyticsBus& analytics_;
};

}  // namespace lw
