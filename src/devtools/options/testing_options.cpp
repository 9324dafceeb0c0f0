/*
 * Builds two debug console pages: "Testing", with switches for the development aids, the picture,
 * the savegame and analytics, and "Profiler", with measurements and printouts. The constructors
 * register options whose lambdas run later, on each read or write from the console. Objects passed
 * to a constructor are captured by reference and must outlive the page, while game services are
 * looked up at each use. Options that change what a scene is built from store the change first and
 * then ask for a reload. The free functions collect text from the analysers and hand it to the
 * file output service.
 */
#include "devtools/options/testing_options.h"

#include "analytics/data_platform/metadata.h"
#include "analytics/events/benchmark.h"
#include "analytics/events/facades.h"
#include "analytics/milestone_tracking.h"
#include "backend/features/server_state_interfaces.h"
#include "devtools/debug_console.h"
#include "devtools/diagnostics/analysers.h"
#include "devtools/diagnostics/exception_display.h"
#include "devtools/diagnostics/fps_display.h"
#include "devtools/diagnostics/profiling.h"
#include "devtools/diagnostics/request_counting.h"
#include "devtools/diagnostics/testing_tools.h"
#include "engine/core/engine_log.h"
#include "engine/files/files.h"
#include "engine/json/mapping.h"
#include "engine/platform/desktop.h"
#include "map/model/map_config.h"
#include "mine/bonus/bonus_tree.h"
#include "player_services/player_tests.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/storage/savegame_json.h"
#include "savegame/storage/savegame_path.h"
#include "savegame/storage/string_compressor.h"
#include "ui/hud/hud_view.h"
#include "ui/hud/resource_hud.h"
#include "ui/savegame_panels/savegame_panels.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

// Writes the same textures three ways: a full sentence per texture, the bare sizes, and the bare
// names. The last two files each have one heading line and are filled in the same loop, so line n
// of one belongs to line n of the other and they can be pasted side by side as columns.
void PrintTextureMemorySnapshot() {
  std::string usage;
  std::string sizes = "NAME\n";
  std::string names = SqHqManager::ShouldUseHdAssets() ? "HQ\n" : "SQ\n";
  for (const auto& [name, bytes] : ResourceUsageAnalyser::GetListOfTextures()) {
    usage += Format("Texture\t{0}\tis of size\t{1}\tbytes or\t{2}\n", name, bytes,
                    ResourceUsageAnalyser::PrettyPrintBytes(bytes));
    sizes += ToText(bytes) + "\n";
    names += name + "\n";
  }
  FileOutputService::PrintToFile(usage, "RAMUsage.txt", true);
  FileOutputService::PrintToFile(sizes, "FileSizesRAMUsage.txt", true);
  FileOutputService::PrintToFile(names, "FileNamesInRAM.txt", true);
}

void PrintImageSizes() {
  std::string text;
  for (const Image* image : ComponentAnalyser::GetAllOfType<Image>()) {
    // The sprite's name is part of the line, so an image without a sprite has to be skipped.
    if (!image->GetSprite()) continue;
    const Node& node = image->GetNode();
    text += Format("{0}\t{1}\t{2}\n", node.Name(), image->GetSprite().Name(),
                   ComponentAnalyser::GuiRectWithObject(node).Length());
  }
  FileOutputService::PrintToFile(text, "ImageSizes.txt", true);
}

// The counters take no layout, so `tabbed` reaches only the stopwatches and the timestamps. The
// second argument of the stopwatches is false here and true in StopwatchesToFile.
void LogServiceData(bool tabbed) {
  StopwatchService::PrintAll(tabbed, false);
  CounterService::PrintAll();
  TimestampService::PrintAll(tabbed);
}

}  // namespace

DebugOptionsTestingContainer::DebugOptionsTestingContainer(DebugConsole& console, DebugTestingToolsService& tools,
                                                           ExceptionDisplayController& exceptions, FPSDisplayView& fps,
                                                           ICheatPlayerPrefs& prefs)
    : AbstractDebugOptionsContainer("Testing"), fps_(fps) {
  // A lambda that captures a reference parameter refers to the object behind it, so these stay
  // valid after the constructor returns, as long as the tools, console and FPS view themselves
  // live.
  AddValue<bool>(
      "ShowSavegameAndDebugTools", [&tools] { return tools.TestingToolsVisible().Value(); },
      [&tools](bool visible) { tools.SetTestingToolsVisible(visible); });
  AddValue<bool>(
      "ShowDebugOptions", [&console] { return console.IsTriggerEnabled(); },
      [&console](bool enabled) { console.SetTriggerEnabled(enabled); });
  AddValue<bool>(
      "ShowFPS", [&fps] { return fps.GetNode().IsActiveSelf(); }, [&fps](bool show) { fps.SetActive(show); });
  // Bound directly to the controller's own members: a change in the console takes effect there
  // without a further step.
  AddField("ShowExceptions", exceptions.ShouldShowExceptions);
  AddField("ShowErrors", exceptions.ShouldShowErrors);
  AddPictureOptions(prefs);
  AddGameOptions();
  AddClipboardOptions();
  AddValue<std::string>("ColorizedLogsWarning", [] {
    return std::string(
        "Enabling colorized logs may affect performance, and filters containing colorized keywords may not work.");
  }).ShownAs("Warning");
  AddPreference("ColorizedLogsEnabled", prefs.ColorizedLogs);
  AddAnalyticsOptions();
}

void DebugOptionsTestingContainer::AddPictureOptions(ICheatPlayerPrefs& prefs) {
  AddAction("ToggleHideGameUI", [this] { ToggleHideGameUI(); });
  // The formatter hands out a reference to its own flag, so this option changes the flag itself
  // and not a copy.
  AddField("ScientificNotation", NumberFormatter::UseScientificNotation());
  // The reload runs after the preference is set, so the new scene already finds the new value.
  AddPreference("SimulateIPhoneXSafeArea", prefs.SimulateIPhoneXSafeArea, &SafeReloadGame);
  // Whether the outline exists is the state of this switch. The written value is not looked at:
  // each write flips between building and destroying it.
  AddValue<bool>(
      "DrawSafeArea", [this] { return safeAreaOutline_.Exists(); }, [this](bool) { ToggleSafeAreaOutline(); });
  AddField("SpriteQualitySetting", qualitySetting_);
  // Choosing a quality in the field above only stores it. It is forced here, before the reload, so
  // that the scene comes back with it.
  AddAction("ApplyQualitySettings", [this] {
    SqHqManager::ForceQualitySetting(qualitySetting_);
    SafeReloadGame();
  });
}

void DebugOptionsTestingContainer::AddGameOptions() {
  AddAction("ReloadGame", &SafeReloadGame);
  AddValue<std::string>("CurrentAbTestingGroup", [] {
    return GetRegisteredInstance<IAbTestingService>().AssignedTestingGroup().Value();
  }).Sorted(10);
  AddAction("ForceInitializeCall", [] { GetRegisteredInstance<ICheatInitialServerState>().ForceInitializeCall(); });
  // The value written is ignored here too: each write toggles the continent and then reloads the
  // scene.
  AddValue<bool>(
      "EnableAncientContinent",
      [] { return GetRegisteredInstance<ContinentConfig>().IsContinentEnabled(ContinentType::Ancient); },
      [](bool) {
        GetRegisteredInstance<ContinentConfig>().ToggleAncientContinent();
        SafeReloadGame();
      });
}

void DebugOptionsTestingContainer::AddClipboardOptions() {
  // Reads the savegame file at each press, so both copies show the state last written to disk. The
  // lambda is captured by value below, because it is a local and the actions run long after this
  // function has returned.
  const auto savegame = [] { return files::Read(GetRegisteredInstance<SavegamePath>().GetCompleteInternalPath()); };
  AddAction("CopySavegame", [savegame] { Clipboard::SetText(savegame()); });
  AddAction("CopyCompressedSavegame", [savegame] { Clipboard::SetText(StringCompressor::CompressString(savegame())); });
  // For a machine without a clipboard: the running game's savegame, written or not yet, stands in a field to be
  // selected there.
  AddAction("ShowCompressedSavegame", [] {
    const Savegame& current = GetRegisteredInstance<ISavegameProvider>().Current();
    const std::string json = GetRegisteredInstance<ISerializer>().Serialize(current).value();
    GetRegisteredInstance<SavegameTextPanelController>().Show(StringCompressor::CompressString(json));
  });
  AddAction("PrintTree", [] { Clipboard::SetText(TreePrinter::Print(GetRegisteredInstance<IBonusTree>())); });
}

void DebugOptionsTestingContainer::AddAnalyticsOptions() {
  // Joins three separate metadata services into one indented JSON object. All three are looked up
  // before the clipboard is touched, so if one is missing the clipboard keeps its old text.
  AddAction("CopyPlayerInformation", [] {
    const Json information =
        Json::Object({{"Client", ToJson(GetRegisteredInstance<IClientMetadata>().Client())},
                      {"Device", ToJson(GetRegisteredInstance<IDeviceMetadata>().Device())},
                      {"Attribution", ToJson(GetRegisteredInstance<IAttributionMetadata>().Attribution())}});
    Clipboard::SetText(information.ToIndentedString());
  });
  // Sends one fixed upgrade of the elevator area, whatever the state of the game.
  AddAction("TrackUnlock", [] {
    GetRegisteredInstance<IMilestoneTrackingService>().UpgradeLevel(ManagerArea::Elevator, 1, 2, 0, std::nullopt);
  });
  AddField("CustomAppAnalyticsEvent", customAppAnalyticsEvent_);
  // The event name is read from the field when the button is pressed, so the text typed last is
  // sent.
  AddAction("SendToAppAnalytics", [this] {
    GetRegisteredInstance<ICheatAppAnalyticsService>().SendCheatEvent(customAppAnalyticsEvent_,
                                                                      {{"custom_event", ToText(true)}});
  });
}

void DebugOptionsTestingContainer::ToggleHideGameUI() {
  const auto huds = ComponentAnalyser::GetAllOfType<HudView>();
  const auto resourceHuds = ComponentAnalyser::GetAllOfType<ResourceHudView>();
  // Both views are checked before anything is switched, because front() of an empty list is
  // undefined and the two must not end up in different states. Hidden views have to be in these
  // lists as well, or the interface could not be brought back.
  if (huds.empty() || resourceHuds.empty()) return EngineLog::Error("Cannot correctly show/hide game UI");
  // The first HUD's state decides for all three: if it is visible, the HUD, the resource HUD and
  // the FPS display are hidden together. On the way back the FPS display is shown even if it was
  // off before.
  const bool show = !huds.front()->GetNode().IsActiveSelf();
  huds.front()->SetActive(show);
  resourceHuds.front()->SetActive(show);
  fps_.SetActive(show);
}

void DebugOptionsTestingContainer::ToggleSafeAreaOutline() {
  // The handle is not cleared here; it has to report by itself that its node is gone, and
  // DrawSafeArea relies on the same answer.
  if (safeAreaOutline_) return safeAreaOutline_->Destroy();
  safeAreaOutline_ = BuildTemplate("devtools/safe_area", Stage::Get().Persistent());
}

DebugOptionsProfilerContainer::DebugOptionsProfilerContainer(ICheatPlayerPrefs& prefs)
    : AbstractDebugOptionsContainer("Profiler") {
  // Run once at once, so that counting matches the preference stored earlier, and again after each
  // change. It reads the preference instead of taking a value, so one function serves both cases.
  const Action followPreference = [&prefs] {
    RequestCountingService::Get().SetActive(prefs.CountBackendRequests.Get());
  };
  followPreference();
  AddPreference("CountBackendRequests", prefs.CountBackendRequests, followPreference);
  AddValue<bool>(
      "EnablePerformanceMeasurement",
      [] { return GetRegisteredInstance<IPerformanceMeasurementService>().ShouldPerformMeasurement(); },
      [](bool on) { GetRegisteredInstance<IPerformanceMeasurementService>().SetShouldPerformMeasurement(on); });
  AddAction("PrintPerformanceData", [] { GetRegisteredInstance<IPerformanceMeasurementService>().PrintToFile(); });
  AddAction("PrintTextureMemorySnapshot", &PrintTextureMemorySnapshot);
  AddAction("GetImageSizes", &PrintImageSizes);

  // The category is stamped on an option when it is added, so moving a line across this call moves
  // the option to the other category.
  StartCategory("Debug Services");
  AddAction("LogServiceData", [] { LogServiceData(false); });
  AddAction("LogServiceDataTabbed", [] { LogServiceData(true); });
  AddAction("StopwatchesToFile", [] { StopwatchService::PrintAll(true, true); });
  AddAction("StringLogToFile", &FileOutputService::PrintLog);
}

}  // namespace lw
