/*
 * Builds the HUD of the open mine and the feedback for rewards, in four groups that share the
 * HudView. That view is made in the SelectedMine phase and bound as an instance, so later phases,
 * including those of other features, resolve the same one and attach their buttons and bubbles to
 * it. Controllers follow in the Hud phase, when the models they show are bound. The particle
 * targets and the configurations belong to the project and outlast the scene.
 */
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "framework/contexts/config_binding.h"
#include "framework/events/game_events.h"
#include "framework/views/view_bindings.h"
#include "ui/feedback/feedback_factory.h"
#include "ui/feedback/feedback_strategies.h"
#include "ui/feedback/particle_attractor.h"
#include "ui/feedback/purchase_confirm_service.h"
#include "ui/hud/bubble_fold.h"
#include "ui/hud/carousel.h"
#include "ui/hud/hud_controller.h"
#include "ui/hud/hud_elements.h"
#include "ui/hud/recruiting_bubble.h"
#include "ui/hud/resource_hud.h"
#include "ui/hud/resource_item_strategies.h"
#include "ui/popups/feature_popups.h"

namespace lw {
namespace {

void WireRewardFeedback(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<ParticleAttractorConfig>(project, "reward_particles");
    BindConfig<GenericFeedbackConfig>(project, "feedback");
    BindConfig<ConfirmPopupConfig>(project, "confirm_popup");
    BindSingles<ParticleTargetService, TransformTargetService, RewardFlights>(project);
  });
  wiring.Bind(Phase::Persistence, [](Container& game) {
    // BindViewContext pairs a view with the installer that fills the view's own bindings. This
    // popup and the feedback popup keep the default treatment of a closed view.
    BindViewContext<GenericConfirmPopupView, GenericConfirmPopupInstaller>(game, "feedback/confirm");
    game.BindSingle<PurchaseConfirmPopupService>();
    BindViewContext<GenericFeedbackPanelView, GenericFeedbackPanelInstaller>(game, "feedback/popup");
    // This panel and the three after it ask for ClosedView::Released, so a closed one is not kept
    // for the next opening. Code must not hold on to such a view after it closes.
    BindViewContext<GenericInterstitialPanelView, GenericInterstitialPanelInstaller>(game, "ui/generic_interstitial",
                                                                                     true, ClosedView::Released);
    BindViewContext<SimpleInterstitialPanelView, SimpleInterstitialPanelInstaller>(game, "ui/simple_interstitial", true,
                                                                                   ClosedView::Released);
    BindViewContext<FeatureAnnouncementPanelView, FeatureAnnouncementPanelInstaller>(game, "ui/feature_announcement",
                                                                                     true, ClosedView::Released);
    BindViewContext<PrematureEndConfirmationView, PreamtureEndConfirmationInstaller>(game, "ui/premature_end", true,
                                                                                     ClosedView::Released);
    game.BindSingle<PendingRewards>();
    game.BindSingle<GenericFeedbackFactory>();
  });
  wiring.Create(Phase::GeneralViews, [](Container& game) { game.Instantiate<ParticleAttractorController>(); });
}

void WireMineHud(Wiring& wiring) {
  wiring.Bind(Phase::SelectedMine, [](Container& game) {
    // The view is created during binding, not on first use, so it exists before any Create step of
    // the Hud phase asks for a place or a bubble.
    game.BindInstance(CreateView<HudView>(game, "hud/mine", GameRoots::Mine));
    game.BindSingle<WidgetPool>();
    game.BindSingle<CarouselWidgetModel>();
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    HudView& hud = game.Resolve<HudView>();
    game.Instantiate<HudController>();
    game.Instantiate<MineScrollArrowsController>();
    game.Instantiate<HudBubbleFold>();
    game.Instantiate<CarouselWidgetController>(CreateView<OfferWidgetView>(game, "hud/carousel", hud.WidgetParent));
    // Published last, so that listeners find the controllers and the carousel of this step in
    // place. The event carries a plain pointer to the view, which is good only as long as this
    // scene's HUD lives.
    GlobalBus().Publish(HudViewInitEvent{&hud});
  });
}

void WireRecruiting(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) { BindConfig<RecruitingConfig>(project, "recruiting"); });
  wiring.Bind(Phase::SelectedMine, [](Container& game) { game.BindSingle<HrHudModel>(); });
  wiring.Create(Phase::Hud, [](Container& game) {
    // Recruiting has two views: the popup, which waits behind a LazyView, and the bubble, which is
    // already part of the HUD and is looked up by name.
    game.Instantiate<HrBubbleController>(LazyView<HrPopUpView>(game, "hud/recruiting", GameRoots::Shared),
                                         game.Resolve<HudView>().Bubble("HrPopUpHud"));
  });
}

void WireResourceHud(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) { BindConfig<ResourceHudConfig>(project, "resource_hud"); });
  wiring.Bind(Phase::Hud, [](Container& game) {
    // Counters and progress bars come from pools, so a view may have shown another resource before
    // and has to be set up completely each time it is handed out.
    BindViewPool<ResourceItemView>(game, "hud/counter");
    BindViewPool<ResourceProgressView>(game, "hud/progress");
    BindSingles<ResourceHudModel, ResourceHudValues, IdleCashHudItemSubscriptionStrategy,
                SuperCashHudItemSubscriptionStrategy, CurrentCashHudItemSubscriptionStrategy,
                GemHudItemSubscriptionStrategy, ResourceHudItemModel, CashBoostController, ResourceItemController,
                ResourceProgressController>(game);
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    // Only the controller is made outright; the singles bound above are made as it and its helpers
    // need them. Its view hangs under the Shared root, not under the Mine root that holds the
    // HudView.
    game.Instantiate<ResourceHudController>(CreateView<ResourceHudView>(game, "hud/resources", GameRoots::Shared));
  });
}

}  // namespace

void WireHud(Wiring& wiring) {
  // This runs at once, while the calls below only record steps for later phases. So the HUD's
  // elements are registered before the first HUD view is built.
  RegisterHudElements();
  WireRewardFeedback(wiring);
  WireMineHud(wiring);
  WireRecruiting(wiring);
  WireResourceHud(wiring);
}

}  // namespace lw
