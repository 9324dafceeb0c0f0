/*
 * Turns the campaign name and variant of a message into an event on the analytics bus, with the
 * offer's details in one case and the two texts alone in the other. Both senders go through
 * CampaignOf first, so a message without a campaign publishes nothing.
 */
#include "shop/offers/remote_offer_analytics.h"

#include <cstdlib>

#include "engine/clock/clock.h"
#include "shop/offers/remote_offer_data.h"

namespace lw {
namespace {

struct Campaign {
  std::string Name;
  std::string Variant;
};

// Both texts, or none.
std::optional<Campaign> CampaignOf(const InAppMessage& message) {
  const auto name = message.find(RemoteOfferKeys::GroupComparisonName);
  const auto variant = message.find(RemoteOfferKeys::GroupComparisonVariant);
  if (name == message.end() || variant == message.end() || name->second.empty() || variant->second.empty()) {
    return std::nullopt;
  }
  return Campaign{name->second, variant->second};
}

}  // namespace

void RemoteOfferAnalyticsService::SendGroupComparisonData(const InAppMessage& message, const IapProduct& product,
                                                          const RemoteOfferMetaData& metaData) {
  const std::optional<Campaign> campaign = CampaignOf(message);
  if (!campaign) return;
  // An offer id of -42 is reported as 42. An empty offer name and a duration below 1 go out as
  // nullopt, so that "not given" can't be mistaken for a real value.
  analytics_.Publish(InAppMessageCampaignDetails{
      .Name = campaign->Name,
      .Variant = campaign->Variant,
      .OfferId = std::abs(product.Id),
      .OfferName = metaData.OfferName.empty() ? std::nullopt : std::optional(metaData.OfferName),
      .StoreId = product.StoreId,
      .StartTime = Clock::UtcNow(),
      .Duration = metaData.Duration >= 1 ? std::optional(metaData.Duration) : std::nullopt});
}

void RemoteOfferAnalyticsService::SendControlGroupData(const InAppMessage& message) {
  if (const std::optional<Campaign> campaign = CampaignOf(message)) {
    analytics_.Publish(ControlGroupDetails{campaign->Name, campaign->Variant});
  }
}

}  // namespace lw
