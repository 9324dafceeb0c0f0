/*
 * Binds the services that the rest of the program builds on: random numbers, versions, settings,
 * platform information, screenshots, game state and scene changes. Nearly everything lives in the
 * project container and so outlasts a scene; the loading foreground is the exception and is made
 * anew with the game container.
 */
#include "app/scene_management_service.h"
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/runtime/engine.h"
#include "framework/contexts/config_binding.h"
#include "framework/loading/loading_foreground.h"
#include "framework/loading/loading_progress.h"
#include "framework/platform/application_services.h"
#include "framework/platform/backend_address.h"
#include "framework/platform/build_info.h"
#include "framework/platform/request_tracking.h"
#include "framework/platform/screenshots.h"
#include "framework/scenes/game_state.h"
#include "framework/views/view_bindings.h"
#include "utility/collections/version_comparer.h"
#include "utility/random/weighted_random.h"
#include "utility/text/cipher_service.h"

namespace lw {

void WireFramework(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindSingles<RandomRangeProviderService, VersionComparer, CipherService>(project);

    BindConfig<CurrentVersion>(project, "current_version");
    BindConfig<AnalyticsSettings>(project, "analytics_settings");
    // A function is bound here because the settings are not used just as they are stored. It
    // resolves Engine by itself, so Needs declares that dependency openly.
    project
        .BindFunction<NetworkSettings>([](Container& home) -> NetworkSettings& {
          NetworkSettings settings = LoadConfig<NetworkSettings>("network_settings");
          // The start option and the stored address both go into the choice, and the outcome
          // replaces the address before anyone can resolve the settings.
          settings.BackendEndpoint =
              ChosenBackendEndpoint(home.Resolve<Engine>().Options().Backend, settings.BackendEndpoint);
          // The function returns a reference, which must not point to the local settings. Make
          // moves them into an object that belongs to the container, and the local is not to be
          // read after this.
          return Make<NetworkSettings>(home, std::move(settings));
        })
        .Needs<Engine>();
    BindSingles<BuildInfoProvider, RuntimePlatformService, ApplicationWrapper, DeviceIdProvider,
                RequestTrackingService>(project);
    // The engine is resolved when a picture is taken, not when the service is bound. The lambda
    // holds the container by reference, so it must not be called once the container is gone.
    project.BindSingle<ScreenShotService>([&project] { return project.Resolve<Engine>().CaptureFrame(); });

    project.BindSingle<GameStateService>().NonLazy();
    project.BindSingle<LoadingProgressBarService>();
    project.BindSingle<SceneManagementService>().NonLazy();
  });
  // Made after the other project services, so that they hear of a reload while the scene's models still live.
  wiring.Create(Phase::Project, [](Container& project) { project.Instantiate<SceneSwitchDisposalService>(); });

  wiring.Bind(Phase::GeneralViews, [](Container& game) {
    game.BindSingle<LoadingForegroundController>(
        LazyView<LoadingForegroundView>(game, "loading/foreground", GameRoots::Shared));
  });
  wiring.Create(Phase::GeneralViews, [](Container& game) { game.Resolve<LoadingForegroundController>(); });
}

}  // namespace lw
