#pragma once

#include <exception>
#include <string>

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/platform/platform.h"

namespace lw {

class IPlayerPrefs;

// While it lives, the engine's messages go to the game's logger, and so does an exception that ends the process.
class ApplicationService {
 public:
  ApplicationService();
  ~ApplicationService();

 private:
  CompositeDisposable subscription_;
  std::terminate_handler previousHandler_;
};

class IApplicationWrapper {
 public:
  virtual ~IApplicationWrapper() = default;
  virtual void AddLowMemoryHandler(IDisposer& owner, Action handler) = 0;
};

class ICheatApplicationWrapper {
 public:
  virtual ~ICheatApplicationWrapper() = default;
  // Runs the handlers, in the order added, as a real warning does.
  virtual void TriggerLowMemory() = 0;
};

class ApplicationWrapper final : public Implements<IApplicationWrapper, ICheatApplicationWrapper> {
 public:
  void AddLowMemoryHandler(IDisposer& owner, Action handler) override;
  void TriggerLowMemory() override;
};

class IRuntimePlatformService {
 public:
  virtual ~IRuntimePlatformService() = default;

  virtual PlatformKind RuntimePlatform() const = 0;
  bool IsAndroid() const { return RuntimePlatform() == PlatformKind::Android; }
  bool IsIphone() const { return RuntimePlatform() == PlatformKind::Ios; }
  bool IsMobilePlatform() const { return IsAndroid() || IsIphone(); }
};

class RuntimePlatformService final : public Implements<IRuntimePlatformService> {
 public:
  PlatformKind RuntimePlatform() const override { return Platform::Get().Kind; }
};

class IDeviceIdProvider {
 public:
  virtual ~IDeviceIdProvider() = default;

  // A GUID that is made at first use and kept in the preferences.
  virtual std::string DeviceId() = 0;
  // The id under which analytics know this device, and the one of old cloud savegames.
  virtual std::string AnalyticsDeviceId() = 0;
  virtual std::string LegacyCloudSaveId() = 0;
};

// No id of the machine itself is read: the device's unique identifier is a second stored GUID.
class DeviceIdProvider final : public Implements<IDeviceIdProvider> {
 public:
  LW_INJECT(DeviceIdProvider(IPlayerPrefs& preferences, IRuntimePlatformService& platform))
      : preferences_(preferences), platform_(platform) {}

  std::string DeviceId() override;
  std::string AnalyticsDeviceId() override;
  std::string LegacyCloudSaveId() override { return platform_.IsIphone() ? DeviceId() : AnalyticsDeviceId(); }

 private:
  IPlayerPrefs& preferences_;
  IRuntimePlatformService& platform_;
};

}  // namespace lw
