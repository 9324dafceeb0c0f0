#pragma once

#include <memory>
#include <string>

#include "engine/reactive/property.h"
#include "savegame/model/cloud_conflict.h"
#include "utility/promises/promise.h"

namespace lw {

struct Savegame;

// The savegame that the backend keeps for the logged-in account. One device at a time holds the right to write it.
class ICloudSaveBackend {
 public:
  virtual ~ICloudSaveBackend() = default;

  // Whether the cloud holds another savegame than this one, or this one as another device wrote it.
  virtual Promise<bool> ConflictingSavegameExists(const std::string& savegameId) = 0;
  // From now on this device writes that savegame.
  virtual Promise<> TakeCloudSaveAuthority(const std::string& savegameId) = 0;
  // Moves all that the server keeps of the old account's player (keys, expeditions, lucky game windows, profile,
  // statistics, tickets) to the new one, logged in now, in the place of its own; whether the server did. A change of
  // what the server keeps: asked through the savegame's pending server calls.
  virtual Promise<bool> DoServerMigration(const std::string& oldPlayFabId, const std::string& newPlayFabId) = 0;

  // The cloud's savegame as its text, absent when there is none. The text is the backend's word: it is read as
  // any savegame file is before it is trusted.
  virtual Promise<std::optional<std::string>> DownloadSavegame() = 0;
  // Refused unless this device holds the authority over that savegame.
  virtual Promise<> UploadSavegame(const std::string& savegameId, std::string savegameJson) = 0;
};

// The choice between the device's savegame and the cloud's.
class IConflictDecisionService {
 public:
  virtual ~IConflictDecisionService() = default;

  // Once the game scene is built, the device's.
  virtual Promise<ConflictDecision> AskForUserDecision(const ConflictContext& context) = 0;
  // The player's choice in the comparison panel.
  virtual Promise<ResultAction> ShowComparisonPanel(const ConflictContext& context) = 0;
  // Says that the cloud's savegame needs a newer game, and keeps the device's.
  virtual Promise<ResultAction> ShowSavegameNotLoadableError() = 0;

  // Whether this game can read a savegame of that version.
  static bool IsSavegameLoadable(int remoteVersion);
};

// Puts another savegame in the place of the current one, and takes the authority over it.
class ISavegameReloader {
 public:
  virtual ~ISavegameReloader() = default;

  // Refused while the game scene is being built.
  virtual Promise<> ReloadSceneWithNewSavegame(std::shared_ptr<Savegame> savegame) = 0;
};

// The player's own save to the cloud, from the settings.
class ISyncWithCloudService {
 public:
  virtual ~ISyncWithCloudService() = default;

  // While logged in and online, and no sync runs.
  virtual ReadOnlyProperty<bool> Interactable() const = 0;
  virtual void SyncWithCloud() = 0;
};

}  // namespace lw
