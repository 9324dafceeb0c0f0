/*
 * Runs the savegame panel of the developer tools and replaces the running savegame. Buttons of the
 * panel, or of its file list, lead to CheatSavegames::Load, which accepts plain JSON, compressed
 * text or nothing. The quick save is kept as compressed text in a preference, so it takes the same
 * path back. After a load that changed the savegame, the count of open panels is set to zero.
 */
#include "devtools/savegame_cheat_panel.h"

#include <filesystem>
#include <set>

#include "devtools/cheat_savegames.h"
#include "engine/core/strings.h"
#include "engine/files/files.h"
#include "engine/platform/platform.h"
#include "engine/ui/label.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/panels/open_panel_count.h"
#include "savegame/model/savegame_events.h"
#include "savegame/model/savegame_factory.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/storage/savegame_json.h"
#include "savegame/storage/savegame_loading_service.h"
#include "savegame/storage/string_compressor.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

Preference<std::string> QuickSavePreference() {
  return Preference<std::string>("QuickSave");
}

// The set sorts the files by path, since a directory is listed in no particular order. A missing
// folder gives an empty set instead of an exception. Subfolders are not entered, so "savegames"
// does not show the files of "savegames/automation".
std::set<std::filesystem::path> SavegameFilesIn(const std::string& folder) {
  std::set<std::filesystem::path> found;
  std::error_code missingFolder;
  for (const auto& entry : std::filesystem::directory_iterator(folder, missingFolder)) {
    if (entry.path().extension() == ".json") found.insert(entry.path());
  }
  return found;
}

}  // namespace

void CheatSavegameListView::Reset(const std::string& folder) {
  Child<Label>("Folder").SetText(folder + "/*.json");
  Child("Rows").DestroyChildren();
}

Button& CheatSavegameListView::CreateCheatLoadSaveButton(const std::string& name) {
  Node& button = BuildTemplate("devtools/savegame_button", Child("Rows"));
  button.Find("Caption")->Get<Label>()->SetText(name);
  return *button.Get<Button>();
}

SavegameCheatPanelController::SavegameCheatPanelController(ViewMaker<SavegameCheatPanelView> createView,
                                                           ViewMaker<CheatSavegameListView> createList,
                                                           CheatSavegames& savegames)
    : LegacyLazyPanelController(std::move(createView)),
      list_(std::move(createList), Disposer()),
      savegames_(savegames) {
  Subscribe<OpenSavegameMenuButtonClicked>([this] { OpenOrCloseWithAnimationWhenAlreadyOpen(); });
}

void SavegameCheatPanelController::InitializeView() {
  SavegameCheatPanelView& view = Panel();
  // The input field is read at the click, not here, so the current text is loaded.
  view.LoadSavegameButton.OnClick().Subscribe(
      Disposer(), [this, &view] { savegames_.Load(view.SavegameInputField.Text().Value()); });
  view.QuickSaveButton.OnClick().Subscribe(Disposer(), [this] { QuickSave(); });
  view.QuickLoadButton.OnClick().Subscribe(Disposer(), [this] { QuickLoad(); });
  // This button opens a file list and resets nothing by itself; a new game comes from loading an
  // empty input field.
  view.ResetSavegameButton.OnClick().Subscribe(Disposer(), [this] { OpenList("savegames"); });
  view.TestAutomationSavegameButton.OnClick().Subscribe(Disposer(), [this] { OpenList("savegames/automation"); });
}

void SavegameCheatPanelController::OnPanelClosed() {
  // The list is created lazily, so it is closed only if it was ever made.
  if (list_.IsInitialized().Value()) list_.ClosePanel();
  LegacyLazyPanelController::OnPanelClosed();
}

void SavegameCheatPanelController::QuickSave() const {
  savegames_.QuickSave();
  Publish(OpenTextBannerEvent{"State Saved"});
}

void SavegameCheatPanelController::QuickLoad() {
  if (!savegames_.QuickLoad()) Publish(OpenTextBannerEvent{"No QuickSave available"});
}

void SavegameCheatPanelController::OpenList(const std::string& folder) {
  CheatSavegameListView& list = list_.Panel();
  const std::string path = Platform::Get().DataDir + "/" + folder;
  list.Reset(path);
  for (const std::filesystem::path& file : SavegameFilesIn(path)) {
    // The subscription belongs to the button and ends with it when Reset destroys the rows. The
    // path is captured by value, because the set of files is gone by the time of a click.
    Button& button = list.CreateCheatLoadSaveButton(file.stem());
    // Compressing refuses an empty file, which must not pass for a new game.
    button.OnClick().Subscribe(button,
                               [this, file] { savegames_.Load(StringCompressor::CompressString(files::Read(file))); });
  }
  list_.OpenPanel();
}

void CheatSavegames::QuickSave() const {
  QuickSavePreference().Set(StringCompressor::CompressString(serializer_.Serialize(provider_.Current()).value()));
}

bool CheatSavegames::QuickLoad() {
  const std::string stored = QuickSavePreference().Get();
  // Without this check an empty preference would reach Load, which takes empty text as a wish for
  // a new game.
  if (stored.empty()) return false;
  Load(stored);
  return true;
}

void CheatSavegames::Load(std::string_view text) {
  // Holding the old savegame keeps its address from being reused, so the comparison at the end
  // reliably tells whether it was replaced.
  const std::shared_ptr<Savegame> previous = provider_.Savegame().Value();
  text = Trim(text);
  // Text of nothing but blanks starts a new savegame. Text beginning with '{' is JSON and is
  // compressed first, because the loader takes only the compressed form; other text is passed on
  // as already compressed.
  if (text.empty()) {
    bus_.Publish<SavegameLoadedEvent>();
    updater_.SetSavegame(factory_.Create());
  } else {
    loading_.LoadCompressed(text.starts_with('{') ? StringCompressor::CompressString(text) : std::string(text));
  }
  // The loader logs why it refuses a savegame; the panel then stays open, and so it stays counted.
  if (provider_.Savegame().Value() != previous) openPanels_.SetPanelCountZero();
}

}  // namespace lw
