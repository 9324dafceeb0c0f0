#pragma once

#include "domain/hud_resource_type.h"
#include "engine/core/enum.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"

namespace lw {

class Button;
class IDisposer;

LW_ENUM(HudRow, TopRow = 0, BottomRow = 1);

// One entry of a bar: a counter, or a bar that fills towards a second amount.
struct ResourceConfig {
  HudResourceType Resource = HudResourceType::ActiveCash;
  HudRow Row = HudRow::TopRow;
  // Whether it shows the boosts on its kind of cash; whether it is dimmed.
  bool BoostLayout = false;
  bool IsDisplayedDisabled = false;
  // Whether its button leads to the shop.
  bool Monetize = false;
  // A toaster stands only in a super mine, and there only while gems fly to the bar: it slides in with them.
  bool Toaster = false;
  // A progress bar shows how far its resource has come towards the comparison: "30/40", and a fill of three quarters.
  // It hangs below the strip, in the order of the bar's entries.
  bool IsProgressBar = false;
  HudResourceType ComparisonResource = HudResourceType::ActiveCash;

  LW_FIELDS(Resource, Row, BoostLayout, IsDisplayedDisabled, Monetize, Toaster, IsProgressBar, ComparisonResource)
};

// Counts a kind of resource that a feature brings, for the bars that list it. The feature's wiring binds it at the game
// level before the HUD is made; the bars ask the first source that counts a kind.
class IResourceHudValueSource {
 public:
  virtual ~IResourceHudValueSource() = default;

  virtual bool Counts(HudResourceType type) const = 0;
  // Only asked for a kind that it counts.
  virtual ReadOnlyProperty<double> Value(HudResourceType type) const = 0;
};

// Decides whether the counters of some kinds are shown at all; a kind that no source decides is always shown. Bound by
// a feature's wiring at the game level, as the value sources are.
class IResourceHudVisibilitySource {
 public:
  virtual ~IResourceHudVisibilitySource() = default;

  virtual bool Decides(HudResourceType type) const = 0;
  // Only asked for a kind that it decides.
  virtual ReadOnlyProperty<bool> Visible(HudResourceType type) const = 0;
};

// What a strategy may change of an entry of the bar, a counter or a progress bar alike.
class IResourceView {
 public:
  virtual ~IResourceView() = default;

  // The button that leads on: a counter's way to the shop, a progress bar's button at its end.
  virtual Button& GoTo() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetGoToShopButtonVisible(bool visible) = 0;
  virtual void SetTutorialArrowActive(bool active) = 0;
  // The icon, texts and fill; the entry keeps its place.
  virtual void SetVisibleGroup(bool visible) = 0;
  virtual void SetBoosted(bool boosted) = 0;
  // A toaster slides in and out; what slides ends with the owner, completed. A counter stays where it is.
  virtual void ToastIn(IDisposer& owner) = 0;
  virtual void ToastOut(IDisposer& owner, bool immediately) = 0;
};

// Adds what is special about some progress bars. Every strategy that the game level binds sees every new bar, and
// keeps to those that it knows by their two resources.
class IHudResourceProgressSubscriptionStrategy {
 public:
  virtual ~IHudResourceProgressSubscriptionStrategy() = default;

  virtual void SetupSubscriptions(IDisposer& lifecycle, IResourceView& view, const ResourceConfig& resource) = 0;
};

}  // namespace lw
