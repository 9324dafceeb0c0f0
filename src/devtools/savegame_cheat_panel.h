#pragma once

#include <string>

#include "engine/ui/controls.h"
#include "framework/panels/panel_controller.h"

namespace lw {

class IOpenPanelCountService;
class ISavegameLoadingService;
class ISavegameProvider;
class ISavegameUpdater;
class ISerializer;
class SavegameFactory;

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

// Replaces the current savegame: with a pasted one, a new one, the quick save, or a file from the folders
// "savegames" and "savegames/automation" of the data folder. OpenSavegameMenuButtonClicked toggles the panel.
class SavegameCheatPanelController final : public LegacyLazyPanelController<SavegameCheatPanelView> {
 public:
  LW_INJECT(SavegameCheatPanelController(ViewMaker<SavegameCheatPanelView> createView,
                                         ViewMaker<CheatSavegameListView> createList,
                                         IOpenPanelCountService& openPanels, const SavegameFactory& factory,
                                         const ISavegameProvider& provider, ISavegameUpdater& updater,
                                         ISavegameLoadingService& loading, const ISerializer& serializer));

 private:
  void InitializeView() override;
  void OnPanelClosed() override;

  void QuickSave() const;
  void QuickLoad();
  void OpenList(const std::string& folder);
  // Takes JSON or its compressed form. The empty text stands for a new game.
  void LoadSavegame(std::string_view text);

  LazyPanelController<CheatSavegameListView> list_;
  IOpenPanelCountService& openPanels_;
  const SavegameFactory& factory_;
  const ISavegameProvider& provider_;
  ISavegameUpdater& updater_;
  ISavegameLoadingService& loading_;
  const ISerializer& serializer_;
};

}  // namespace lw
