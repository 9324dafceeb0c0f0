#include "app/loading_screen.h"

#include "backend/connections/login.h"
#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/platform/platform.h"
#include "engine/runtime/app_events.h"
#include "engine/scene/stage.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/loading/loading_progress.h"
#include "framework/platform/build_info.h"
#include "localization/script_localization.h"
#include "savegame/model/cloud_conflict.h"
#include "savegame/model/savegame_provider.h"

namespace lw {

std::string LoadingscreentipHelper::GetLoadingTipTerm(int number) {
  return Format("Loadingscreentip{0}", number);
}

int LoadingscreentipHelper::NextRandomTipNumber() {
  return Random::Looks().Range(Platform::Get().IsMobile() ? 0 : 1, LastTip + 1);
}

std::string LoadingscreentipHelper::GetNextTip(std::optional<int> number) {
  const int tip = number ? *number : NextRandomTipNumber();
  if (tip < 0) throw ArgumentError(Format("Can't load tip a tip for number {0}!", tip));
  if (tip > 0) return ScriptLocalization::Get(GetLoadingTipTerm(tip));
  return ScriptLocalization::LogIntoXToLoadYourSavegame(ScriptLocalization::Get("GamePlatformName"));
}

void ReportLoadFailure(IEventBus& bus, const std::exception& error) {
  const bool contentFault = dynamic_cast<const ContentError*>(&error) != nullptr;
  bus.Publish(LoadFailedEvent{error.what(), contentFault});
  if (contentFault) AppEvents::Get().QuitWithFailure(error.what());
}

std::string LoadProgressText(float share, const std::string& description, bool showsStep) {
  const int percent = static_cast<int>(share * 100);
  return showsStep ? Format("{0}% {1}", percent, description) : Format("{0}%", percent);
}

AssetLoadingView::AssetLoadingView() {
  // Every mine switch shows the backdrop again, after the mine has made the atlas let go of it. It fills the screen at
  // the screen's own scale, and the game's first frame shows it, so it is read while the game builds.
  backdrop_ = Child<Image>("Backdrop").GetSprite();
  backdrop_.ReadBeforeShowing(Stage::Get().GetScreen().PixelsPerUnit());
  TipMessageText.SetText(LoadingscreentipHelper::GetNextTip());
  ShowProgress(0, "START");
  GlobalBus().OnEvent<LoadProgressEvent>().Subscribe(*this, [this](const LoadProgressEvent& event) {
    ShowProgress(event.Percentage, event.Description);
    // The savegame comes during the first build, and the account may change at any time.
    SaveGameId.ComposeSaveGameIDString();
  });
  GlobalBus().OnEvent<GameSceneInitializedEvent>().Subscribe(*this, [this] { ShowProgress(0, "START"); });
  GlobalBus().OnEvent<LoadFailedEvent>().Subscribe(*this,
                                                   [this](const LoadFailedEvent& event) { ShowFailure(event.Reason); });
}

// A loading screen that no frame drew, as without a window, leaves nothing read for it behind.
void AssetLoadingView::OnDestroy() {
  backdrop_.LetGoOfPixelsNotShown();
}

void AssetLoadingView::Inject(const IBuildInfoProvider& build, ISavegameProvider& savegames, ILoginProvider& login) {
  SaveGameId.Inject(build, savegames, login);
  SaveGameId.ComposeSaveGameIDString();
}

void AssetLoadingView::ShowProgress(float share, const std::string& description) {
  ProgressSlider.SetProgress(share);
  ProgressMessage.SetText(LoadProgressText(share, description, Platform::Get().IsDevelopmentBuild()));
}

void SaveGameID::Inject(const IBuildInfoProvider& build, ISavegameProvider& savegames, ILoginProvider& login) {
  build_ = &build;
  savegames_ = &savegames;
  login_ = &login;
}

void SaveGameID::ComposeSaveGameIDString() {
  if (!build_) return;
  const std::shared_ptr<Savegame>& savegame = savegames_->Savegame().Value();
  SaveGameIDText.SetText(lw::ComposeSaveGameIDString(*build_, savegame ? IdOf(*savegame) : std::string(),
                                                     login_->LatestBackendId().Value()));
}

void AssetLoadingView::ShowFailure(const std::string& reason) {
  Child("Progress").SetActive(false);
  Child("Failure").SetActive(true);
  Child<Label>("Reason").SetText(reason);
}

}  // namespace lw
