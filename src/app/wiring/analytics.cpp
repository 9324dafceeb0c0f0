/*
 * Wires the measuring of play: sessions, transactions, purchases, performance and milestones, and
 * the outside services that receive the data. Most of it is bound once on the project level, but
 * AnalyticsService is resolved only in Init. Milestones belong to the savegame's level and the
 * first steps to the game's. The benchmark starts in the last phase, where it is bound at all.
 */
#include "analytics/events/analytics_moments.h"
#include "analytics/events/analytics_service.h"
#include "analytics/events/benchmark.h"
#include "analytics/events/metadata_providers.h"
#include "analytics/events/sessions.h"
#include "analytics/milestones/first_time_user.h"
#include "analytics/milestones/milestone_service.h"
#include "analytics/purchase_interaction.h"
#include "analytics/transactions.h"
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/http/curl_http_client.h"
#include "engine/platform/platform.h"
#include "framework/contexts/config_binding.h"
#include "framework/platform/build_info.h"
#include "standins/analytics_services.h"

namespace lw {
namespace {

// The real service where the settings give its address, and the stand-in otherwise.
Callback<WebService()> ServiceAt(Container& project, std::string AnalyticsSettings::*setting, const char* standInUrl) {
  return [&project, setting, standInUrl]() -> WebService {
    const std::string& address = project.Resolve<AnalyticsSettings>().*setting;
    if (address.empty()) return {project.Resolve<StandInDataPlatform>(), standInUrl};
    return {Make<CurlHttpClient>(project), address};
  };
}

void BindOutsideServices(Container& project) {
  // The local pointer ends with this function and BindInstance is given a reference, so the
  // reporter has to live on through the pointer handed to InstallCrashReporter.
  const auto crashReporter = std::make_shared<StandInCrashReporter>();
  InstallCrashReporter(crashReporter);
  project.BindInstance(*crashReporter);
  project.BindSingle<StandInAttribution>();
  // On other platforms the type stays unbound, so whoever asks for it must allow for its absence.
  if (Platform::Get().IsMobile()) project.BindSingle<StandInAppAnalytics>();
  project.BindSingle<StandInDataPlatform>();
  InstallDataPlatform(project,
                      ServiceAt(project, &AnalyticsSettings::QorAnalyticsEndpoint, StandInDataPlatform::EndpointUrl),
                      ServiceAt(project, &AnalyticsSettings::GeoIpEndpoint, StandInDataPlatform::GeoIpUrl));
}

void BindPerformance(Container& project) {
  project.BindValue(PerformanceMetricProvider());
  project.BindSingle<FPSService>().NonLazy();
  project.BindSingle<AppStartTimeMeasurementService>().NonLazy();
  project.BindSingle<LoadingTimeMeasurementService>().NonLazy();
  // Other builds leave without the two services below, which is why the step in the Done phase
  // uses TryResolve.
  if (!Platform::Get().IsDevelopmentBuild()) return;
  project.BindSingle<PerformanceMeasurementService>().NonLazy();
  project.BindSingle<LoadingTimeMeasurementDebugWritingService>().NonLazy();
}

}  // namespace

void WireAnalytics(Wiring& wiring) {
  // Transactions and sessions are made before the savers, so that what they change on pause and quit is saved.
  wiring
      .Bind(
          Phase::Project,
          [](Container& project) {
            // The Before at the end covers the feature's whole turn in this pass, not just this
            // step, and it holds when the turns are shuffled too. The name must match a feature's
            // exactly, or working out the turns throws.
            BindConfig<AnalyticsConfig>(project, "analytics");
            BindConfig<SpecialPurchaseEventConfig>(project, "special_purchases");
            BindConfig<SessionConfig>(project, "session");
            BindConfig<MilestoneTrackingConditionConfig>(project, "milestones");
            BindOutsideServices(project);
            project.BindSingle<AnalyticsBus>();
            InstallTransactions(project);
            BindSingles<InteractionPointDataGenerator, PurchaseInteractionTrackingService, SuperCashInteractionService,
                        PopupOfferInteractionModel, ShopInteractionModel, SessionSavegameProxy>(project);
            project.BindSingle<SessionService>().NonLazy();
            BindSingles<AppAnalyticsEventSanitizer, AppAnalyticsService, AnalyticsMoments, AnalyticsService>(project);
            BindPerformance(project);
          })
      .Before("Savegame");
  // The outside services are started only once the player has consented.
  wiring.Create(Phase::Init, [](Container& project) { project.Resolve<AnalyticsService>(); });

  // Another savegame gets its own tracking service and persistence, since this phase runs on the
  // level of each one that is loaded.
  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    savegame.BindSingle<MilestoneTrackingService>();
    savegame.BindSingle<FirstTimeUserExperiencePersistence>();
  });
  wiring.Bind(Phase::Hud, [](Container& game) { game.BindSingle<FirstSteps>(); });
  wiring.Create(Phase::Hud, [](Container& game) { game.Instantiate<GameFirstSteps>(); });
  wiring.Create(Phase::Done, [](Container& game) {
    // Without a measurement service, as BindPerformance leaves it outside development builds, the
    // pointer is null and the step does nothing.
    if (auto* benchmark = game.TryResolve<IPerformanceMeasurementService>()) benchmark->StartPerformanceTest();
  });
}

}  // namespace lw
