#pragma once

#include <optional>
#include <string>

#include "backend/connections/backend_connection.h"
#include "backend/features/server_state_interfaces.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"
#include "engine/ui/controls.h"
#include "framework/panels/panel_controller.h"

// Client versions that the backend declares outdated. When the running build's version is among them, the player is
// asked once per run to update, and may close the question and go on playing.

namespace lw {

class IBuildInfoProvider;
class IInitialServerState;
class ILogger;
class IPanelQueueService;
class IPlayerPrefs;
class IVersionComparer;
struct CurrentVersion;

// Puts right what a feature receives from the backend before the feature reads it.
template <class T>
class ISanitizer {
 public:
  virtual ~ISanitizer() = default;
  virtual T Sanitize(T value) const = 0;
};

// A pattern of blocked versions that is no pattern counts as none, with a log line.
class ClientVersionBlockingSanitizer final : public Implements<ISanitizer<ClientVersionBlockingDto>> {
 public:
  LW_INJECT(ClientVersionBlockingSanitizer(const IVersionComparer& versions, ILogger& logger))
      : versions_(versions), logger_(logger) {}

  ClientVersionBlockingDto Sanitize(ClientVersionBlockingDto record) const override;

 private:
  const IVersionComparer& versions_;
  ILogger& logger_;
};

class IPlayerBlockingServerState {
 public:
  virtual ~IPlayerBlockingServerState() = default;
  // The pattern of the latest answer, from the first answer of the run on; empty while there is none.
  virtual ReadOnlyProperty<std::optional<std::string>> BlockedVersions() const = 0;
};

class PlayerBlockingServerState final : public Implements<IPlayerBlockingServerState, IInitializable> {
 public:
  LW_INJECT(PlayerBlockingServerState(IInitialServerState& server,
                                      const ISanitizer<ClientVersionBlockingDto>& sanitizer, IDisposer& disposer))
      : server_(server), sanitizer_(sanitizer), disposer_(disposer) {}

  void Initialize() override;
  ReadOnlyProperty<std::optional<std::string>> BlockedVersions() const override { return blockedVersions_; }

 private:
  IInitialServerState& server_;
  const ISanitizer<ClientVersionBlockingDto>& sanitizer_;
  IDisposer& disposer_;
  ReactiveProperty<std::optional<std::string>> blockedVersions_;
};

class IPlayerBlockingService {
 public:
  virtual ~IPlayerBlockingService() = default;
  // One unit when the update panel is to open: at most once a run.
  virtual Observable<Unit> OnShowPanel() const = 0;
};

// For the developer tools.
class IPlayerBlockingCheats {
 public:
  virtual ~IPlayerBlockingCheats() = default;
  // Whether the received pattern blocks the version; nothing before a pattern has come.
  virtual std::optional<bool> WillBlockVersion(const std::string& version) const = 0;
};

// Keeps each received pattern in the device preference "cvb", and asks for the update panel's turn, in the queue of
// popups, the first time that a pattern blocks the build's version.
class PlayerBlockingService final : public Implements<IPlayerBlockingService, IPlayerBlockingCheats, IInitializable> {
 public:
  LW_INJECT(PlayerBlockingService(IPlayerBlockingServerState& state, IPanelQueueService& panels,
                                  const IVersionComparer& versions, IPlayerPrefs& prefs,
                                  const IBuildInfoProvider& build, IDisposer& disposer))
      : state_(state), panels_(panels), versions_(versions), prefs_(prefs), build_(build), disposer_(disposer) {}

  void Initialize() override;
  Observable<Unit> OnShowPanel() const override { return showPanel_; }
  std::optional<bool> WillBlockVersion(const std::string& version) const override;

  // False for no pattern and for one that is no pattern.
  bool AffectsVersion(const std::string& version, const std::optional<std::string>& pattern) const;

 private:
  void ShowPanel();

  IPlayerBlockingServerState& state_;
  IPanelQueueService& panels_;
  const IVersionComparer& versions_;
  IPlayerPrefs& prefs_;
  const IBuildInfoProvider& build_;
  IDisposer& disposer_;
  Subject<Unit> showPanel_;
  bool blocked_ = false;
};

struct VersionMatchesPatternRequest {
  std::string Version;
  std::string Pattern;
  LW_FIELDS(Version, Pattern)
};

struct VersionMatchesPatternDto {
  bool IsMatch = false;
  LW_FIELDS(IsMatch)
};

// Asks the backend whether a version fits a pattern, for the developer tools to compare with the game's own verdict.
// A failed call rejects the promise.
class IVersionMatchingBackend {
 public:
  virtual ~IVersionMatchingBackend() = default;
  virtual Promise<bool> CheckIfVersionMatchesPattern(const std::string& version, const std::string& pattern) = 0;
};

class VersionMatchingBackend final : public Implements<AbstractBackendConnection, IVersionMatchingBackend> {
 public:
  LW_INJECT(VersionMatchingBackend(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger,
                                   IDisposer& disposer))
      : Implements(client, analytics, logger), disposer_(disposer) {}

  // "checkVersionMatchesPattern".
  Promise<bool> CheckIfVersionMatchesPattern(const std::string& version, const std::string& pattern) override;

 private:
  IDisposer& disposer_;
};

// Where the update button leads on each kind of device; on Android the store page of the app's package.
struct AppStoreConfig {
  std::string IosStoreUrl;
  std::string DesktopDownloadUrl;
  LW_FIELDS(IosStoreUrl, DesktopDownloadUrl)
};

// The address of the store page on this device, or the empty text where there is none.
std::string PlatformStoreAddress(const AppStoreConfig& store, const std::string& bundleIdentifier);

// Asks the player to update. The update button is there where the device has a store page.
class VersionOutdatedView final : public PanelView {
 public:
  Node& UpdateRow = Child("UpdateRow");
  Button& UpdateButton = Child<Button>("UpdateButton");
};

class VersionOutdatedController final : public LegacyLazyPanelController<VersionOutdatedView> {
 public:
  LW_INJECT(VersionOutdatedController(ViewMaker<VersionOutdatedView> createView, IPlayerBlockingService& blocking,
                                      const AppStoreConfig& store, const CurrentVersion& version));

 private:
  void InitializeView() override;

  std::string storeAddress_;
};

}  // namespace lw
