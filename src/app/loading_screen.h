#pragma once

#include <exception>
#include <optional>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "ui/widgets/progress_bar.h"

namespace lw {

class IBuildInfoProvider;
class IEventBus;
class ILoginProvider;
class ISavegameProvider;

// The tips of the loading screen. Tip 0, about signing in to the platform's games service, is for phones only.
class LoadingscreentipHelper {
 public:
  static constexpr int LastTip = 17;

  static std::string GetLoadingTipTerm(int number);
  static int NextRandomTipNumber();
  // The text of that tip, or of a random one. A negative number throws ArgumentError.
  static std::string GetNextTip(std::optional<int> number = std::nullopt);
};

// The progress as the loading screen writes it: "40 %", and in a development build "40 % Managers".
std::string LoadProgressText(float share, const std::string& description, bool showsStep);

// The line that names the build, the savegame and the latest account, for a player who writes to us. It is written
// when it is asked to, and not before it has what it names.
class SaveGameID final : public View {
 public:
  void Inject(const IBuildInfoProvider& build, ISavegameProvider& savegames, ILoginProvider& login);
  void ComposeSaveGameIDString();

  Label& SaveGameIDText = Child<Label>("");

 private:
  const IBuildInfoProvider* build_ = nullptr;
  ISavegameProvider* savegames_ = nullptr;
  ILoginProvider* login_ = nullptr;
};

// The loading screen: a tip, the progress of the game build, or what stopped it, and the SaveGameID line. It starts at
// 0 again when a game scene has been built, ready for the next.
class AssetLoadingView final : public View {
 public:
  AssetLoadingView();
  void Inject(const IBuildInfoProvider& build, ISavegameProvider& savegames, ILoginProvider& login);

  ProgressBar& ProgressSlider = Child<ProgressBar>("ProgressSlider");
  Label& ProgressMessage = Child<Label>("ProgressMessage");
  Label& TipMessageText = Child<Label>("TipMessageText");
  SaveGameID& SaveGameId = Attach<SaveGameID>("SaveGameIDText");

 private:
  void OnDestroy() override;
  void ShowProgress(float share, const std::string& description);
  void ShowFailure(const std::string& reason);

  Sprite backdrop_;
};

// Shows on the loading screen why loading has stopped. Broken content is nothing that a player could put right there,
// so that ends the program.
void ReportLoadFailure(IEventBus& bus, const std::exception& error);

}  // namespace lw
