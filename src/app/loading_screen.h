#pragma once

#include <exception>
#include <optional>
#include <string>

#include "engine/ui/view.h"

namespace lw {

class IEventBus;
class Label;

// The tips of the loading screen. Tip 0, about signing in to the platform's games service, is for phones only.
class LoadingscreentipHelper {
 public:
  static constexpr int LastTip = 17;

  static std::string GetLoadingTipTerm(int number);
  static int NextRandomTipNumber();
  // The text of that tip, or of a random one. A negative number throws ArgumentError.
  static std::string GetNextTip(std::optional<int> number = std::nullopt);
};

// The loading screen: a tip and the progress of the game build, or what stopped it.
class AssetLoadingView final : public View {
 public:
  AssetLoadingView();

 private:
  void ShowProgress(float share, const std::string& description);
  void ShowFailure(const std::string& reason);

  Node& fill_;
  Label& progressMessage_;
};

// Shows on the loading screen why loading has stopped. Broken content is nothing that a player could put right there,
// so that ends the program.
void ReportLoadFailure(IEventBus& bus, const std::exception& error);

}  // namespace lw
