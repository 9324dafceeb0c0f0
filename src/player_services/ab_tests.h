#pragma once

#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "engine/reactive/dictionary.h"
#include "player_services/ab_test_features.h"
#include "savegame/model/service_records.h"

// Feature tests: records in the savegame that switch a feature on for a span of time.

namespace lw {

class Container;
class ICustomLifecycle;
class IDispatcher;
struct Savegame;

// A test arrives in the form in which it is stored. All its times are UTC.
using AbTestPushNotificationData = AbTestDataSavegame;

class AbTestPushNotificationPersistence final {
 public:
  LW_INJECT(AbTestPushNotificationPersistence(Savegame& savegame));

  // By name.
  ReadOnlyDictionary<std::string, AbTestPushNotificationData> AbTests() const { return tests_; }
  // Stores the test in place of any of the same name. Its feature has been switched when this returns.
  void UpdateWithNewData(const AbTestPushNotificationData& test);

 private:
  RecordList<AbTestDataSavegame>& stored_;
  ReactiveDictionary<std::string, AbTestPushNotificationData> tests_;
};

// The payload of a feature that is on; nothing for one that is off.
using AbTestFeatureState = std::optional<std::string>;

// Works out which features are on now. Of several tests of one feature, only the one that arrived last counts.
class AbTestFeatureModel final : public Implements<IInitializable> {
 public:
  LW_INJECT(AbTestFeatureModel(AbTestPushNotificationPersistence& persistence, IDispatcher& dispatcher,
                               ICustomLifecycle& timers, IDisposer& disposer));

  void Initialize() override;

  // A feature keeps its key once a test has named it.
  ReadOnlyDictionary<AbTestFeatureType, AbTestFeatureState> FeatureStates() const { return states_; }

 private:
  void UpdateStates();
  AbTestFeatureState StateOf(AbTestFeatureType type) const;
  void UpdateAt(DateTime moment);

  ReadOnlyDictionary<std::string, AbTestPushNotificationData> tests_;
  IDispatcher& dispatcher_;
  ICustomLifecycle& timers_;
  IDisposer& disposer_;
  ReactiveDictionary<AbTestFeatureType, AbTestFeatureState> states_;
};

// For the developer tools. Neither call changes what the model thinks.
class ICheatAbTestFeatureService {
 public:
  virtual ~ICheatAbTestFeatureService() = default;

  virtual void ActivateFeature(AbTestFeatureType type, const AbTestFeatureState& payload) = 0;
  virtual void DeactivateFeature(AbTestFeatureType type) = 0;
};

// Switches the features as the model says, and switches them off when the savegame is put away.
class AbTestFeatureService final : public Implements<ICheatAbTestFeatureService, IInitializable> {
 public:
  // Throws ArgumentError when two features are of one type.
  LW_INJECT(AbTestFeatureService(All<IAbTestFeature> features, AbTestFeatureModel& model, IDisposer& disposer));

  void Initialize() override;

  void ActivateFeature(AbTestFeatureType type, const AbTestFeatureState& payload) override;
  void DeactivateFeature(AbTestFeatureType type) override;

 private:
  void Switch(AbTestFeatureType type, const AbTestFeatureState& from, const AbTestFeatureState& to);

  OrderedMap<AbTestFeatureType, IAbTestFeature*> features_;
  ReadOnlyDictionary<AbTestFeatureType, AbTestFeatureState> states_;
  IDisposer& disposer_;
};

// Binds all of this, and the features of ab_test_features.h, at the savegame level.
void InstallAbTests(Container& savegame);

}  // namespace lw
