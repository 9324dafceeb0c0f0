#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class Label;
class MultipleFloatingTextView;
class UpgradableSprite;
struct ContinentResourceEntity;

// The icon of the boost items of one factor.
class BoostSlotIconView final : public View {
 public:
  double BoostFactor() const { return boostFactor_; }
  // It swells, and lightning jumps about on it.
  void PlayPulse(float size, double seconds);

 private:
  void Zap();

  Node& lightning_ = Child("Zap");
  double boostFactor_ = Data().Float("factor");
  float lightningSpread_ = Data().Float("lightning-spread");
  int numberOfZaps_ = Data().Int("zaps");
  SerialDisposable pulse_;
};

// The warehouse, with the boosts that run and the amounts that arrive.
class GroundWarehouseView final : public View {
 public:
  GroundWarehouseView();
  void Inject(const ContinentResourceEntity& continent);

  // The plate of the boosts, which leads to the inventory.
  VtlButton& BoostButton = Child<VtlButton>("BoostButton");

  // The building grows with it.
  void SetLevel(int level);
  Node& DecorationParent() const { return Child("Decorations"); }
  void SetManagerTutorialArrowVisible(bool visible) { managerArrow_.SetActive(visible); }

  // The glow and lightning around the building, which go from blue over red and purple to gold as the factor rises.
  void SetBoostEffectVisible(bool visible) { buffObjects_.SetActive(visible); }
  void SetBoostIncreaseFactor(double factor);

  // The plate of the boosts shows while their total is above 1, and the items' time while there is any left.
  void SetBoostAmount(double total, bool adBoostActive);
  void SetBoostTimeText(std::int64_t seconds);
  void SetInfinityIconVisible(bool visible) { infinityIcon_.SetActive(visible); }
  const std::vector<BoostSlotIconView*>& BoostIconViews() const { return boostIcons_; }

  void PlayGroundWorkerUnloadedAnimation(double amount);
  void PlayGroundWorkerUnloadedBoostEffectAnimation(double boostedAmount, bool adBoosted);

 private:
  Node& managerArrow_ = Child("WarehouseManagerArrow");
  Node& buffObjects_ = Child("BuffObjects");
  Node& boostSlot_ = Child("BoostSlot");
  Node& infinityIcon_ = Child("Infinity");
  Label& boostAmount_;
  Label& boostTime_;
  MultipleFloatingTextView& floatingTexts_;
  std::vector<BoostSlotIconView*> boostIcons_;
  UpgradableSprite* building_ = nullptr;

  float pulseSize_ = Data().Float("pulse-size");
  double pulseSeconds_ = Data().Float("pulse-seconds");
  SerialDisposable amountPulse_;
};

}  // namespace lw
