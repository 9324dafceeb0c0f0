#include "app/loading_screen.h"

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/platform/platform.h"
#include "engine/runtime/app_events.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/events/event_bus.h"
#include "framework/loading/loading_progress.h"
#include "localization/script_localization.h"

namespace lw {

std::string LoadingscreentipHelper::GetLoadingTipTerm(int number) {
  return Format("Loadingscreentip{0}", number);
}

int LoadingscreentipHelper::NextRandomTipNumber() {
  return Random::Range(Platform::Get().IsMobile() ? 0 : 1, LastTip + 1);
}

std::string LoadingscreentipHelper::GetNextTip(std::optional<int> number) {
  const int tip = number ? *number : NextRandomTipNumber();
  if (tip < 0) throw ArgumentError(Format("Can't load tip a tip for number {0}!", tip));
  if (tip > 0) return ScriptLocalization::Get(GetLoadingTipTerm(tip));
  const bool isIphone = Platform::Get().Kind == PlatformKind::Ios;
  return ScriptLocalization::LogIntoXToLoadYourSavegame(isIphone ? "Game Center" : "Google Play");
}

void ReportLoadFailure(IEventBus& bus, const std::exception& error) {
  bus.Publish(LoadFailedEvent{error.what()});
  if (dynamic_cast<const ContentError*>(&error)) AppEvents::Get().QuitWithFailure(error.what());
}

AssetLoadingView::AssetLoadingView() : fill_(Child("Fill")), progressMessage_(Child<Label>("ProgressMessage")) {
  // Every mine switch shows the backdrop again, after the mine has made the atlas let go of it.
  Child<Image>("Backdrop").GetSprite().KeepPixels();
  Child<Label>("TipMessageText").SetText(LoadingscreentipHelper::GetNextTip());
  ShowProgress(0, "START");
  GlobalBus().OnEvent<LoadProgressEvent>().Subscribe(
      *this, [this](const LoadProgressEvent& event) { ShowProgress(event.Percentage, event.Description); });
  GlobalBus().OnEvent<LoadFailedEvent>().Subscribe(*this,
                                                   [this](const LoadFailedEvent& event) { ShowFailure(event.Reason); });
}

void AssetLoadingView::ShowProgress(float share, const std::string& description) {
  fill_.SetActive(share > 0);
  fill_.SetAnchors({0, 0}, {share, 1});
  fill_.SetMargins({});
  const int percent = static_cast<int>(share * 100);
  const bool showsStep = Platform::Get().IsDevelopmentBuild();
  progressMessage_.SetText(showsStep ? Format("{0} % {1}", percent, description) : Format("{0} %", percent));
}

void AssetLoadingView::ShowFailure(const std::string& reason) {
  Child("Progress").SetActive(false);
  Child("Failure").SetActive(true);
  Child<Label>("Reason").SetText(reason);
}

}  // namespace lw
