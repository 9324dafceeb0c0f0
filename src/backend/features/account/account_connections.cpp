/*
 * Turns logins, links, the transfer report and the cloud save into named server calls, and narrows
 * each answer to the promise that the caller needs. Both login paths meet in CheckedId, so an id
 * of the wrong form is stopped before a caller sees it, and the forced ones then pass through
 * Created. Platform calls first ask for a token and send their request from its continuation.
 * Callbacks hold a bare this and are registered with disposer_, so they rely on it to cut them off
 * before the object goes. The server migration also corrects the outcome of the identified request
 * that was current when it started.
 */
#include "backend/features/account/account_connections.h"

#include "backend/backend_events.h"
#include "backend/connections/backend_exceptions.h"
#include "backend/connections/login.h"
#include "backend/connections/request_ids.h"
#include "backend/features/account/platform_games.h"
#include "framework/events/event_bus.h"
#include "framework/platform/application_services.h"
#include "savegame/storage/savegame_logger.h"

namespace lw {

// No id, or an empty one, passes unchanged, because it means that no account was found: the TryTo
// logins hand it on as it is, and Created turns it into a failure.
Promise<OptionalId> AuthenticationBackend::CheckedId(const char* function, const OptionalId& id) {
  if (!id || id->empty() || IsBackendPlayerId(*id)) return Promise<OptionalId>::Resolved(id);
  // Only the length is logged, which keeps a text of unknown form out of the log.
  Logger().Warning("The login {0} answered a player id of {1} bytes that is no id of the server's form; it is refused",
                   function, id->size());
  return Promise<OptionalId>::Rejected(BackendException("The server answered a player id of no known form"));
}

Promise<OptionalId> AuthenticationBackend::LoginWithDevice(bool create) {
  return GetRequest<LoginResult>(disposer_, "loginWithDevice", DeviceLoginRequest{devices_.DeviceId(), create})
      .ThenContinueWith(disposer_,
                        [this](const LoginResult& result) { return CheckedId("loginWithDevice", result.PlayerId); });
}

// The token is asked for anew at each login and not kept here.
Promise<OptionalId> AuthenticationBackend::LoginWithPlatform(bool create) {
  return platform_.GetAuthenticationToken().ThenContinueWith(disposer_, [this, create](const std::string& token) {
    return GetRequest<LoginResult>(disposer_, "loginWithPlatform", PlatformLoginRequest{token, create})
        .ThenContinueWith(
            disposer_, [this](const LoginResult& result) { return CheckedId("loginWithPlatform", result.PlayerId); });
  });
}

// Narrows the optional id to a plain one: none and "" both reject, any other id resolves as it
// stands. Its form needs no second look, since CheckedId has already rejected a malformed one.
Promise<std::string> AuthenticationBackend::Created(const Promise<OptionalId>& login) {
  return login.ThenContinueWith(disposer_, [](const OptionalId& id) {
    if (!id || id->empty()) return Promise<std::string>::Rejected(BackendException("The server made no account"));
    return Promise<std::string>::Resolved(*id);
  });
}

Promise<std::string> AuthenticationBackend::ForceLoginWithDevice() {
  return Created(LoginWithDevice(true));
}

Promise<OptionalId> AuthenticationBackend::TryToLoginWithDevice() {
  return LoginWithDevice(false);
}

Promise<std::string> AuthenticationBackend::ForceLoginWithPlatform() {
  return Created(LoginWithPlatform(true));
}

Promise<OptionalId> AuthenticationBackend::TryToLoginWithPlatform() {
  return LoginWithPlatform(false);
}

// Defined in this source file, so its uses must stay here too. The event is built with no
// arguments, so it cannot carry anything from the answer.
template <class Event>
Promise<> AuthenticationBackend::Announcing(const Promise<>& call) {
  return call.Then(disposer_, [this] { bus_.Publish(Event{}); });
}

// The answer's Linked flag is not looked at: with Force set, a call that succeeds counts as linked
// and is announced.
Promise<> AuthenticationBackend::ForceLinkWithDevice() {
  return Announcing<DeviceLinkedEvent>(
      GetRequest<LinkResult>(disposer_, "linkDevice", LinkDeviceRequest{devices_.DeviceId(), true}).ToUnitPromise());
}

// A device that was not linked is a normal answer here, false and not a rejection. Announcing
// would publish on every successful call, so the event is published by hand, and only when Linked
// is true.
Promise<bool> AuthenticationBackend::TryToLinkWithDevice() {
  return GetRequest<LinkResult>(disposer_, "linkDevice", LinkDeviceRequest{devices_.DeviceId(), false})
      .ThenSelect(disposer_, [this](const LinkResult& result) {
        if (result.Linked) bus_.Publish(DeviceLinkedEvent{});
        return result.Linked;
      });
}

// Publishes nothing on the bus, unlike the device link, so a caller has to act on the promise
// itself.
Promise<> AuthenticationBackend::LinkWithPlatform() {
  return platform_.GetAuthenticationToken().ThenContinueWith(disposer_, [this](const std::string& token) {
    return GetRequest<LinkResult>(disposer_, "linkPlatform", LinkPlatformRequest{token}).ToUnitPromise();
  });
}

Promise<> AuthenticationBackend::UnlinkDevice() {
  // Shares the record of the link call, which is why a Force of false goes along.
  return Announcing<UnlinkedDeviceIdEvent>(
      GetRequest<Unit>(disposer_, "unlinkDevice", LinkDeviceRequest{devices_.DeviceId(), false}).ToUnitPromise());
}

Promise<> AuthenticationBackend::UnlinkPlatform() {
  return Announcing<UnlinkedPlatformEvent>(GetRequest<Unit>(disposer_, "unlinkPlatform").ToUnitPromise());
}

std::string TransferAccountType(const IRuntimePlatformService& platform) {
  if (platform.IsAndroid()) return "Android Device";
  if (platform.IsIphone()) return "iOS Device";
  // A computer, and whatever else is not a phone, is known to the backend by the device id that the game made.
  return "Custom Device";
}

// The caller learns only that the report was answered; CreatedZombieAccount is dropped.
Promise<> LinkTransferTracker::TrackAccountTransfer(const std::string& oldPlayFabId, const std::string& newPlayFabId) {
  const TrackLinkTransferRequest request{oldPlayFabId, newPlayFabId, TransferAccountType(platform_)};
  return GetRequest<TrackLinkTransferResult>(disposer_, "trackLinkTransfer", request).ToUnitPromise();
}

// Sends all three ids by which a savegame may be known, and passes on ConflictExists alone; the
// two flags that tell which id conflicted are not read.
Promise<bool> CloudSaveBackend::ConflictingSavegameExists(const std::string& savegameId) {
  const ConflictingSavegameExistsRequest request{savegameId, devices_.DeviceId(), devices_.LegacyCloudSaveId()};
  return GetRequest<ConflictingSavegameExistsResult>(disposer_, "conflictingSavegameExists", request)
      .ThenSelect(disposer_, [](const ConflictingSavegameExistsResult& result) { return result.ConflictExists; });
}

Promise<> CloudSaveBackend::TakeCloudSaveAuthority(const std::string& savegameId) {
  return GetRequest<Unit>(disposer_, "takeCloudSaveAuthority",
                          TakeCloudSaveAuthorityDto{devices_.DeviceId(), savegameId})
      .ToUnitPromise();
}

// An answer that does not read, or says nothing of the move, tells no more than a lost one: the server may have moved
// the state. The call stays in doubt, so that its note is kept and it is asked again with its id.
Promise<bool> CloudSaveBackend::DoServerMigration(const std::string& oldPlayFabId, const std::string& newPlayFabId) {
  // Read before the call is sent, since the scope may have ended when the answer comes; the shared
  // pointer keeps the record alive until then. Outside a scope it is null, and inDoubt does
  // nothing.
  const std::shared_ptr<IdentifiedRequest> request = RequestIdScope::Current();
  const auto inDoubt = [request] {
    // Only Ran is taken back. Refused and NotRun say for certain that nothing changed, so they
    // must stand, or a settled call would be asked again.
    if (request && request->Outcome == RequestOutcome::Ran) request->Outcome = RequestOutcome::Unknown;
  };
  const PromiseFacade<bool> moved;
  GetRequest<MigrateServerStateResult>(disposer_, "migrateServerState",
                                       MigrateServerStateRequest{oldPlayFabId, newPlayFabId})
      .Then(
          disposer_,
          [this, moved, inDoubt](const MigrateServerStateResult& result) {
            // False is a clear answer too: an answer of Success false resolves the promise with
            // false and leaves the outcome at Ran, while one without Success rejects and turns Ran
            // into Unknown.
            if (result.Success) return moved.Resolve(*result.Success);
            Logger().Warning("The answer to migrateServerState does not say whether the state moved");
            inDoubt();
            moved.Reject(BackendException("The server's answer does not say whether the state moved"));
          },
          [moved, inDoubt](const Failure& failure) {
            // The outcome is changed before the rejection, so whoever handles the failure already
            // finds the request in doubt.
            inDoubt();
            moved.Reject(failure);
          });
  return moved;
}

// An account without a cloud savegame resolves with none; it is not a failure.
Promise<std::optional<std::string>> CloudSaveBackend::DownloadSavegame() {
  return GetRequest<CloudSavegameResult>(disposer_, "getCloudSavegame")
      .ThenSelect(disposer_, [](const CloudSavegameResult& result) { return result.Savegame; });
}

// A refusal carries the server's own word. One of the request (no such account, nobody logged in) is a state that the
// cloud save meets and leaves for the next login; one of the server's own fault (500 and up) is an error. Anything
// else is a request that went wrong on its way.
void CloudSaveBackend::HandlePlayFabError(const BackendError& error) const {
  AbstractBackendConnection::HandlePlayFabError(error);
  if (error.Kind == BackendFailure::Refused) {
    // A refusal with 404 leaves no line in the savegame's log, one with 503 does; neither goes on
    // to the report below.
    if (error.Status >= 500) SavegameLogger::LogServerError(error.DebugString());
    return;
  }
  // Every other kind that gets this far is reported with ConnectionLost false.
  const bool connectionLost = error.Kind == BackendFailure::CannotConnect || error.Kind == BackendFailure::TimedOut;
  SavegameLogger::LogServerError({.Status = error.Status, .Message = error.Message, .ConnectionLost = connectionLost},
                                 BackendException(error));
}

Promise<> CloudSaveBackend::UploadSavegame(const std::string& savegameId, std::string savegameJson) {
  // The text is moved into the request to spare a copy of a whole savegame, so savegameJson must
  // not be read after this line.
  const UploadSavegameRequest request{devices_.DeviceId(), savegameId, std::move(savegameJson)};
  return GetRequest<Unit>(disposer_, "saveCloudSavegame", request, {.AmountOfPlayerUpdates = 1}).ToUnitPromise();
}

}  // namespace lw
