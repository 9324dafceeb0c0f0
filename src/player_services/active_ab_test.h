#pragma once

#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "player_services/ab_tests.h"

// The feature test that counts as the player's test now, and the three places that report it: the custom attribute
// "AbTest", the test metadata of the data platform's events and the test info of the settings.

namespace lw {

class ICipherService;
class IAbTestMetadataServiceUpdater;
class IInitialServerState;
class ILogger;
class IRemoteCustomAttributeModel;
struct FeatureTestDto;

// Stores the feature tests that the backend hands out with its server state, each arriving now. A test that is stored
// with the same update number already is left as it is, so that each answer does not make it new; one whose times
// are out of range is left out with a log line.
class FeatureTestDelivery final : public Implements<IInitializable> {
 public:
  LW_INJECT(FeatureTestDelivery(IInitialServerState& server, AbTestPushNotificationPersistence& persistence,
                                IDisposer& disposer, ILogger& logger))
      : server_(server), persistence_(persistence), disposer_(disposer), logger_(logger) {}

  void Initialize() override;

 private:
  void Receive(const FeatureTestDto& test);

  IInitialServerState& server_;
  AbTestPushNotificationPersistence& persistence_;
  IDisposer& disposer_;
  ILogger& logger_;
};

class IActiveAbTestModel {
 public:
  virtual ~IActiveAbTestModel() = default;
  // The newest test whose sampling has begun and which has not ended, both moments included; none when there is
  // none. It changes only when the result does.
  virtual ReadOnlyProperty<std::optional<AbTestPushNotificationData>> ActiveAbTest() const = 0;
};

class ActiveAbTestModel final : public Implements<IActiveAbTestModel, IInitializable> {
 public:
  LW_INJECT(ActiveAbTestModel(AbTestPushNotificationPersistence& persistence, IDispatcher& dispatcher,
                              ICustomLifecycle& timers, IDisposer& disposer));

  void Initialize() override;
  ReadOnlyProperty<std::optional<AbTestPushNotificationData>> ActiveAbTest() const override { return active_; }

 private:
  void Update();
  void UpdateAt(DateTime moment);

  ReadOnlyDictionary<std::string, AbTestPushNotificationData> tests_;
  IDispatcher& dispatcher_;
  ICustomLifecycle& timers_;
  IDisposer& disposer_;
  ReactiveProperty<std::optional<AbTestPushNotificationData>> active_;
  std::string activeText_;
};

// Hands the active test, while the savegame lasts, to the custom attribute AbTest (its name, or "NotInAbTest") and to
// the data platform, for the metadata of each event.
class ActiveAbTestReporter final : public Implements<IInitializable> {
 public:
  LW_INJECT(ActiveAbTestReporter(IActiveAbTestModel& tests, IRemoteCustomAttributeModel& attributes,
                                 IAbTestMetadataServiceUpdater& metadata, IDisposer& disposer))
      : tests_(tests), attributes_(attributes), metadata_(metadata), disposer_(disposer) {}

  void Initialize() override;

 private:
  IActiveAbTestModel& tests_;
  IRemoteCustomAttributeModel& attributes_;
  IAbTestMetadataServiceUpdater& metadata_;
  IDisposer& disposer_;
};

// The key of the test info. Whoever reads copied test infos needs the same.
struct AbTestInfoConfig {
  std::string PassPhrase;  // 16 characters
  LW_FIELDS(PassPhrase)
};

// The test info: the test's name and group, "\"Spring\" \"B\"", encrypted with AES-128 in ECB mode and zero padding,
// as Base64. The empty text for no test.
class IActiveAbTestInfoStringService {
 public:
  virtual ~IActiveAbTestInfoStringService() = default;

  virtual std::string MapToInfo(const std::optional<AbTestPushNotificationData>& test) const = 0;
  // The text before it is encrypted.
  virtual std::string GetInfoString(const AbTestPushNotificationData& test) const = 0;
};

class ActiveAbTestInfoStringService final : public Implements<IActiveAbTestInfoStringService> {
 public:
  LW_INJECT(ActiveAbTestInfoStringService(ICipherService& cipher, const AbTestInfoConfig& config))
      : cipher_(cipher), config_(config) {}

  std::string MapToInfo(const std::optional<AbTestPushNotificationData>& test) const override;
  std::string GetInfoString(const AbTestPushNotificationData& test) const override;

 private:
  ICipherService& cipher_;
  const AbTestInfoConfig& config_;
};

class IActiveAbTestInfoModel {
 public:
  virtual ~IActiveAbTestInfoModel() = default;
  // Worked out again only when the active test changes.
  virtual ReadOnlyProperty<std::string> ActiveTestInfo() const = 0;
};

class ActiveAbTestInfoModel final : public Implements<IActiveAbTestInfoModel, IInitializable> {
 public:
  LW_INJECT(ActiveAbTestInfoModel(const IActiveAbTestInfoStringService& strings, IActiveAbTestModel& tests,
                                  IDisposer& disposer))
      : strings_(strings), tests_(tests), disposer_(disposer) {}

  void Initialize() override;
  ReadOnlyProperty<std::string> ActiveTestInfo() const override { return info_; }

 private:
  const IActiveAbTestInfoStringService& strings_;
  IActiveAbTestModel& tests_;
  IDisposer& disposer_;
  ReactiveProperty<std::string> info_;
};

// The connection line of the settings: the connection text, and the test info after a bar when there is one.
std::string ConnectedText(const std::string& connected, const std::string& testInfo);

// Binds all of this at the savegame level, in the order in which it is initialized.
class AbTestInstaller final {
 public:
  void InstallBindings(Container& savegame);
};

}  // namespace lw
