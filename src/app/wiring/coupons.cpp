#include "rewards/coupons/coupons.h"
#include "app/wiring.h"
#include "engine/container/container.h"
#include "engine/http/curl_http_client.h"
#include "framework/platform/build_info.h"
#include "framework/views/view_bindings.h"
#include "player_services/settings/settings_entries.h"
#include "standins/coupons.h"
#include "ui/feedback/feedback_factory.h"

namespace lw {
namespace {

// The service at the address of the settings, or the stand-in when there is none.
CouponService& MakeCouponService(Container& game) {
  const std::string& address = game.Resolve<NetworkSettings>().CouponValidationEndpoint;
  if (address.empty()) {
    // Both branches cast to IHttpClient&, so the service is constructed with the same argument
    // types either way, as Constructs declares below.
    return game.Instantiate<CouponService>(static_cast<IHttpClient&>(game.Resolve<StandInCouponService>()),
                                           std::string(StandInCouponService::Url));
  }
  return game.Instantiate<CouponService>(static_cast<IHttpClient&>(Make<CurlHttpClient>(game)), address);
}

}  // namespace

// Coupon codes for super cash, from an entry of the settings.
void WireCoupons(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) { project.BindSingle<StandInCouponService>(); });
  wiring.Bind(Phase::Settings, [](Container& game) {
    // CurlHttpClient is missing from Needs because MakeCouponService makes it itself and does not
    // resolve it.
    game.BindFunction<CouponService>(&MakeCouponService)
        .Needs<NetworkSettings, StandInCouponService>()
        .Constructs<CouponService, IHttpClient&, std::string>();
    BindFeedbackStrategy<CouponClaimedFeedback, CouponClaimedFeedbackStrategy>(game);
  });
  wiring.Create(Phase::Settings, [](Container& game) {
    game.Instantiate<CouponRedeemController>(LazyView<CouponRedeemView>(game, "settings/coupon", GameRoots::Shared));
    game.Instantiate<CouponClaimedController>();
    // Settle comes after both controllers, so they exist by the time it runs.
    game.Resolve<CouponService>().Settle();
    // The callback captures nothing, so the entry keeps no reference to the game container.
    game.Resolve<SettingsEntries>().Add(
        {"CouponButton", "SettingsCoupon", "icons/gift", [] { GlobalBus().Publish<OpenCouponPanelEvent>(); }});
  });
}

}  // namespace lw
