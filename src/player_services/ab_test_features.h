#pragma once

#include <string>

#include "domain/service_types.h"
#include "engine/container/inject.h"
#include "engine/core/geometry.h"
#include "engine/reactive/property.h"

// The parts of the game that a feature test can switch. Bind one at the savegame level or above, and it is switched.

namespace lw {

class ILogger;

class IAbTestFeature {
 public:
  virtual ~IAbTestFeature() = default;

  virtual AbTestFeatureType Feature() const = 0;

  virtual void ActivateFeature(const std::string& payload) = 0;
  // The payload changed while the feature was on.
  virtual void UpdateFeature(const std::string& /*oldPayload*/, const std::string& newPayload) {
    ActivateFeature(newPayload);
  }
  virtual void DeactivateFeature() = 0;
};

// A feature that is just on or off.
class AbTestSwitch : public Implements<IAbTestFeature> {
 public:
  AbTestFeatureType Feature() const final { return type_; }
  void ActivateFeature(const std::string&) final { enabled_.Set(true); }
  void DeactivateFeature() final { enabled_.Set(false); }

 protected:
  explicit AbTestSwitch(AbTestFeatureType type) : type_(type) {}

  ReadOnlyProperty<bool> Enabled() const { return enabled_; }

 private:
  AbTestFeatureType type_;
  ReactiveProperty<bool> enabled_;
};

// For tests whose groups are only reported.
class LoggingAbTestFeature final : public Implements<AbTestSwitch> {
 public:
  LoggingAbTestFeature() : Implements(AbTestFeatureType::Logging) {}
};

class ISuperCashReductionAbTestFeature {
 public:
  virtual ~ISuperCashReductionAbTestFeature() = default;

  // While it is on, a milestone pays as before the first prestige, and only the first time that it is reached.
  virtual ReadOnlyProperty<bool> IsSCReductionFeatureEnabled() const = 0;
};

class SuperCashReductionAbTestFeature final : public Implements<AbTestSwitch, ISuperCashReductionAbTestFeature> {
 public:
  SuperCashReductionAbTestFeature() : Implements(AbTestFeatureType::SuperCashReduction) {}

  ReadOnlyProperty<bool> IsSCReductionFeatureEnabled() const override { return Enabled(); }
};

class INoAdsAbTestFeature {
 public:
  virtual ~INoAdsAbTestFeature() = default;
  virtual ReadOnlyProperty<bool> IsNoAdsFeatureEnabled() const = 0;
};

class NoAdsAbTestFeature final : public Implements<AbTestSwitch, INoAdsAbTestFeature> {
 public:
  NoAdsAbTestFeature() : Implements(AbTestFeatureType::NoAds) {}

  ReadOnlyProperty<bool> IsNoAdsFeatureEnabled() const override { return Enabled(); }
};

// Shows that a test has arrived, by colouring the player information in the settings. The payload is "#RGB", "#RGBA",
// "#RRGGBB" or "#RRGGBBAA", with or without the "#"; any other changes nothing.
class DummyAbTestFeature final : public Implements<IAbTestFeature> {
 public:
  AbTestFeatureType Feature() const override { return AbTestFeatureType::Dummy; }
  void ActivateFeature(const std::string& payload) override;
  void DeactivateFeature() override { color_.Set({1, 1, 1}); }

  ReadOnlyProperty<Color> PlayerInfoColor() const { return color_; }

 private:
  ReactiveProperty<Color> color_{Color{1, 1, 1}};
};

// Other thresholds for some early features. They count while FeatureEnabled is true.
class IEarlyGameUnlockMoveAbTestFeature {
 public:
  virtual ~IEarlyGameUnlockMoveAbTestFeature() = default;

  virtual ReadOnlyProperty<bool> FeatureEnabled() const = 0;
  virtual ReadOnlyProperty<int> CollectibleUnlockCorridor() const = 0;
  virtual ReadOnlyProperty<int> TimeLimitedOfferUnlockCorridor() const = 0;
  virtual ReadOnlyProperty<int> SuperManagerOfferUnlockCorridor() const = 0;
  virtual ReadOnlyProperty<int> LuckyDrawUnlockCorridor() const = 0;
  virtual ReadOnlyProperty<double> SkillTreeUnlockCost() const = 0;
};

// The payload is a JSON object with the five values. One that cannot be read is logged and changes nothing.
class EarlyGameUnlockMoveAbTestFeature final : public Implements<IAbTestFeature, IEarlyGameUnlockMoveAbTestFeature> {
 public:
  LW_INJECT(EarlyGameUnlockMoveAbTestFeature(ILogger& logger)) : logger_(logger) {}

  AbTestFeatureType Feature() const override { return AbTestFeatureType::EarlyGameUnlockMove; }
  void ActivateFeature(const std::string& payload) override;
  void UpdateFeature(const std::string&, const std::string& newPayload) override { Apply(newPayload); }
  void DeactivateFeature() override { enabled_.Set(false); }

  ReadOnlyProperty<bool> FeatureEnabled() const override { return enabled_; }
  ReadOnlyProperty<int> CollectibleUnlockCorridor() const override { return collectible_; }
  ReadOnlyProperty<int> TimeLimitedOfferUnlockCorridor() const override { return timeLimitedOffer_; }
  ReadOnlyProperty<int> SuperManagerOfferUnlockCorridor() const override { return superManagerOffer_; }
  ReadOnlyProperty<int> LuckyDrawUnlockCorridor() const override { return luckyDraw_; }
  ReadOnlyProperty<double> SkillTreeUnlockCost() const override { return skillTreeCost_; }

 private:
  bool Apply(const std::string& payload);

  ILogger& logger_;
  ReactiveProperty<bool> enabled_;
  ReactiveProperty<int> collectible_;
  ReactiveProperty<int> timeLimitedOffer_;
  ReactiveProperty<int> superManagerOffer_;
  ReactiveProperty<int> luckyDraw_;
  ReactiveProperty<double> skillTreeCost_;
};

}  // namespace lw
