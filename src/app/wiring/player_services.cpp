/*
 * Registers steps for A/B tests, local notifications and the settings. WirePlayerServices creates
 * nothing itself: it hands functions to the Wiring, which calls each with the container of its
 * phase. The settings' buttons meet in one shared SettingsEntries, which has to be bound before a
 * step resolves it to add to it. The two buttons made here publish an event on the global bus
 * instead of calling a panel, so button and panel controller don't know each other.
 */
#include "app/wiring.h"
#include "engine/container/container.h"
#include "framework/contexts/config_binding.h"
#include "framework/platform/build_info.h"
#include "framework/views/view_bindings.h"
#include "player_services/ab_tests.h"
#include "player_services/notification_service.h"
#include "player_services/promotions.h"
#include "player_services/settings/email_service.h"
#include "player_services/settings/language_menu.h"
#include "player_services/settings/tips_panel.h"
#include "standins/notification_center.h"
#include "ui/popups/gdpr_consent.h"
#include "ui/savegame_panels/savegame_panels.h"

namespace lw {
namespace {

void WireNotifications(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    project.BindSingle<StandInNotificationCenter>();
    project.BindSingle<LocalNotificationPermissionModel>();
  });
  // The center and the permission model belong to the project, while this service belongs to the
  // savegame. Nothing here resolves it, so NonLazy is what brings it into being.
  wiring.Bind(Phase::Savegame, [](Container& level) { level.BindSingle<LocalNotificationService>().NonLazy(); });
}

void CreateAllSettingsViews(Container& game) {
  game.Instantiate<SettingsController>(LazyView<SettingsView>(game, "settings/panel", GameRoots::Shared));
  game.Instantiate<LanguagesSettingsController>(
      LazyView<LanguagesSettingsView>(game, "settings/languages", GameRoots::Shared));
  game.Instantiate<TipsPanelController>(LazyView<TipsPanelView>(game, "settings/tips", GameRoots::Shared));

  // Both tap handlers capture nothing and go through the global bus, so an entry holds no
  // reference to a controller.
  auto& entries = game.Resolve<SettingsEntries>();
  entries.Add({"LanguagesButton", "SettingsLanguage", "icons/language",
               [] { GlobalBus().Publish<OpenLanguagesSettingsButtonClickedEvent>(); }});
  entries.Add({"TippsButton", "SettingsTips", "icons/tips", [] { GlobalBus().Publish<OpenTipsPanelEvent>(); }});
}

// SaveGameFeedbackPanelController is bound by the savegame's wiring, so this step must run after
// those bindings.
void OfferContact(Container& game) {
  auto& email = game.Resolve<IEmailService>();
  AddContactEntries(game.Resolve<SettingsEntries>(), email, game.Resolve<SettingsConfig>(),
                    game.Resolve<ConsentConfig>());
  // Without an address OfferSupport isn't called at all. The handler keeps a reference to the
  // email service, which holds because EmailService is bound in the project's container and so
  // outlives the panel.
  if (email.HasAddress()) game.Resolve<SaveGameFeedbackPanelController>().OfferSupport([&email] { email.OpenEmail(); });
}

void WireSettings(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<SettingsConfig>(project, "settings");
    // Kept ready for a feature that grants a promotion.
    project.BindSingle<PromotionImporter>().NonLazy();
    BindConfig<TipsConfig>(project, "tips");
    project.BindSingle<EmailService>();
  });
  // Bound in the game's container, so each game gets its own list and its features add their
  // buttons anew.
  wiring.Bind(Phase::Persistence, [](Container& game) { game.BindSingle<SettingsEntries>(); });
  wiring.Create(Phase::Settings, CreateAllSettingsViews);
  // Late, so that these stand below the entries of all features.
  wiring.Create(Phase::Ready, OfferContact);
}

}  // namespace

void WirePlayerServices(Wiring& wiring) {
  wiring.Bind(Phase::Savegame, &InstallAbTests);
  WireNotifications(wiring);
  WireSettings(wiring);
}

}  // namespace lw
