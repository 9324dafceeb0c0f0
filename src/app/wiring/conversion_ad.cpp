/*
 * Connects the conversion ad's system, its panel and the mailman on the HUD. The configs are bound
 * for the project and the rest with the HUD, whose create step starts the system and then the
 * mailman.
 */
#include "rewards/conversion/conversion_ad.h"
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "framework/contexts/config_binding.h"
#include "framework/loading/loading_foreground.h"
#include "framework/views/view_bindings.h"
#include "rewards/conversion/mailman.h"
#include "rewards/rewards_events.h"
#include "ui/feedback/feedback_factory.h"
#include "ui/hud/hud_view.h"

namespace lw {

// The mailman on the HUD, and the gift for one video that he brings.
void WireConversionAd(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<ConversionAdConfig>(project, "conversion_ad");
    BindConfig<MailmanConfig>(project, "mailman");
  });
  wiring.Bind(Phase::Hud, [](Container& game) {
    BindSingles<ConversionAdTriggers, ConversionAdSegment, ConversionAdSystem>(game);
    BindFeedbackStrategy<ConversionAdFeedback, ConversionAdFeedbackStrategy>(game);
    // The closed panel's view is released, so the next opening makes a new one.
    BindViewContext<ConversionAdPanelView, ConversionAdPanelInstaller>(game, "ads/conversion_ad", true,
                                                                       ClosedView::Released);
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    // Resolved for its effect alone, and ahead of the mailman, so the system already exists when
    // his controller is made.
    game.Resolve<ConversionAdSystem>();
    game.Instantiate<MailmanController>(
        CreateView<MailmanView>(game, "ads/mailman", game.Resolve<HudView>().Place("MailmanPlace")));
  });
  wiring.Create(Phase::GeneralViews, [](Container& game) {
    // Shows the loading foreground whenever the video event is published on the global bus; AsUnit
    // passes on the signal without the event's contents.
    game.Resolve<LoadingForegroundController>().ShowOn(GlobalBus().OnEvent<ConversionAdShowVideoEvent>().AsUnit());
  });
}

}  // namespace lw
