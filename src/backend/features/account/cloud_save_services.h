#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/features/account/cloud_save.h"
#include "engine/container/inject.h"
#include "engine/core/disposable.h"

namespace lw {

class CloudCopyHold;
class IDispatcher;
class IEventBus;
class IGameStateProvider;
class ILogger;
class ILoginService;
class ISavegameLoadingService;
class ISavegameProvider;
class ISavegameSaving;
class ISerializer;
class ISocialAuthenticationService;
class ISocialPlatformService;

// Opens the panels of the choice on the game level that is current.
class ConflictDecisionService final : public Implements<IConflictDecisionService> {
 public:
  LW_INJECT(ConflictDecisionService(IEventBus& bus, IGameStateProvider& gameState, IDisposer& disposer))
      : bus_(bus), gameState_(gameState), disposer_(disposer) {}

  // Once the game scene is built, the comparison panel.
  Promise<ConflictDecision> AskForUserDecision(const ConflictContext& context) override;
  Promise<ResultAction> ShowComparisonPanel(const ConflictContext& context) override;
  Promise<ResultAction> ShowSavegameNotLoadableError() override;

 private:
  Promise<> WhenInitialized();
  void AskOnceInitialized(const ConflictContext& context, const PromiseFacade<ConflictDecision>& decision);
  void Ask(const ConflictContext& context, const PromiseFacade<ConflictDecision>& decision);

  IEventBus& bus_;
  IGameStateProvider& gameState_;
  IDisposer& disposer_;
};

class SavegameReloader final : public Implements<ISavegameReloader> {
 public:
  LW_INJECT(SavegameReloader(ISavegameLoadingService& loading, ICloudSaveBackend& cloud, IGameStateProvider& gameState,
                             IDisposer& disposer))
      : loading_(loading), cloud_(cloud), gameState_(gameState), disposer_(disposer) {}

  Promise<> ReloadSceneWithNewSavegame(std::shared_ptr<Savegame> savegame) override;

 private:
  ISavegameLoadingService& loading_;
  ICloudSaveBackend& cloud_;
  IGameStateProvider& gameState_;
  IDisposer& disposer_;
};

// Settles after every login which savegame the account keeps, and then keeps the cloud's copy current: every five
// minutes, at a pause and at the quit, while this device holds the authority. A cloud savegame is read as any savegame
// file is, and a bad answer of the backend changes nothing: the next login asks again. While the cloud's copy is held
// (the device's savegame did not read whole at a start), the cloud's copy is offered beside the device's even where
// the backend sees no conflict, and nothing is uploaded until the player has chosen. Whenever this device's savegame is
// kept for the account logged in, the server's state of the account that it went with follows it there, once this
// device holds the authority and before its first upload.
class CloudSaveSynchronizer final : public Implements<IConflictSafeCloudSaver> {
 public:
  static constexpr double UploadSeconds = 5 * 60;

  LW_INJECT(CloudSaveSynchronizer(ILoginService& login, ICloudSaveBackend& cloud, IConflictDecisionService& decisions,
                                  ISavegameReloader& reloader, ISavegameProvider& savegames,
                                  ISavegameLoadingService& loading, ISavegameSaving& saving, CloudCopyHold& hold,
                                  ISerializer& serializer, IGameStateProvider& gameState, IDispatcher& dispatcher,
                                  IEventBus& bus, ILogger& logger, IDisposer& disposer));

  // Uploads when no other savegame or device stands in the cloud, and says whether it did.
  Promise<bool> SaveLocalSavegame() override;

  // Whether this device writes the cloud's savegame now.
  bool HasAuthority() const { return authority_.has_value(); }

 private:
  void Restart();
  void Synchronize();
  void ResolveConflict(std::shared_ptr<Savegame> local);
  void Decide(std::shared_ptr<Savegame> local, std::shared_ptr<Savegame> remote);
  void UseRemote(std::shared_ptr<Savegame> remote);
  // The device's savegame stays, as the logged-in account's.
  void KeepLocal(const std::shared_ptr<Savegame>& local);
  // The player kept the savegame for this account before a restart, and its move waits for an answer.
  bool KeptBefore() const;
  // The cloud's savegame is the device's once it is on the disk: a kill before that would play the old one again.
  void ReleaseHoldOnceStored();
  // `settled` hears whether the authority is this device's now, before the first upload.
  void TakeAuthority(const std::string& savegameId, Callback<void(bool)> settled = {});
  Promise<> Upload();
  void UploadInBackground();
  // A login answered while the game builds its scene uploads once the scene's first frame is shown: writing and
  // sending the whole savegame held that frame back, and the cloud's copy is no older for the wait than its timer
  // leaves it. A kill in between leaves the authority with this device, and the next start uploads after it again.
  void UploadOnceBuilt();
  // Logs a failed step of the synchronization; nothing else changes.
  void Warn(const char* step, const Failure& failure);

  ILoginService& login_;
  ICloudSaveBackend& cloud_;
  IConflictDecisionService& decisions_;
  ISavegameReloader& reloader_;
  ISavegameProvider& savegames_;
  ISavegameLoadingService& loading_;
  ISavegameSaving& saving_;
  CloudCopyHold& hold_;
  ISerializer& serializer_;
  IGameStateProvider& gameState_;
  IEventBus& bus_;
  ILogger& logger_;
  // One login's steps; the next login drops them.
  CompositeDisposable synchronization_;
  // The savegame over which this device holds the authority.
  std::optional<std::string> authority_;
  // Said once a run: every upload after it meets the same length.
  bool toldTooLong_ = false;
};

// The settings' sync button: saves the progress to the cloud, and says so.
class SyncWithCloudService final : public Implements<ISyncWithCloudService> {
 public:
  LW_INJECT(SyncWithCloudService(ISocialAuthenticationService& authentication, ISocialPlatformService& platform,
                                 ILoginService& login, IConflictSafeCloudSaver& saver, IEventBus& bus,
                                 IDisposer& disposer));

  ReadOnlyProperty<bool> Interactable() const override { return interactable_; }
  // Not signed in to the platform's game services, it signs in instead: the cloud savegame belongs to that account.
  void SyncWithCloud() override;

 private:
  ISocialAuthenticationService& authentication_;
  ISocialPlatformService& platform_;
  IConflictSafeCloudSaver& saver_;
  IEventBus& bus_;
  IDisposer& disposer_;
  ReactiveProperty<bool> syncing_;
  ReactiveProperty<bool> interactable_;
};

}  // namespace lw
