#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

// content/views/lucky_games/wheel_panel.xml, one of the twelve slots of the face.
class LuckyWheelSlotView final : public View {
 public:
  Image& Background = Child<Image>("Background");
  Image& Reward = Child<Image>("Reward");
  Label& Amount = Child<Label>("Amount");

  // "x2" from two on, nothing below.
  void SetAmount(int amount);
};

// One milestone of the track below the wheel.
class LuckyWheelBonusSlotView final : public View {
 public:
  VtlButton& Button = Child<VtlButton>("Button");
  Image& Background = Child<Image>("Button/Background");
  Image& Reward = Child<Image>("Button/Reward");
  Label& Spins = Child<Label>("Button/Spins");
  Label& Amount = Child<Label>("Button/Amount");
  Node& Collected = Child("Button/Collected");
};

// content/views/lucky_games/wheel_panel.xml: the turning face with its slots, the spin counter and its bar, the
// milestone track, the two buy buttons with their prices, the odds and the skip control of a ten-spin.
class LuckyWheelPanelView final : public PanelView {
 public:
  LuckyWheelPanelView();

  Node& Spinner = Child("Body/Wheel/Spinner");
  Node& Glow = Child("Body/Wheel/Glow");
  VtlButton& InfoButton = Child<VtlButton>("Body/Wheel/InfoButton");
  Label& SpinCounter = Child<Label>("Body/Counter/Count");
  Image& CounterFill = Child<Image>("Body/Counter/Bar/Fill");
  VtlButton& SingleButton = Child<VtlButton>("Body/Buttons/Single");
  VtlButton& TenButton = Child<VtlButton>("Body/Buttons/Ten");
  VtlButton& SkipButton = Child<VtlButton>("Body/Wheel/Skip");
  VtlButton& CloseButton = Child<VtlButton>("btn_close");

  const std::vector<LuckyWheelSlotView*>& Slots() const { return slots_; }
  const std::vector<LuckyWheelBonusSlotView*>& BonusSlots() const { return bonusSlots_; }
  // The price in force, and the full one struck through beside it; an empty full price hides the stroke.
  void SetSinglePrice(const std::string& price, const std::string& fullPrice);
  void SetTenPrice(const std::string& price, const std::string& fullPrice);
  void SetSpinCount(int count) { SpinCounter.SetText(std::to_string(count)); }

 private:
  static void SetPrice(Label& price, Label& full, Node& stroke, const std::string& text, const std::string& fullText);

  Label& singlePrice_ = Child<Label>("Body/Buttons/Single/Price");
  Label& singleFull_ = Child<Label>("Body/Buttons/Single/Full");
  Node& singleStroke_ = Child("Body/Buttons/Single/Full/Stroke");
  Label& tenPrice_ = Child<Label>("Body/Buttons/Ten/Price");
  Label& tenFull_ = Child<Label>("Body/Buttons/Ten/Full");
  Node& tenStroke_ = Child("Body/Buttons/Ten/Full/Stroke");
  std::vector<LuckyWheelSlotView*> slots_;
  std::vector<LuckyWheelBonusSlotView*> bonusSlots_;
};

// content/views/lucky_games/wheel_confirm.xml: the question, the answer button and the super cash held.
class LuckyWheelConfirmView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override;
  Label& Confirmation = Child<Label>("Confirmation");
  VtlButton& ConfirmButton = Child<VtlButton>("Buttons/Confirm");
  Label& ConfirmText = Child<Label>("Buttons/Confirm/Caption");
  Label& SuperCashAmount = Child<Label>("Balance/Amount");
};

// One cell of the ten rewards.
class LuckyWheelRewardItemView final : public View {
 public:
  Image& Frame = Child<Image>("Frame");
  Image& Background = Child<Image>("Frame/Background");
  Image& Reward = Child<Image>("Frame/Reward");
  Node& Rays = Child("Rays");
  Label& Amount = Child<Label>("Frame/Amount");
};

// content/views/lucky_games/wheel_rewards.xml: one reward large with its rarity and description, or the ten of a
// ten-spin; spin again with its price, the super cash held.
class LuckyWheelRewardOverlayView final : public PanelView {
 public:
  LuckyWheelRewardOverlayView();
  std::vector<std::type_index> ParentViewTypes() const override;

  Label& Headline = Child<Label>("Headline");
  Node& SingleGroup = Child("Single");
  Image& SingleRays = Child<Image>("Single/Rays");
  Image& SingleReward = Child<Image>("Single/Reward");
  Label& SingleAmount = Child<Label>("Single/Amount");
  Label& RarityText = Child<Label>("Single/Rarity");
  Label& Description = Child<Label>("Single/Description");
  Node& TenGroup = Child("Ten");
  VtlButton& SpinAgainButton = Child<VtlButton>("Buttons/SpinAgain");
  Label& SpinAgainPrice = Child<Label>("Buttons/SpinAgain/Price");
  VtlButton& OkButton = Child<VtlButton>("Buttons/Ok");
  VtlButton& CloseButton = Child<VtlButton>("btn_close");
  Label& SuperCashAmount = Child<Label>("Balance/Amount");

  const std::vector<LuckyWheelRewardItemView*>& Items() const { return items_; }

 private:
  std::vector<LuckyWheelRewardItemView*> items_;
};

// content/views/lucky_games/wheel_cart.xml: the cart at the mine's entrance, with the wheel on it and the time left.
class LuckyWheelEntranceView final : public View {
 public:
  VtlButton& OpenLuckyWheelButton = Child<VtlButton>("Open");
  Node& CartWheel = Child("Open/Cart/Wheel");
  Label& TimeLeftText = Child<Label>("Open/Clock/Time");

  void TimeLeft(std::int64_t seconds);

 private:
  void Start() override;
  void TurnWheel();
};

}  // namespace lw
