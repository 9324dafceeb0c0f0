#pragma once

#include <string>
#include <string_view>

#include "engine/container/inject.h"

namespace lw {

class IEventBus;
class IOpenPanelCountService;
class ISavegameLoadingService;
class ISavegameProvider;
class ISavegameUpdater;
class ISerializer;
class SavegameFactory;

// What the savegame cheats do to the current savegame: keep a copy of it in the preferences, and replace it.
class CheatSavegames final {
 public:
  LW_INJECT(CheatSavegames(IOpenPanelCountService& openPanels, const SavegameFactory& factory,
                           const ISavegameProvider& provider, ISavegameUpdater& updater,
                           ISavegameLoadingService& loading, const ISerializer& serializer, IEventBus& bus))
      : openPanels_(openPanels),
        factory_(factory),
        provider_(provider),
        updater_(updater),
        loading_(loading),
        serializer_(serializer),
        bus_(bus) {}

  void QuickSave() const;
  // False when there is no quick save.
  bool QuickLoad();
  // Takes JSON or its compressed form. The empty text stands for a new game.
  void Load(std::string_view text);

 private:
  IOpenPanelCountService& openPanels_;
  const SavegameFactory& factory_;
  const ISavegameProvider& provider_;
  ISavegameUpdater& updater_;
  ISavegameLoadingService& loading_;
  const ISerializer& serializer_;
  IEventBus& bus_;
};

}  // namespace lw
