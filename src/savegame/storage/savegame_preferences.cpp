/*
 * Keeps the savegame's id and the version of its last save in the preferences store, and each
 * setter calls Save at once instead of leaving the change for later.
 */
#include "savegame/storage/savegame_preferences.h"

#include "engine/platform/preferences_store.h"

namespace lw {

std::string SavegamePreferences::PrefSavegameId() {
  return PreferencesStore::Get().GetString("Savegame.worker");
}

void SavegamePreferences::SetPrefSavegameId(const std::string& id) {
  PreferencesStore::Get().SetString("Savegame.worker", id);
  PreferencesStore::Get().Save();
}

std::string SavegamePreferences::LastSaveVersion() {
  return PreferencesStore::Get().GetString("Savegame.LastSave.Version", "New");
}

void SavegamePreferences::SetLastSaveVersion(const std::string& version) {
  PreferencesStore::Get().SetString("Savegame.LastSave.Version", version);
  PreferencesStore::Get().Save();
}

}  // namespace lw
