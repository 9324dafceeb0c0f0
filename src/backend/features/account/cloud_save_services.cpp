#include "backend/features/account/cloud_save_services.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "backend/connections/backend_config.h"
#include "backend/features/account/account_events.h"
#include "backend/features/account/accounts.h"
#include "backend/features/account/platform_games.h"
#include "backend/features/account/server_state_migration.h"
#include "engine/core/strings.h"
#include "engine/reactive/timers.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/scenes/game_state.h"
#include "localization/script_localization.h"
#include "savegame/model/load_error.h"
#include "savegame/model/savegame_events.h"
#include "savegame/model/savegame_interfaces.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/storage/cloud_copy_hold.h"
#include "savegame/storage/savegame_fetchers.h"
#include "savegame/storage/savegame_json.h"
#include "savegame/storage/savegame_loading_service.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// The cloud's answer holds the savegame as one JSON text, each quote and backslash escaped, beside a few short fields,
// and the game reads no answer past its bound.
bool CloudCanGiveBack(std::string_view json) {
  constexpr std::size_t Envelope = 1024;
  const auto escaped =
      static_cast<std::size_t>(std::ranges::count_if(json, [](char c) { return c == '"' || c == '\\'; }));
  return json.size() + escaped + Envelope <= BackendConfig::MaxAnswerBytes;
}

int ReadVersion(const std::string& text) {
  const ForeignSavegameRead foreign;
  return FillInSavegameVersion(text).Version;
}

// The texts of load errors quote whole documents.
std::string Shortened(const std::string& text) {
  constexpr int Length = 160;
  return CharacterCount(text) <= Length ? text : std::string(FirstCharacters(text, Length)) + "…";
}

}  // namespace

bool IConflictDecisionService::IsSavegameLoadable(int remoteVersion) {
  return IsReadableSavegameVersion(remoteVersion);
}

Promise<> ConflictDecisionService::WhenInitialized() {
  return FirstToPromise(disposer_, Observable<bool>(gameState_.Initialized()).IfTrue()).ToUnitPromise();
}

Promise<ConflictDecision> ConflictDecisionService::AskForUserDecision(const ConflictContext& context) {
  const PromiseFacade<ConflictDecision> decision;
  AskOnceInitialized(context, decision);
  return decision;
}

void ConflictDecisionService::AskOnceInitialized(const ConflictContext& context,
                                                 const PromiseFacade<ConflictDecision>& decision) {
  WhenInitialized().Then(disposer_, [this, context, decision] { Ask(context, decision); });
}

// A panel that a reload took down before the player chose is opened again in the level that follows.
void ConflictDecisionService::Ask(const ConflictContext& context, const PromiseFacade<ConflictDecision>& decision) {
  ShowComparisonPanel(context).Then(
      disposer_,
      [context, decision](ResultAction action) {
        decision.Resolve({context, action});
      },
      [this, context, decision](const Failure& failure) {
        if (!failure.Is<SavegameDecisionDismissedError>()) return decision.Reject(failure);
        gameState_.OnInitialize().First().Subscribe(disposer_, [this, context, decision] { Ask(context, decision); });
      });
}

Promise<ResultAction> ConflictDecisionService::ShowComparisonPanel(const ConflictContext& context) {
  const PromiseFacade<ResultAction> choice;
  bus_.Publish(OpenSavegameDecisionCommand{context, choice});
  return choice;
}

Promise<ResultAction> ConflictDecisionService::ShowSavegameNotLoadableError() {
  bus_.Publish(AlertEvent{ScriptLocalization::CloudSaveNotLoadableErrorHeadline(),
                          ScriptLocalization::CloudSavegameVersionTooHigh()});
  return Promise<ResultAction>::Resolved(ResultAction::UseLocal);
}

Promise<> SavegameReloader::ReloadSceneWithNewSavegame(std::shared_ptr<Savegame> savegame) {
  if (!gameState_.Initialized().Value()) {
    return Promise<>::Rejected(InvalidOperationError("Tried to reload Savegame during Loading Screen"));
  }
  const std::string id = IdOf(*savegame);
  loading_.AdoptForeign(std::move(savegame));
  // A lost or refused answer is expected, and its connection has said so as a warning; the savegame is adopted all
  // the same, and the next login's sync takes the authority again.
  const PromiseFacade<> done;
  cloud_.TakeCloudSaveAuthority(id).Then(
      disposer_, [done] { done.Resolve(); }, [done](const Failure& failure) { done.Reject(failure); });
  return done;
}

CloudSaveSynchronizer::CloudSaveSynchronizer(ILoginService& login, ICloudSaveBackend& cloud,
                                             IConflictDecisionService& decisions, ISavegameReloader& reloader,
                                             ISavegameProvider& savegames, ISavegameLoadingService& loading,
                                             ISavegameSaving& saving, CloudCopyHold& hold, ISerializer& serializer,
                                             IGameStateProvider& gameState, IDispatcher& dispatcher, IEventBus& bus,
                                             ILogger& logger, IDisposer& disposer)
    : login_(login),
      cloud_(cloud),
      decisions_(decisions),
      reloader_(reloader),
      savegames_(savegames),
      loading_(loading),
      saving_(saving),
      hold_(hold),
      serializer_(serializer),
      gameState_(gameState),
      bus_(bus),
      logger_(logger) {
  Disposable::Of(synchronization_).AddTo(disposer);
  // A new account starts afresh; a login that returns, as after a lost connection, tries again what did not succeed.
  login.CurrentBackendId().Subscribe(disposer, [this](const OptionalId&) { Restart(); });
  login.IsConnectedAndLoggedIn().IfTrue().Subscribe(disposer, [this] {
    if (!authority_) Restart();
  });
  Every(disposer, UploadSeconds, [this] { UploadInBackground(); });
  dispatcher.OnApplicationPauseEnter().Subscribe(disposer, [this] { UploadInBackground(); });
  dispatcher.OnApplicationQuit().Subscribe(disposer, [this] { UploadInBackground(); });
}

Promise<bool> CloudSaveSynchronizer::SaveLocalSavegame() {
  const std::shared_ptr<Savegame> local = savegames_.Savegame().Value();
  if (!local || !login_.IsConnectedAndLoggedIn().Value()) return Promise<bool>::Resolved(false);
  if (authority_ == IdOf(*local)) {
    const PromiseFacade<bool> saved;
    Upload().Then(
        synchronization_, [saved] { saved.Resolve(true); },
        [this, saved](const Failure& failure) {
          Warn("The upload of the savegame", failure);
          saved.Resolve(false);
        });
    return saved;
  }
  // Without the authority, the cloud may hold progress that an upload would destroy: the player chooses first.
  Restart();
  return Promise<bool>::Resolved(false);
}

void CloudSaveSynchronizer::Restart() {
  synchronization_.Clear();
  authority_.reset();
  if (login_.IsConnectedAndLoggedIn().Value()) Synchronize();
}

void CloudSaveSynchronizer::Synchronize() {
  const std::shared_ptr<Savegame> local = savegames_.Savegame().Value();
  if (!local) return;
  cloud_.ConflictingSavegameExists(IdOf(*local))
      .Then(
          synchronization_,
          [this, local](bool conflict) {
            if (conflict && !hold_.Held() && KeptBefore()) return KeepLocal(local);
            if (conflict) return ResolveConflict(local);
            if (!hold_.Held()) return KeepLocal(local);
            logger_.Info("The savegame did not read whole at a start: the cloud's copy is offered before any upload");
            ResolveConflict(local);
          },
          [this](const Failure& failure) { Warn("The check for a conflicting cloud savegame", failure); });
}

void CloudSaveSynchronizer::ResolveConflict(std::shared_ptr<Savegame> local) {
  cloud_.DownloadSavegame().Then(
      synchronization_,
      [this, local](const std::optional<std::string>& text) {
        if (!text) {
          // Nothing in the cloud that an upload could destroy.
          hold_.Release();
          return KeepLocal(local);
        }
        int version = 0;
        std::shared_ptr<Savegame> remote;
        try {
          version = ReadVersion(*text);
          if (!IConflictDecisionService::IsSavegameLoadable(version)) {
            // The device's game keeps going, and the cloud keeps the newer progress for an updated game.
            decisions_.ShowSavegameNotLoadableError();
            return;
          }
          remote = loading_.ReadForeign(*text);
          if (IdOf(*remote).empty()) throw SavegameLoadingFetchingError(LoadErrorReason::BadServerResponse, "No id");
        } catch (const LoadError& error) {
          logger_.Warning("The cloud savegame is refused: {0}: {1}", error.Reason(), Shortened(error.Text()));
          bus_.Publish(ServerSavegameLoadedEvent(error.Reason()));
          return;
        }
        bus_.Publish(ServerSavegameLoadedEvent(remote));
        Decide(local, remote);
      },
      [this](const Failure& failure) { Warn("The download of the cloud savegame", failure); });
}

void CloudSaveSynchronizer::Decide(std::shared_ptr<Savegame> local, std::shared_ptr<Savegame> remote) {
  const ConflictContext context{.Local = {local, LastBackendIdOf(*local)},
                                .Remote = {remote, login_.CurrentBackendId().Value()}};
  decisions_.AskForUserDecision(context).Then(
      synchronization_,
      [this](const ConflictDecision& decision) {
        if (decision.ResultAction == ResultAction::UseRemote) return UseRemote(decision.Context.Remote.Savegame);
        // The player has chosen the device's progress over the cloud's.
        hold_.Release();
        KeepLocal(decision.Context.Local.Savegame);
      },
      [this](const Failure& failure) { Warn("The choice of a savegame", failure); });
}

// The cloud's savegame is the account's own, and so is the server's state that goes with it.
void CloudSaveSynchronizer::UseRemote(std::shared_ptr<Savegame> remote) {
  const std::string id = IdOf(*remote);
  if (const OptionalId account = login_.CurrentBackendId().Value()) SetServerStateBackendId(*remote, *account);
  reloader_.ReloadSceneWithNewSavegame(remote).Then(
      synchronization_, [this, id] { authority_ = id; },
      [this](const Failure& failure) { Warn("The switch to the cloud savegame", failure); });
  if (savegames_.Savegame().Value() == remote) ReleaseHoldOnceStored();
}

// The authority comes first. Until the cloud holds it for this savegame, a kill or a refusal moves nothing, and the
// next login asks the choice again; once it does, the next login finds no conflict and keeps this savegame, so that a
// move of the server's state begun for the choice, or one not begun yet, follows it whatever came between. The move is
// noted before the first upload.
void CloudSaveSynchronizer::KeepLocal(const std::shared_ptr<Savegame>& local) {
  TakeAuthority(IdOf(*local), [this, local](bool taken) {
    const OptionalId account = login_.CurrentBackendId().Value();
    if (account && savegames_.Savegame().Value() == local) bus_.Publish(SavegameKeptForAccountEvent{*account, taken});
  });
}

bool CloudSaveSynchronizer::KeptBefore() const {
  const OptionalId account = login_.CurrentBackendId().Value();
  const std::shared_ptr<Savegame> local = savegames_.Savegame().Value();
  return account && local && StateMoveWaitsFor(*local, *account);
}

void CloudSaveSynchronizer::ReleaseHoldOnceStored() {
  if (!hold_.Held()) return;
  if (saving_.SaveNow()) return hold_.Release();
  bus_.OnEvent<SavegameSavedAgainEvent>().First().Subscribe(synchronization_, [this] { hold_.Release(); });
}

void CloudSaveSynchronizer::TakeAuthority(const std::string& savegameId, Callback<void(bool)> settled) {
  cloud_.TakeCloudSaveAuthority(savegameId)
      .Then(
          synchronization_,
          [this, savegameId, settled] {
            authority_ = savegameId;
            if (settled) settled(true);
            UploadOnceBuilt();
          },
          [this, settled](const Failure& failure) {
            Warn("Taking the cloud save authority", failure);
            if (settled) settled(false);
          });
}

Promise<> CloudSaveSynchronizer::Upload() {
  const std::shared_ptr<Savegame> local = savegames_.Savegame().Value();
  if (!local || authority_ != IdOf(*local))
    return Promise<>::Rejected(InvalidOperationError("No cloud save authority"));
  // Moved on into the call, not copied: it is a whole savegame.
  std::optional<std::string> json = serializer_.Serialize(*local);
  if (!json) return Promise<>::Rejected(InvalidOperationError("The savegame could not be written"));
  // What the cloud could not give back is not sent: its copy stays the last one that a device can fetch.
  if (!CloudCanGiveBack(*json)) {
    if (!std::exchange(toldTooLong_, true)) {
      logger_.Warning("The savegame of {0} bytes is longer than the cloud can give back; the cloud keeps its copy",
                      json->size());
    }
    return Promise<>::Rejected(InvalidOperationError("The savegame is too long for the cloud"));
  }
  return cloud_.UploadSavegame(IdOf(*local), std::move(*json));
}

void CloudSaveSynchronizer::UploadInBackground() {
  const std::shared_ptr<Savegame> local = savegames_.Savegame().Value();
  if (!local || authority_ != IdOf(*local) || !login_.IsConnectedAndLoggedIn().Value()) return;
  Upload().Handle(synchronization_, [this](const Failure& failure) { Warn("The upload of the savegame", failure); });
}

void CloudSaveSynchronizer::UploadOnceBuilt() {
  if (gameState_.Initialized().Value()) return UploadInBackground();
  gameState_.OnInitialize().First().Subscribe(
      synchronization_, [this] { NextFrame().Subscribe(synchronization_, [this] { UploadInBackground(); }); });
}

// The connection has written the warning of a bad answer already.
void CloudSaveSynchronizer::Warn(const char* step, const Failure& failure) {
  logger_.Debug("{0} failed: {1}", step, failure.Message());
}

SyncWithCloudService::SyncWithCloudService(ISocialAuthenticationService& authentication,
                                           ISocialPlatformService& platform, ILoginService& login,
                                           IConflictSafeCloudSaver& saver, IEventBus& bus, IDisposer& disposer)
    : authentication_(authentication), platform_(platform), saver_(saver), bus_(bus), disposer_(disposer) {
  CombineLatest(Observable<bool>(login.IsConnectedAndLoggedIn()), Observable<bool>(syncing_),
                [](bool online, bool syncing) { return online && !syncing; })
      .Subscribe(disposer, [this](bool interactable) { interactable_.Set(interactable); });
}

void SyncWithCloudService::SyncWithCloud() {
  if (syncing_.Value()) return;
  syncing_.Set(true);
  authentication_.IsAuthenticated().Then(
      disposer_,
      [this](bool signedIn) {
        if (!signedIn) {
          syncing_.Set(false);
          return bus_.Publish<OpenConnectToPlatformPanelCommand>();
        }
        saver_.SaveLocalSavegame().Then(
            disposer_,
            [this](bool saved) {
              syncing_.Set(false);
              if (saved) bus_.Publish<CloudSaveSynchronizedEvent>();
            },
            [this] { syncing_.Set(false); });
      },
      [this] { syncing_.Set(false); });
}

}  // namespace lw
