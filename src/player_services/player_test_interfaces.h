#pragma once

#include <string>

#include "engine/reactive/collection.h"
#include "engine/reactive/property.h"

// What the features see of the player test that the backend assigns: each of its three behaviours through its own
// interface, and the developer tools' hooks beside them.

namespace lw {

class IShopReductionAbTest {
 public:
  virtual ~IShopReductionAbTest() = default;
  // Store ids of the offers that the shop leaves out.
  virtual ReadOnlyCollection<std::string> DisabledOffers() const = 0;
};

class IExpeditionRemovalAbTest {
 public:
  virtual ~IExpeditionRemovalAbTest() = default;
  // While it is true the expeditions count as locked and are not shown.
  virtual ReadOnlyProperty<bool> ExpeditionsDisabled() const = 0;
};

// For the developer tools: changes the value until the current test next changes.
class ICheatExpeditionRemovalAbTest {
 public:
  virtual ~ICheatExpeditionRemovalAbTest() = default;
  virtual void SetExpeditionsDisabled(bool disabled) = 0;
};

class IStarterPackageInterstitialAbTest {
 public:
  virtual ~IStarterPackageInterstitialAbTest() = default;
  // While it is true, the starter package's full-screen offer repeats: it asks for its turn after the first delay,
  // and again after each pause.
  virtual ReadOnlyProperty<bool> UsesRepeatingInterstitial() const = 0;
  virtual int SecondsToShowInterstitial() const = 0;
  virtual int MinutesToDelayInterstitialRepeat() const = 0;
};

// For the developer tools: each sets the value of the same meaning above. None of them touches the savegame or the
// current test, and the next change of the current test overwrites the first.
class ICheatStarterPackageInterstitialAbTest {
 public:
  virtual ~ICheatStarterPackageInterstitialAbTest() = default;
  virtual void IsGroupB(bool repeating) = 0;
  virtual void PanelDelaySeconds(int seconds) = 0;
  virtual void RepeatDelayMinutes(int minutes) = 0;
};

}  // namespace lw
