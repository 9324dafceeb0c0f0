#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backend/features/server_state_interfaces.h"
#include "domain/service_types.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/collection.h"
#include "engine/reactive/property.h"
#include "player_services/player_test_interfaces.h"

// The player test that the backend assigns after login: one at a time, with a type, a name, a group, test data and an
// end. It is kept in the savegame's player record, restored at start while it runs, and switches one of the behaviours
// below. All of it lives for the whole run.

namespace lw {

class Container;
class ICustomLifecycle;
class IDispatcher;
class IInitialServerState;
class ILogger;
struct PlayerDataSavegame;

// The type that the backend names: "ShopReduction", "ExpeditionRemoval" or "StarterPackageInterstitial", exactly. Any
// other text throws ArgumentError.
AbTestingTypes ToAbTestingTypes(std::string_view name);

class IAbTestingService {
 public:
  virtual ~IAbTestingService() = default;

  // "name_group" of the test set up last; empty before the first. It stays when the test ends.
  virtual ReadOnlyProperty<std::string> AssignedTestingGroup() const = 0;
  // None while no test runs.
  virtual ReadOnlyProperty<AbTestingTypes> CurrentTest() const = 0;
  // The data of the test set up last, a JSON object as the backend sent it.
  virtual const std::string& CurrentTestData() const = 0;
};

// Takes the backend's assignment with its first answer of the run, and a stored one at start while the backend has not
// answered yet. An assignment of an unknown type, or with an end that is no time, is logged and changes nothing.
// The end is stored as the device's local wall-clock time. An answer that comes before the savegame is kept for it.
class AbTestingService final : public Implements<IAbTestingService> {
 public:
  LW_INJECT(AbTestingService(IInitialServerState& server, IDispatcher& dispatcher, ICustomLifecycle& endTimer,
                             IDisposer& disposer, ILogger& logger));

  ReadOnlyProperty<std::string> AssignedTestingGroup() const override { return group_; }
  ReadOnlyProperty<AbTestingTypes> CurrentTest() const override { return current_; }
  const std::string& CurrentTestData() const override { return data_; }

  // The player record of the loaded savegame, where the test is kept; null while no savegame level stands.
  void UseSavegame(PlayerDataSavegame* player);

 private:
  void Receive(const AbTestDto& assignment);
  void SetUp(const PlayerDataSavegame& player);
  void ArmEndTimer();

  IInitialServerState& server_;
  ICustomLifecycle& endTimer_;
  ILogger& logger_;
  PlayerDataSavegame* player_ = nullptr;
  std::optional<AbTestDto> waiting_;
  DateTime end_;
  std::string data_;
  ReactiveProperty<std::string> group_;
  ReactiveProperty<AbTestingTypes> current_{AbTestingTypes::None};
};

// The shapes of the tests' data. Other keys are ignored, and a key that is missing keeps its default.
struct ShopReductionDataDeserializer {
  std::vector<std::string> OffersToHide;  // store ids
  LW_FIELDS(OffersToHide)
};

struct ExpeditionRemovalDataDeserializer {
  bool ExpeditionsDisabled = false;
  LW_FIELDS(ExpeditionsDisabled)
};

struct StarterPackageInterstitialDataDeserializer {
  bool StarterPackageInterstitial = false;
  LW_FIELDS(StarterPackageInterstitial)
};

// One behaviour that a player test switches: applied while the current test is of its type, withdrawn otherwise.
class IAbTest {
 public:
  virtual ~IAbTest() = default;

  // The data is the assignment's JSON object. Keys it lacks keep their defaults, and so does all of it when it cannot
  // be read.
  virtual void InitializeTest(const std::string& data) = 0;
  virtual void FinalizeTest() = 0;
};

// Watches the current test for one of the behaviours below.
class AbTestBase : public Implements<IAbTest> {
 protected:
  explicit AbTestBase(ILogger& logger) : logger_(logger) {}

  // Applies this behaviour while the current test is `type`, with its data, and withdraws it at every other value,
  // also at the first. Called last by each constructor.
  void Follow(AbTestingTypes type, IAbTestingService& tests, IDisposer& disposer);

  // Reads the assignment's data as `Record`, or as an object without keys.
  template <class Record>
  Record ReadData(const std::string& data) const;

 private:
  ILogger& logger_;
};

class ShopReductionAbTest final : public Implements<AbTestBase, IShopReductionAbTest> {
 public:
  LW_INJECT(ShopReductionAbTest(IAbTestingService& tests, IDisposer& disposer, ILogger& logger));

  void InitializeTest(const std::string& data) override;
  void FinalizeTest() override { disabled_.Clear(); }
  ReadOnlyCollection<std::string> DisabledOffers() const override { return disabled_; }

 private:
  ReactiveCollection<std::string> disabled_;
};

class ExpeditionRemovalAbTest final
    : public Implements<AbTestBase, IExpeditionRemovalAbTest, ICheatExpeditionRemovalAbTest> {
 public:
  LW_INJECT(ExpeditionRemovalAbTest(IAbTestingService& tests, IDisposer& disposer, ILogger& logger));

  void InitializeTest(const std::string& data) override;
  void FinalizeTest() override { disabled_.Set(false); }
  ReadOnlyProperty<bool> ExpeditionsDisabled() const override { return disabled_; }
  void SetExpeditionsDisabled(bool disabled) override { disabled_.Set(disabled); }

 private:
  ReactiveProperty<bool> disabled_{false};
};

class StarterPackageInterstitialAbTest final
    : public Implements<AbTestBase, IStarterPackageInterstitialAbTest, ICheatStarterPackageInterstitialAbTest> {
 public:
  LW_INJECT(StarterPackageInterstitialAbTest(IAbTestingService& tests, IDisposer& disposer, ILogger& logger));

  void InitializeTest(const std::string& data) override;
  void FinalizeTest() override { repeating_.Set(false); }
  ReadOnlyProperty<bool> UsesRepeatingInterstitial() const override { return repeating_; }
  int SecondsToShowInterstitial() const override { return panelDelaySeconds_; }
  int MinutesToDelayInterstitialRepeat() const override { return repeatDelayMinutes_; }

  void IsGroupB(bool repeating) override { repeating_.Set(repeating); }
  void PanelDelaySeconds(int seconds) override { panelDelaySeconds_ = seconds; }
  void RepeatDelayMinutes(int minutes) override { repeatDelayMinutes_ = minutes; }

 private:
  ReactiveProperty<bool> repeating_{false};
  int panelDelaySeconds_ = 3;
  int repeatDelayMinutes_ = 60;
};

// Lends the service the savegame's player record while the savegame level lasts. Bound at that level.
class PlayerTestSavegame final {
 public:
  LW_INJECT(PlayerTestSavegame(AbTestingService& tests, PlayerDataSavegame& player, IDisposer& disposer));
};

// Binds the service and the three behaviours at the project level, and makes them at once.
class AbTestingInstaller final {
 public:
  void InstallBindings(Container& project);
};

}  // namespace lw
