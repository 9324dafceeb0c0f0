#include "devtools/options/offer_panel_options.h"

#include "shop/offer_views/offer_views_events.h"

namespace lw {

DebugOptionsOfferPanelsContainer::DebugOptionsOfferPanelsContainer() : AbstractDebugOptionsContainer("Offer Panels") {
  AddValue<int>(
      "OfferId", [this] { return offerId_; }, [this](int offerId) { offerId_ = offerId; });
  AddAction("OpenFullscreen", [this] { Publish(OpenFullscreenOfferPanelCommand{offerId_}); });
  AddAction("OpenProgressInterstitial", [this] { Publish(OpenProgressOfferPanelCommand{offerId_}); });
  AddAction("OpenStarterPackageInterstitial", [this] {
    Publish(OpenStarterPackageOfferPanelCommand{offerId_, InterstitialOpeningReason::Manually});
  });
  AddAction("OpenTriggerInterstitial", [this] {
    Publish(OpenTriggerOfferPanelCommand{offerId_, TriggerOfferType::None, InterstitialOpeningReason::Manually});
  });
  AddAction("OpenSegmentedInterstitial", [this] { Publish(OpenSegmentedOfferPanelCommand{offerId_}); });
  AddAction("OpenRemoteInterstitial", [this] { Publish(OpenRemoteOfferPanelCommand{offerId_}); });
}

}  // namespace lw
