#include "app/application.h"

#include "app/scene_management_service.h"
#include "engine/container/container.h"
#include "engine/core/errors.h"
#include "engine/runtime/app_events.h"
#include "framework/contexts/level.h"
#include "framework/lifetime/leak_watch.h"
#include "framework/platform/application_services.h"
#include "localization/localization_store.h"
#include "ui/popups/gdpr_consent.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

struct Application::Project {
  ApplicationService Logging;
  Wiring Features;
  RemoteControl Remote;
  Container Level{"Project"};
};

Application::Application(const EngineOptions& options, Feature extraFeature,
                         std::optional<std::uint64_t> shuffledWiring)
    : engine_(options), project_(std::make_unique<Project>()) {
  // The longest of the texts are read while the project is wired. Only now: a thread started before the engine could
  // outlive a start that fails, and one started before the window's video could hang the process that it starts.
  LocalizationStore::ReadEnglishAhead();
  Wiring& wiring = project_->Features;
  for (const auto [name, feature] : AllFeatures()) wiring.Add(name, feature);
  if (extraFeature) wiring.Add(ExtraFeatureName, extraFeature);
  if (shuffledWiring) wiring.Shuffle(*shuffledWiring);

  Container& project = project_->Level;
  project.BindInstance(PlayerPrefsManager::Instance());
  if (options.Build == BuildKind::Development) project.BindSingle<DebugDisposerMemoryLeakHelper>();
  RequestNewDisposer(project, DisposerType::Project);
  project.BindInstance(engine_);
  project.BindInstance(wiring);
  project.BindInstance(project_->Remote);
  wiring.RunBindSteps(Phase::Project, project);
  project.Initialize();
  wiring.RunCreateSteps(Phase::Project, project);
  StartLevel(project);

  project.Resolve<GdprConsentService>().AskOnce([&wiring, &project] {
    // This may run in the consent button's handler, where an error would only be logged.
    try {
      wiring.RunBothPasses(Phase::Init, project);
    } catch (const ContentError& error) {
      return AppEvents::Get().QuitWithFailure(error.what());
    }
    project.Resolve<SceneManagementService>().InitializeGame();
  });
}

Application::~Application() = default;

bool Application::IsReady() {
  return GameContainer() && !ProjectContainer().Resolve<SceneManagementService>().IsLoading();
}

std::string Application::SavegameJson() {
  return project_->Remote.SavegameJson();
}

void Application::SetOnline(bool online) {
  if (!project_->Remote.SetOnline) throw NotSupportedError("There is no network to switch.");
  project_->Remote.SetOnline(online);
}

std::string Application::UseOption(const std::string& category, const std::string& name,
                                   std::optional<std::string> value) {
  if (!project_->Remote.UseOption) throw NotSupportedError("Debug options need a development build.");
  return project_->Remote.UseOption(category, name, std::move(value));
}

Container& Application::ProjectContainer() {
  return project_->Level;
}

Container* Application::GameContainer() {
  return ProjectContainer().Resolve<SceneManagementService>().GameContainer();
}

}  // namespace lw
