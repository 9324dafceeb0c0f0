#pragma once

#include <string>

#include "engine/ui/controls.h"
#include "framework/panels/panel_controller.h"

namespace lw {

class CheatSavegames;

class SavegameCheatPanelView final : public PanelView {
 public:
  TextField& SavegameInputField = Child<TextField>("SavegameInput");
  Button& LoadSavegameButton = Child<Button>("LoadSavegame");
  Button& QuickSaveButton = Child<Button>("QuickSave");
  Button& QuickLoadButton = Child<Button>("QuickLoad");
  Button& ResetSavegameButton = Child<Button>("EverydaySavegames");
  Button& TestAutomationSavegameButton = Child<Button>("TestAutomationSavegames");
};

class CheatSavegameListView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override { return {typeid(SavegameCheatPanelView)}; }

  // Empties the list, and says where its files come from.
  void Reset(const std::string& folder);
  Button& CreateCheatLoadSaveButton(const std::string& name);
};

// Replaces the current savegame with a pasted one, a new one, the quick save, or a file from the folders "savegames"
// and "savegames/automation" of the data folder. OpenSavegameMenuButtonClicked toggles the panel.
class SavegameCheatPanelController final : public LegacyLazyPanelController<SavegameCheatPanelView> {
 public:
  LW_INJECT(SavegameCheatPanelController(ViewMaker<SavegameCheatPanelView> createView,
                                         ViewMaker<CheatSavegameListView> createList, CheatSavegames& savegames));

 private:
  void InitializeView() override;
  void OnPanelClosed() override;

  void QuickSave() const;
  void QuickLoad();
  void OpenList(const std::string& folder);

  LazyPanelController<CheatSavegameListView> list_;
  CheatSavegames& savegames_;
};

}  // namespace lw
