/*
 * Tests the model behind the missing-out panel together with the season's own door. After
 * Initialize, OpenSeasonPassOffer asks that door for the first pass; the door hands the offer on
 * to a fake of the shop's door, which publishes the opening command on the bus. The fixture
 * listens there for opened offers and finished collections, while FunnelLog keeps the start, the
 * steps and the end of the funnel. Connection and store are ready throughout, so the catalogue
 * alone decides whether an offer opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/connections/connectivity.h"
#include "engine/core/errors.h"
#include "features/events/seasons/season_events.h"
#include "features/events/seasons/season_pass_door.h"
#include "features/events/seasons/ui/season_popups.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/shop_interfaces.h"
#include "support/funnel_log.h"

namespace lw {
namespace {

// A store whose catalogue holds the given season passes.
struct PassStore final : IIapService {
  ReadOnlyProperty<bool> Initialized() const override { return ReadOnlyProperty<bool>::Constant(true); }
  IapMetaData GetIapMetaData(const std::string&) const override { return {}; }
  const IapProduct& GetIapProduct(int) const override { throw ArgumentOutOfRangeError("id"); }
  std::vector<IapProduct> GetAllIapProductsOfType(IapType type) const override {
    return type == IapType::SeasonPass ? Passes : std::vector<IapProduct>{};
  }
  void PurchaseProduct(const IIapOffer&) override {}
  ReadOnlyProperty<std::vector<std::string>> AwaitingApproval() const override {
    return ReadOnlyProperty<std::vector<std::string>>::Constant({});
  }
  // Empty unless a test fills it, which is just what the test of a store without a pass relies on.
  std::vector<IapProduct> Passes;
};

struct Connected final : Implements<IConnectionService> {
  ReadOnlyProperty<bool> IsConnected() const override { return ReadOnlyProperty<bool>::Constant(true); }
  ReadOnlyProperty<lw::ConnectionState> ConnectionState() const override {
    return ReadOnlyProperty<lw::ConnectionState>::Constant(lw::ConnectionState::Connected);
  }
};

// The shop's door, which opens what the season's door has checked.
struct FullscreenDoor final : IFullscreenOfferDoor {
  explicit FullscreenDoor(IEventBus& bus) : Bus(bus) {}
  ReadOnlyProperty<bool> StoreReady() const override { return ReadOnlyProperty<bool>::Constant(true); }
  bool Open(int offerId) override {
    Bus.Publish(OpenFullscreenOfferPanelCommand{.Id = offerId});
    return true;
  }
  // ADD_FAILURE marks the test as failed but lets it run on, so the later checks still report.
  void OpenByItself(int, OfferPanelOpeningReason) override { ADD_FAILURE() << "the pass opens only on a tap"; }
  IEventBus& Bus;
};

class MissingOutModel : public testing::Test {
 protected:
  MissingOutModel() {
    // Subscribing in the constructor's body comes after all members are built, so opened_ and
    // finished_, though declared last, exist before a handler can write to them.
    bus_.OnEvent<OpenFullscreenOfferPanelCommand>().Subscribe(
        owner_, [this](const OpenFullscreenOfferPanelCommand& command) { opened_.push_back(command.Id); });
    bus_.OnEvent<EventSeasonRewardCollectionFinishedCommand>().Subscribe(owner_, [this] { ++finished_; });
  }

  CompositeDisposable owner_;
  // Declared ahead of fullscreen_, which keeps a reference to it: members are destroyed in reverse
  // order, so the bus outlives that door.
  ReactiveEventBus bus_;
  FunnelLog funnel_;
  PassStore store_;
  Connected connection_;
  FullscreenDoor fullscreen_{bus_};
  // The shop's door is passed as a callable that returns fullscreen_ when asked. It captures this,
  // so it holds for as long as the fixture does.
  SeasonPassOfferDoor door_{
      store_, connection_, Lazy<IFullscreenOfferDoor>([this]() -> IFullscreenOfferDoor& { return fullscreen_; }), bus_};
  EventSeasonRewardsMissingOutPanelModel model_{funnel_, door_, bus_};
  std::vector<int> opened_;
  int finished_ = 0;
};

// The upgrade is a step of the funnel that the panel opened, named by the offer as every other step names it, and
// the rewards panel's check marks need not wait for a popup that will not come.
TEST_F(MissingOutModel, TheUpgradeIsAStepOfTheFunnelAndOpensItsOffer) {
  // The first id is negative on purpose of the check below: it must be passed on unchanged, not
  // taken for a missing offer, and must win over the 43 behind it.
  store_.Passes = {IapProduct{.Id = -42, .IapType = IapType::SeasonPass},
                   IapProduct{.Id = 43, .IapType = IapType::SeasonPass}};
  model_.Initialize();
  model_.OpenSeasonPassOffer();
  EXPECT_EQ(funnel_.Started, std::vector<InteractionAccessPoint>{InteractionAccessPoint::SeasonCollect});
  // ASSERT stops the test here if no step was recorded, as front() on the next line needs an entry
  // to read.
  ASSERT_EQ(funnel_.Recorded, std::vector<InteractionMidPoint>{InteractionMidPoint::UpgradeSeasonPass});
  EXPECT_EQ(funnel_.RecordedData.front(), AnalyticsContext{}) << "no store transaction yet";
  EXPECT_EQ(opened_, std::vector<int>{-42});
  EXPECT_EQ(finished_, 1);
  EXPECT_TRUE(funnel_.Ended.empty()) << "the funnel goes on into the offer";
}

TEST_F(MissingOutModel, AStoreWithoutAPassOpensNothing) {
  model_.Initialize();
  model_.OpenSeasonPassOffer();
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(funnel_.Recorded.empty());
  // The finish is published even when no offer opens, once as in the test above, so whatever waits
  // for it can go on.
  EXPECT_EQ(finished_, 1);
  // No offer has taken the funnel over, so it is still open and ends with the claim.
  model_.OnClaimReward();
  EXPECT_EQ(funnel_.Ended, std::vector<InteractionExitPoint>{InteractionExitPoint::SeasonCollectClose});
}

}  // namespace
}  // namespace lw
