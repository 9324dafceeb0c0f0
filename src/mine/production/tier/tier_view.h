#pragma once

#include "engine/ui/view.h"

namespace lw {

class Label;
class VtlButton;
struct MineResourceEntity;

// The sign that stands where the next shaft will be, with a button for each way to pay.
class TierView final : public View {
 public:
  explicit TierView(const MineResourceEntity& ore);

  VtlButton& UnlockButton() const { return unlockButton_; }
  VtlButton& SuperCashButton() const { return superCashButton_; }

  void SetVisible(bool visible) { sign_.SetActive(visible); }
  void SetTutorialArrowVisible(bool visible) { tutorialArrow_.SetActive(visible); }

  // A price that a bonus has reduced stands out, and so does one that the player cannot pay.
  void SetUnlockCost(double cost, bool enoughMoney, bool reduced);
  void SetSuperCashUnlockCost(int cost, bool reduced);
  void SetSuperCashButtonVisible(bool visible);

  // Dust and rocks fly where the sign stands.
  void PlayUnlockAnimation(IDisposer& owner, Action onDone);

 private:
  Node& sign_;
  VtlButton& unlockButton_;
  VtlButton& superCashButton_;
  Label& cost_;
  Label& superCashCost_;
  Node& upgradePossibleEffect_;
  Node& tutorialArrow_;
};

}  // namespace lw
