/*
 * Declares two pages of the debug console, one for testing aids and one for profiling. The testing
 * page keeps the state of its own fields between uses; the profiler page has none.
 */
#pragma once

#include "devtools/options_container.h"
#include "engine/scene/node.h"
#include "ui/services/sq_hq_manager.h"

// The options that switch and print the development aids.

namespace lw {

class DebugConsole;
class DebugTestingToolsService;
class ExceptionDisplayController;
class FPSDisplayView;

class DebugOptionsTestingContainer final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(DebugOptionsTestingContainer(DebugConsole& console, DebugTestingToolsService& tools,
                                         ExceptionDisplayController& exceptions, FPSDisplayView& fps,
                                         ICheatPlayerPrefs& prefs));

 private:
  void AddPictureOptions(ICheatPlayerPrefs& prefs);
  void AddClipboardOptions();
  void AddGameOptions();
  void AddAnalyticsOptions();
  void ToggleHideGameUI();
  void ToggleSafeAreaOutline();

  FPSDisplayView& fps_;
  // Typed in the console and sent only by SendToAppAnalytics.
  std::string customAppAnalyticsEvent_;
  // The choice waiting for ApplyQualitySettings, not necessarily the quality in use.
  QualitySetting qualitySetting_ = QualitySetting::Automatic;
  // Empty while no outline is drawn; DrawSafeArea reads its state from it.
  Handle<Node> safeAreaOutline_;
};

class DebugOptionsProfilerContainer final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(DebugOptionsProfilerContainer(ICheatPlayerPrefs& prefs));
};

}  // namespace lw
