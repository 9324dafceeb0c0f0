#pragma once

#include <optional>
#include <string>

#include "backend/connections/login.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "savegame/model/player_data_savegame_manager.h"
#include "utility/promises/promise.h"

namespace lw {

using OptionalId = std::optional<std::string>;

// Gives the savegame the id of the login. Made with the project, so that it hears the run's first login.
class BackendIdOfLogin final : public Implements<IBackendIdProvider> {
 public:
  LW_INJECT(BackendIdOfLogin(ILoginProvider& login, IDisposer& disposer)) : login_(login) {
    login.CurrentBackendId().Subscribe(disposer, [this](const OptionalId& id) {
      if (!first_ && id && !id->empty()) first_ = id;
    });
  }
  ReadOnlyProperty<OptionalId> CurrentBackendId() const override { return login_.CurrentBackendId(); }
  // The device's own account: the first that this run logged in with, whatever the run moves to later.
  OptionalId FirstBackendIdOfRun() const { return first_; }
  // The account that this run made for the device, which had none on the server.
  const OptionalId& MadeForTheDevice() const { return made_; }
  void NoteMadeForTheDevice(const std::string& id) { made_ = id; }

 private:
  ILoginProvider& login_;
  OptionalId first_;
  OptionalId made_;
};

// The account operations of the backend, by this device and by the platform's game services' account.
class IAuthenticationBackend {
 public:
  virtual ~IAuthenticationBackend() = default;

  // Creates an account for the device when none has it.
  virtual Promise<std::string> ForceLoginWithDevice() = 0;
  // Only when an account has the device.
  virtual Promise<OptionalId> TryToLoginWithDevice() = 0;
  virtual Promise<std::string> ForceLoginWithPlatform() = 0;
  virtual Promise<OptionalId> TryToLoginWithPlatform() = 0;
  // Takes the device from any other account.
  virtual Promise<> ForceLinkWithDevice() = 0;
  // Whether the device was free, and so is linked now.
  virtual Promise<bool> TryToLinkWithDevice() = 0;
  // Links the platform's account to the logged-in one.
  virtual Promise<> LinkWithPlatform() = 0;
  virtual Promise<> UnlinkDevice() = 0;
  virtual Promise<> UnlinkPlatform() = 0;
};

// Makes a fresh account for this device; with a previous one, the device leaves that first, and the move is reported.
class IBackendAccountFactory {
 public:
  virtual ~IBackendAccountFactory() = default;
  virtual Promise<std::string> Create(const OptionalId& previousAccount = std::nullopt) = 0;
};

// Tells the backend that the device went from one account to another.
class ILinkTransferTracker {
 public:
  virtual ~ILinkTransferTracker() = default;
  virtual Promise<> TrackAccountTransfer(const std::string& oldPlayFabId, const std::string& newPlayFabId) = 0;
};

}  // namespace lw
