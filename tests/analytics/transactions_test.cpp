/*
 * Sends transactions, interaction points and funnel steps through the analytics services and
 * compares the payloads that reach a recorder. The Reports fixture wires those services in a
 * container of its own, and its tests read the recorder after moving frames, seconds or app events
 * along. Batches are held back and merged, so a test has to let time pass, pause or dispose before
 * their payload shows. The interaction maps are compared as text, without the fixture.
 */
#include "analytics/transactions.h"

#include "analytics/purchase_interaction.h"
#include "engine/container/container.h"
#include "engine/runtime/app_events.h"
#include "framework/contexts/level.h"
#include "framework/events/event_bus.h"
#include "mine/economy/offline_timer.h"
#include "support/analytics_recorder.h"
#include "support/funnel_log.h"
#include "support/test_support.h"

namespace lw {
namespace {

class Reports : public testing::Test {
 protected:
  Reports() {
    // The recorder is bound before the two services are resolved, so what they send lands in
    // sent_.
    RequestNewDisposer(project_, DisposerType::Project);
    project_.BindInstance(sent_);
    InstallTransactions(project_);
    handler_ = &project_.Resolve<ITransactionHandlerService>();
    lines_ = &project_.Resolve<ITransactionDataGenerator>();
  }

  // Each call is worth an amount of 2 and differs only in level and shaft, so the sums in a
  // payload tell which calls were merged.
  void Milestone(int level, int shaft) {
    const TransactionData line =
        lines_->CreateUpgradeMilestoneTransactionData(2, UpgradeMilestoneType::Mineshaft, level, 1, 0, shaft);
    handler_->OnTransactionBatch(TransactionSource::UpgradeMilestone, {}, {line}, {});
  }

  // Declared before project_ and so destroyed after it: disposing the container can still send a
  // payload, and the recorder has to be alive to take it.
  AnalyticsRecorder sent_;
  Container project_;
  ITransactionHandlerService* handler_;
  ITransactionDataGenerator* lines_;
};

TEST_F(Reports, OneFramesBatchesOfASourceBecomeOneEvent) {
  const TransactionData price = lines_->CreateSupercashTransactionData(10);
  const TransactionData ice = lines_->CreateSoftCurrencyTransactionData(1, CashType::Ice);
  const TransactionData fire = lines_->CreateSoftCurrencyTransactionData(3, CashType::Fire);
  handler_->OnTransactionBatch(TransactionSource::BuyInstantCash, {price}, {ice}, {});
  handler_->OnTransactionBatch(TransactionSource::BuyInstantCash, {price}, {fire, ice}, AnalyticsContext{{"Id", "1"}});
  handler_->OnTransactionBatch(TransactionSource::BuyInstantCash, {}, {}, AnalyticsContext{{"Id", "2"}});
  // A single transaction does not wait for the end of the frame or join the three batches above:
  // it is the one payload present before any frame has run.
  handler_->OnTransaction(TransactionSource::BuyInstantCash, {price}, {}, {});
  ASSERT_EQ(sent_.Payloads.size(), 1u);

  RunFrames(3);
  ASSERT_EQ(sent_.Payloads.size(), 2u);
  // Amounts of one cash type add up: Ice is 1 + 1 = 2, Fire 3, and the price 10 + 10 = 20. The
  // first batch has no context and the next two have Id 1 and Id 2; the first one that is not
  // empty stays.
  EXPECT_EQ(sent_.Payloads[1], Json::Parse(R"({
    "Received": [
      {"Amount": 2, "Type": "SoftCurrency", "Context": {"CashType": "Ice"}},
      {"Amount": 3, "Type": "SoftCurrency", "Context": {"CashType": "Fire"}}],
    "Spent": [{"Amount": 20, "Type": "PremiumCurrency", "Context": null}],
    "Source": "BuyInstantCash", "SourceContext": {"Id": "1"}})"));
}

TEST_F(Reports, MilestonesAddUpByShaftUntilFiveMinutesAPauseOrTheEnd) {
  Milestone(10, 3);
  Milestone(10, 4);
  Milestone(25, 3);
  // 299 and then 301 seconds lie on either side of the five minutes, so the wait is neither
  // shorter nor much longer.
  RunSeconds(299);
  EXPECT_TRUE(sent_.Payloads.empty());
  RunSeconds(2);
  const Json received = sent_.Payloads.at(0).At("Received");
  ASSERT_EQ(received.Size(), 2u);
  // Shaft 3 has two milestones, 2 + 2 = 4, and shows the later level, 25. Shaft 4 keeps an entry
  // of its own.
  EXPECT_EQ(*received.FindPointer("/0/Amount"), 4);
  EXPECT_EQ(*received.FindPointer("/0/Context/Level"), "25");

  Milestone(50, 3);
  // A pause sends what is held at once, without the five minutes; disposing the container below
  // does the same for the last milestone.
  AppEvents::Get().RaisePause(true);
  EXPECT_EQ(sent_.Payloads.size(), 2u);
  Milestone(100, 3);
  project_.Dispose();
  EXPECT_EQ(sent_.Payloads.size(), 3u);
}

// Joins the pairs in the order the map gives them, with a space after each, so the expected texts
// check the order of the keys as well.
std::string Written(const AnalyticsContext& data) {
  std::string text;
  for (const auto& [key, value] : data) text += key + '=' + value + ' ';
  return text;
}

TEST(InteractionPointData, EachMapHasItsKeysAndValues) {
  const NoConsumableConversions conversions;
  const InteractionPointDataGenerator data(conversions);
  // An empty transaction id leaves its key out instead of writing an empty value. Whole amounts
  // are written without decimals (1250) and others with them (0.5), and IceGem is written as Blue.
  const std::pair<AnalyticsContext, std::string> cases[] = {
      {data.GenericInteractionData(), ""},
      {data.OfferInteractionData(107, ""), ""},
      {data.OfferInteractionData(107, "T-9"), "TransactionId=T-9 "},
      {data.OfferPurchaseFailureData(107, "PaymentDeclined", "T-9"),
       "TransactionId=T-9 FailureReason=PaymentDeclined "},
      {data.OfferPurchaseFailureData(107, "Unknown", ""), "FailureReason=Unknown "},
      {data.ShopCategoryData(ShopCategoryType::Boost), "ShopCategory=Boost "},
      {data.SuperCashFeatureInteractionData(SuperCashInteractionType::LuckyDraw), "Type=LuckyDraw "},
      {data.SuperCashSpentInteractionData(1250), "SuperCashAmount=1250 "},
      {data.SuperCashSpentInteractionData(0.5), "SuperCashAmount=0.5 "},
      {data.SuperCashSkillPointInteractionData(SkillType::Fire), "Type=SkillPoint SkillType=Fire "},
      {data.SuperCashSkillTreeResetInteractionData(SkillTreeResetType::All),
       "Type=SkillTreeReset SkillTreeResetType=All "},
      {data.SuperCashEventMineExtraTimeInteractionData(EventMineResource::Halloween),
       "Type=EventMineExtraTime EventMineName=Halloween "},
      {data.SuperCashSuperManagerUpgradeMissingGemsInteractionData(GemType::IceGem),
       "Type=SuperManagerUpgrade GemType=Blue "},
      {data.PurchaseInteractionData(SuperCashInteractionType::LuckyWheel, 300),
       "PurchaseContext=LuckyWheel SuperCashAmount=300 "},
      {data.EventSeasonSkipInteractionData(12), "Type=EventSeasonSkip EventSeasonLevel=12 "},
  };
  for (const auto& [map, expected] : cases) EXPECT_EQ(Written(map), expected);
}

TEST_F(Reports, AFunnelIsSentWhenItEnds) {
  NoConsumableConversions conversions;
  project_.BindInstance<IConsumableConversionService>(conversions);
  project_.BindSingle<InteractionPointDataGenerator>();
  auto& funnel = project_.Instantiate<PurchaseInteractionTrackingService>();
  // With no recording open, a ShopClose sends nothing, while a Purchase is sent as a flow of that
  // single point.
  funnel.EndRecording(InteractionExitPoint::ShopClose, {});
  funnel.EndRecording(InteractionExitPoint::Purchase, {});
  funnel.StartRecording(InteractionAccessPoint::ShopButton, {});
  // Starting again while ShopButton is open ends that flow with FlowInterrupted and sends it
  // before the new one begins.
  funnel.StartRecording(InteractionAccessPoint::Interstitial, {});
  // 14 leaves the flow open, so Reminder still joins it; 15 ends it with ApplicationPauseTimeout.
  GlobalBus().Publish(OfflineTimerEvent{14});
  funnel.Record(InteractionMidPoint::Reminder, {});
  GlobalBus().Publish(OfflineTimerEvent{15});

  std::string flows;
  for (const Json& flow : sent_.Payloads) {
    for (const Json& point : flow.At("InteractionPoints").Elements())
      flows += point.At("InteractionPoint").AsString() + ' ';
    flows += "| ";
  }
  EXPECT_EQ(flows, "Purchase | ShopButton FlowInterrupted | Interstitial Reminder ApplicationPauseTimeout | ");
}

}  // namespace
}  // namespace lw
