/*
 * Hooks the sounds, panels, pop-ups and input effects of the UI into the phases of the wiring.
 * Services that live as long as the project are bound in its container, while the tooltip and the
 * clocks are bound for a game in its Persistence phase. The later create steps resolve or
 * instantiate from the game container, so what they ask for has to be bound by then.
 */
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "ui/audio/ambience.h"
#include "ui/audio/sound_service.h"
#include "ui/input/mouse_click_effect.h"
#include "ui/input/swipe_detection.h"
#include "ui/panels/back_button_service.h"
#include "ui/panels/open_panel_count_service.h"
#include "ui/panels/panel_queue_service.h"
#include "ui/popups/gdpr_consent.h"
#include "ui/popups/message_panels.h"
#include "ui/popups/popup_banner.h"
#include "ui/popups/screen_fading.h"
#include "ui/popups/tooltip.h"
#include "ui/popups/tutorial_arrows.h"
#include "ui/services/copy_to_clipboard.h"
#include "ui/services/sq_hq_manager.h"
#include "ui/services/tween_service.h"
#include "ui/ui_elements.h"
#include "ui/widgets/force_touch.h"
#include "ui/widgets/ui_clock.h"

namespace lw {
namespace {

void BindUiServices(Container& project) {
  RegisterUiElements();
  BindConfig<ConsentConfig>(project, "consent");
  BindConfig<ForceTouchConfig>(project, "force_touch");
  BindViewPool<TutorialArrowView>(project, "parts/tutorial_arrow");

  project.BindSingle<SoundService>().NonLazy();
  project.BindSingle<OpenPanelCountService>().NonLazy();
  project.BindSingle<BackButtonService>().NonLazy();
  project.BindSingle<TweenService>().NonLazy();
  BindSingles<SqHqManager, PanelQueueService, GdprConsentService, ScreenFadingService, SwipeDetectionService,
              TutorialArrows, CopyToClipboardService>(project);
}

void CreateGeneralPanels(Container& game) {
  // Each controller is given a lazy view rather than a finished one. The quit question has no view
  // class of its own: it uses the general ConfirmActionPanelView with the layout
  // "ui/confirm_quit".
  game.Instantiate<AlertPanelController>(LazyView<AlertPanelView>(game, "ui/alert", GameRoots::Shared));
  game.Instantiate<TextBannerController>(LazyView<TextBannerView>(game, "ui/text_banner", GameRoots::Shared));
  game.Instantiate<ConfirmQuitPanelController>(
      LazyView<ConfirmActionPanelView>(game, "ui/confirm_quit", GameRoots::Shared));
}

}  // namespace

void WireUi(Wiring& wiring) {
  wiring.Bind(Phase::Project, BindUiServices);
  wiring.Bind(Phase::Persistence, [](Container& game) {
    BindViewContext<TooltipPanelView, TooltipPanelInstaller>(game, "ui/tooltip");
    BindViewFactory<UiClockView>(game, "ui/clock");
    game.BindSingle<UiClockPool>();
  });
  wiring.Create(Phase::SelectedMine, [](Container& game) {
    // The service is bound in the project container and so outlives a mine. Without this step the
    // actions gathered before the switch would still be there in the newly selected mine.
    game.Resolve<BackButtonService>().ClearCurrentAndPastActions();
    // The music depends on the continent, so ContinentType has to be resolvable from the game
    // container in this phase.
    game.Resolve<SoundService>().PlayMusicOf(game.Resolve<ContinentType>());
  });
  wiring.Create(Phase::GeneralViews, CreateGeneralPanels);
  wiring.Create(Phase::Settings,
                [](Container& game) { CreateView<MouseClickEffect>(game, "ui/tap_marker", GameRoots::Shared); });
  wiring.Create(Phase::FirstFrame, [](Container& game) { game.Instantiate<Ambience>(); });
}

}  // namespace lw
