#pragma once

#include <optional>
#include <string>

#include "backend/connections/backend_connection.h"
#include "backend/features/account/accounts.h"
#include "backend/features/account/cloud_save.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"

namespace lw {

class IDeviceIdProvider;
class IEventBus;
class IRuntimePlatformService;
class ISocialAuthenticationService;

// The records of the account calls, as the server reads and writes them.
struct DeviceLoginRequest {
  std::string DeviceId;
  // Makes an account for the device when none has it.
  bool Create = false;
  LW_FIELDS(DeviceId, Create)
};
struct PlatformLoginRequest {
  std::string PlatformToken;
  bool Create = false;
  LW_FIELDS(PlatformToken, Create)
};
// The ticket of the session that the login opened goes to the HTTP client alone (BackendSession), which sends it with
// every later call; nothing else keeps it.
struct LoginResult {
  std::optional<std::string> PlayerId;
  std::optional<std::string> SessionTicket;
  LW_FIELDS(PlayerId, SessionTicket)
};
struct LinkDeviceRequest {
  std::string DeviceId;
  // Takes the device from another account that has it.
  bool Force = false;
  LW_FIELDS(DeviceId, Force)
};
struct LinkPlatformRequest {
  std::string PlatformToken;
  LW_FIELDS(PlatformToken)
};
struct LinkResult {
  bool Linked = false;
  LW_FIELDS(Linked)
};
struct TrackLinkTransferRequest {
  std::string PreviousAccount;
  std::string NewAccount;
  std::string AccountType;
  LW_FIELDS(PreviousAccount, NewAccount, AccountType)
};
struct TrackLinkTransferResult {
  bool CreatedZombieAccount = false;
  LW_FIELDS(CreatedZombieAccount)
};

struct ConflictingSavegameExistsRequest {
  std::string SavegameId;
  std::string DeviceId;
  std::string LegacyCloudSaveId;
  LW_FIELDS(SavegameId, DeviceId, LegacyCloudSaveId)
};
struct ConflictingSavegameExistsResult {
  bool ConflictExists = false;
  bool ConflictingSavegame = false;
  bool ConflictingDevice = false;
  LW_FIELDS(ConflictExists, ConflictingSavegame, ConflictingDevice)
};
struct TakeCloudSaveAuthorityDto {
  std::string DeviceId;
  std::string SavegameId;
  LW_FIELDS(DeviceId, SavegameId)
};
struct MigrateServerStateRequest {
  std::string OldPlayFabId;
  std::string NewPlayFabId;
  LW_FIELDS(OldPlayFabId, NewPlayFabId)
};
struct MigrateServerStateResult {
  // None in an answer that does not say how the move went: that one leaves the move in doubt, as a lost answer does.
  std::optional<bool> Success;
  LW_FIELDS(Success)
};
struct CloudSavegameResult {
  // The savegame's text; none while the account has no cloud savegame.
  std::optional<std::string> Savegame;
  LW_FIELDS(Savegame)
};
struct UploadSavegameRequest {
  std::string DeviceId;
  std::string SavegameId;
  std::string Savegame;
  LW_FIELDS(DeviceId, SavegameId, Savegame)
};

// Login, linking and unlinking, by the device's id and by the platform account's token. A link or unlink that the
// server confirms is announced on the bus (DeviceLinkedEvent, UnlinkedDeviceIdEvent, UnlinkedPlatformEvent).
class AuthenticationBackend final : public AbstractBackendConnection, public Implements<IAuthenticationBackend> {
 public:
  LW_INJECT(AuthenticationBackend(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger,
                                  IDeviceIdProvider& devices, ISocialAuthenticationService& platform, IEventBus& bus,
                                  IDisposer& disposer))
      : AbstractBackendConnection(client, analytics, logger),
        devices_(devices),
        platform_(platform),
        bus_(bus),
        disposer_(disposer) {}

  Promise<std::string> ForceLoginWithDevice() override;
  Promise<OptionalId> TryToLoginWithDevice() override;
  Promise<std::string> ForceLoginWithPlatform() override;
  Promise<OptionalId> TryToLoginWithPlatform() override;
  Promise<> ForceLinkWithDevice() override;
  Promise<bool> TryToLinkWithDevice() override;
  Promise<> LinkWithPlatform() override;
  Promise<> UnlinkDevice() override;
  Promise<> UnlinkPlatform() override;

 private:
  Promise<OptionalId> LoginWithDevice(bool create);
  Promise<OptionalId> LoginWithPlatform(bool create);
  // The answer's id, when it has the form of the server's ids; any other is refused with a line, since it would be
  // shown, stored and sent as the player's.
  Promise<OptionalId> CheckedId(const char* function, const OptionalId& id);
  // An account that the server should have made, and did not name.
  Promise<std::string> Created(const Promise<OptionalId>& login);
  // Publishes the event once the call has succeeded.
  template <class Event>
  Promise<> Announcing(const Promise<>& call);

  IDeviceIdProvider& devices_;
  ISocialAuthenticationService& platform_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

// The name of the device kind that the backend's transfer report expects: a phone's, else a custom device's.
std::string TransferAccountType(const IRuntimePlatformService& platform);

class LinkTransferTracker final : public AbstractBackendConnection, public Implements<ILinkTransferTracker> {
 public:
  LW_INJECT(LinkTransferTracker(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger,
                                const IRuntimePlatformService& platform, IDisposer& disposer))
      : AbstractBackendConnection(client, analytics, logger), platform_(platform), disposer_(disposer) {}

  Promise<> TrackAccountTransfer(const std::string& oldPlayFabId, const std::string& newPlayFabId) override;

 private:
  const IRuntimePlatformService& platform_;
  IDisposer& disposer_;
};

class CloudSaveBackend final : public AbstractBackendConnection, public Implements<ICloudSaveBackend> {
 public:
  LW_INJECT(CloudSaveBackend(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger,
                             IDeviceIdProvider& devices, IDisposer& disposer))
      : AbstractBackendConnection(client, analytics, logger), devices_(devices), disposer_(disposer) {}

  Promise<bool> ConflictingSavegameExists(const std::string& savegameId) override;
  Promise<> TakeCloudSaveAuthority(const std::string& savegameId) override;
  Promise<bool> DoServerMigration(const std::string& oldPlayFabId, const std::string& newPlayFabId) override;
  Promise<std::optional<std::string>> DownloadSavegame() override;
  Promise<> UploadSavegame(const std::string& savegameId, std::string savegameJson) override;

 private:
  // The savegame's log counts what the server failed at ("Server Error: ...") or spoilt, but not a refusal of the
  // request nor a lost connection.
  void HandlePlayFabError(const BackendError& error) const override;

  IDeviceIdProvider& devices_;
  IDisposer& disposer_;
};

}  // namespace lw
