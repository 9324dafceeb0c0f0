/*
 * Records a player's way through a purchase as a list of points and publishes the list as one
 * event when the way ends. The data generator builds the details for each point, the super cash
 * service translates popups and spending into points, and the tracking service holds the list. An
 * access point starts a list, mid-points extend it, and an exit point closes, sends and empties
 * it. A long enough absence from the game closes it too.
 */
#include "analytics/purchase_interaction.h"

#include <fmt/core.h>

#include "analytics/analytics_bus.h"
#include "framework/events/event_bus.h"
#include "items/items_interfaces.h"
#include "mine/economy/economy_events.h"

namespace lw {
namespace {

struct PurchaseInteractionPayload {
  static constexpr auto EventName = DataEventName::PurchaseInteractionEvent;

  std::vector<AnalyticsContext> InteractionPoints;
  LW_FIELDS(InteractionPoints)
};

// These exits are published even when no point came before them, so the outcome of a purchase is
// not lost. Other exits need an open list.
bool IsMandatory(InteractionExitPoint point) {
  using enum InteractionExitPoint;
  return point == Purchase || point == PurchaseFailed || point == PurchaseValidationFailed;
}

// A number as the data platform reads it, whatever the player's locale.
std::string InvariantNumber(double amount) {
  // Gives up to 15 significant digits with a point as separator: 1234.5 stays 1234.5, 0.1 + 0.2
  // becomes 0.3, and 1e15 becomes 1E+15.
  return fmt::format("{:.15G}", amount);
}

}  // namespace

AnalyticsContext InteractionPointDataGenerator::OfferInteractionData(int, const std::string& transactionId) const {
  // Without a transaction the key is left out instead of being sent with an empty value.
  if (transactionId.empty()) return {};
  return {{"TransactionId", transactionId}};
}

AnalyticsContext InteractionPointDataGenerator::OfferPurchaseFailureData(int offerId, std::string_view failureReason,
                                                                         const std::string& transactionId) const {
  AnalyticsContext data = OfferInteractionData(offerId, transactionId);
  // The reason is added even when there is no transaction, so a failure before that stage still
  // carries it.
  data.Set("FailureReason", std::string(failureReason));
  return data;
}

AnalyticsContext InteractionPointDataGenerator::ShopCategoryData(ShopCategoryType category) const {
  return {{"ShopCategory", EnumName(category)}};
}

AnalyticsContext InteractionPointDataGenerator::SuperCashFeatureInteractionData(SuperCashInteractionType type) const {
  return {{"Type", EnumName(type)}};
}

AnalyticsContext InteractionPointDataGenerator::SuperCashConsumableInteractionData(const IConsumable& item) const {
  // An item that has no metadata still reports its type, which is set below.
  AnalyticsContext data = conversions_.ConvertToMetadata(item).value_or(AnalyticsContext{});
  data.Set("Type", EnumName(item.Type()));
  return data;
}

AnalyticsContext InteractionPointDataGenerator::SuperCashConsumableInteractionData(const IConsumable& item,
                                                                                   double superCashCost) const {
  // Builds on the overload without a cost, so both describe an item in the same way.
  AnalyticsContext data = SuperCashConsumableInteractionData(item);
  data.Set("SuperCashAmount", InvariantNumber(superCashCost));
  return data;
}

AnalyticsContext InteractionPointDataGenerator::SuperCashSpentInteractionData(double amount) const {
  return {{"SuperCashAmount", InvariantNumber(amount)}};
}

AnalyticsContext InteractionPointDataGenerator::SuperCashSkillPointInteractionData(SkillType skillType) const {
  return {{"Type", "SkillPoint"}, {"SkillType", EnumName(skillType)}};
}

AnalyticsContext InteractionPointDataGenerator::SuperCashSkillTreeResetInteractionData(
    SkillTreeResetType resetType) const {
  return {{"Type", "SkillTreeReset"}, {"SkillTreeResetType", EnumName(resetType)}};
}

AnalyticsContext InteractionPointDataGenerator::SuperCashEventMineExtraTimeInteractionData(
    EventMineResource resource) const {
  return {{"Type", "EventMineExtraTime"}, {"EventMineName", EnumName(resource)}};
}

AnalyticsContext InteractionPointDataGenerator::SuperCashSuperManagerUpgradeMissingGemsInteractionData(
    GemType gemType) const {
  AnalyticsContext data{{"Type", "SuperManagerUpgrade"}};
  // Takes the value from the shared context generator, so a gem type is written here as it is in
  // other events.
  data.Set("GemType", AnalyticsContextGenerator::Gems(gemType).At(EnumName(AnalyticsContextKeys::GemType)));
  return data;
}

AnalyticsContext InteractionPointDataGenerator::PurchaseInteractionData(SuperCashInteractionType context,
                                                                        double superCashCost) const {
  return {{"PurchaseContext", EnumName(context)}, {"SuperCashAmount", InvariantNumber(superCashCost)}};
}

AnalyticsContext InteractionPointDataGenerator::EventSeasonSkipInteractionData(int level) const {
  return {{"Type", "EventSeasonSkip"}, {"EventSeasonLevel", std::to_string(level)}};
}

// The one place where a confirmation popup becomes a mid-point. The overloads of
// ConfirmationOpened differ only in the details they pass, and the argument's type selects them: a
// plain int means a season level.
void SuperCashInteractionService::Opened(AnalyticsContext about) {
  funnel_.Record(InteractionMidPoint::BuyConfirmationPopupOpen, std::move(about));
}

void SuperCashInteractionService::ConfirmationOpened(const IConsumable& item) {
  Opened(Data().SuperCashConsumableInteractionData(item));
}

void SuperCashInteractionService::ConfirmationOpened(SuperCashInteractionType feature) {
  Opened(Data().SuperCashFeatureInteractionData(feature));
}

void SuperCashInteractionService::ConfirmationOpened(SkillType skillPoints) {
  Opened(Data().SuperCashSkillPointInteractionData(skillPoints));
}

void SuperCashInteractionService::ConfirmationOpened(SkillTreeResetType reset) {
  Opened(Data().SuperCashSkillTreeResetInteractionData(reset));
}

void SuperCashInteractionService::ConfirmationOpened(EventMineResource extraTime) {
  Opened(Data().SuperCashEventMineExtraTimeInteractionData(extraTime));
}

void SuperCashInteractionService::ConfirmationOpened(GemType missingGems) {
  Opened(Data().SuperCashSuperManagerUpgradeMissingGemsInteractionData(missingGems));
}

void SuperCashInteractionService::ConfirmationOpened(int seasonLevel) {
  Opened(Data().EventSeasonSkipInteractionData(seasonLevel));
}

// Closes the list with the purchase. Since this exit is mandatory, the spending is published even
// if no popup was recorded.
void SuperCashInteractionService::SuperCashSpent(double amount) {
  funnel_.EndRecording(InteractionExitPoint::Purchase, Data().SuperCashSpentInteractionData(amount));
}

// Adds the purchase but leaves the list open, for a flow that goes on after spending. Nothing is
// sent until an exit point follows.
void SuperCashInteractionService::MidPointSuperCashSpent(double amount) {
  funnel_.Record(InteractionMidPoint::Purchase, Data().SuperCashSpentInteractionData(amount));
}

// This exit is not mandatory: if SuperCashSpent has already closed the list, closing the popup
// afterwards publishes nothing.
void SuperCashInteractionService::ConfirmationClosed() {
  funnel_.EndRecording(InteractionExitPoint::BuyConfirmationPopupClose, Data().GenericInteractionData());
}

PurchaseInteractionTrackingService::PurchaseInteractionTrackingService(const IInteractionPointDataGenerator& data,
                                                                       IAnalyticsBus& analytics, IEventBus& bus,
                                                                       IDisposer& disposer)
    : data_(data), analytics_(analytics) {
  constexpr int PauseTimeoutSeconds = 15;
  bus.OnEvent<OfflineTimerEvent>().Subscribe(disposer, [this](const OfflineTimerEvent& absence) {
    // An absence of 14 seconds keeps the list open, one of 15 ends it. With no list open, nothing
    // is sent.
    if (absence.OfflineTimeInSeconds >= PauseTimeoutSeconds) {
      EndRecording(InteractionExitPoint::ApplicationPauseTimeout, {});
    }
  });
}

void PurchaseInteractionTrackingService::StartRecording(InteractionAccessPoint point, AnalyticsContext data) {
  // A list still open belongs to an earlier flow, so it is sent as interrupted before the new one
  // begins. With an empty list this call does nothing, so the first flow sends no stray event.
  EndRecording(InteractionExitPoint::FlowInterrupted, {});
  AddPoint(EnumName(point), std::move(data));
}

// Does not check for an access point: a mid-point recorded on its own opens a list as well.
void PurchaseInteractionTrackingService::Record(InteractionMidPoint point, AnalyticsContext data) {
  AddPoint(EnumName(point), std::move(data));
}

void PurchaseInteractionTrackingService::EndRecording(InteractionExitPoint point, AnalyticsContext data) {
  // Must come before AddPoint, which would make the list non-empty and hide that no flow was open.
  if (points_.empty() && !IsMandatory(point)) return;
  AddPoint(EnumName(point), std::move(data));
  // The exchange empties the list before Publish runs, so a recording started during publishing
  // begins with an empty list and the sent points are not sent again.
  analytics_.Publish(PurchaseInteractionPayload{std::exchange(points_, {})});
}

void PurchaseInteractionTrackingService::AddPoint(const std::string& name, AnalyticsContext data) {
  // The point's name shares one context with the caller's details, so a caller using the same key
  // would clash with it. Throwing here leaves the list as it was.
  if (data.Contains("InteractionPoint")) throw ArgumentError("The data of " + name + " already names a point");
  data.Set("InteractionPoint", name);
  points_.push_back(std::move(data));
}

}  // namespace lw
