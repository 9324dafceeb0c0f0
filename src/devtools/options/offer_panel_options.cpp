/*
 * Opens offer panels from the debug console for one typed offer id. The full-screen panel is
 * opened by a direct call on an object of the running game, while the interstitials are asked for
 * by publishing a command that carries the id. The id is passed on as typed, without a check that
 * such an offer exists.
 */
#include "devtools/options/offer_panel_options.h"

#include "engine/container/container.h"
#include "shop/offer_views/offer_views_interfaces.h"

namespace lw {

DebugOptionsOfferPanelsContainer::DebugOptionsOfferPanelsContainer() : AbstractDebugOptionsContainer("Offer Panels") {
  AddValue<int>(
      "OfferId", [this] { return offerId_; }, [this](int offerId) { offerId_ = offerId; });
  // As the player's tap opens it, but also while the store is away.
  AddAction("OpenFullscreen", [this] {
    Container* game = CheatContainer::Instance().Get();
    // Without a game, or without a door in it, the action does nothing.
    if (auto* door = game ? game->TryResolve<IFullscreenOfferDoor>() : nullptr)
      door->OpenByItself(offerId_, OfferPanelOpeningReason::Manually);
  });
  AddAction("OpenProgressInterstitial", [this] { Publish(OpenProgressOfferPanelCommand{offerId_}); });
  AddAction("OpenStarterPackageInterstitial", [this] {
    Publish(OpenStarterPackageOfferPanelCommand{offerId_, InterstitialOpeningReason::Manually});
  });
  AddAction("OpenTriggerInterstitial", [this] {
    // No trigger fired here, hence the type None.
    Publish(OpenTriggerOfferPanelCommand{offerId_, TriggerOfferType::None, InterstitialOpeningReason::Manually});
  });
  AddAction("OpenSegmentedInterstitial", [this] { Publish(OpenSegmentedOfferPanelCommand{offerId_}); });
  AddAction("OpenRemoteInterstitial", [this] { Publish(OpenRemoteOfferPanelCommand{offerId_}); });
}

}  // namespace lw
