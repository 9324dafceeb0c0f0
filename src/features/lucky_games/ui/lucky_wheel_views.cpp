#include "features/lucky_games/ui/lucky_wheel_views.h"

#include "engine/reactive/timers.h"
#include "engine/tween/node_tweens.h"
#include "utility/formatting/number_formatter.h"
#include "utility/random/weighted_random.h"

namespace lw {

void LuckyWheelSlotView::SetAmount(int amount) {
  Amount.SetText(amount >= 2 ? "x" + std::to_string(amount) : std::string());
}

LuckyWheelPanelView::LuckyWheelPanelView() {
  for (int i = 1; i <= 12; ++i)
    slots_.push_back(&Attach<LuckyWheelSlotView>("Body/Wheel/Spinner/Slot" + std::to_string(i)));
  for (int i = 1; i <= 4; ++i)
    bonusSlots_.push_back(&Attach<LuckyWheelBonusSlotView>("Body/Track/Bonus" + std::to_string(i)));
}

void LuckyWheelPanelView::SetPrice(Label& price, Label& full, Node& stroke, const std::string& text,
                                   const std::string& fullText) {
  price.SetText(text);
  full.SetText(fullText);
  full.GetNode().SetActive(!fullText.empty());
  stroke.SetActive(!fullText.empty());
}

void LuckyWheelPanelView::SetSinglePrice(const std::string& price, const std::string& fullPrice) {
  SetPrice(singlePrice_, singleFull_, singleStroke_, price, fullPrice);
}

void LuckyWheelPanelView::SetTenPrice(const std::string& price, const std::string& fullPrice) {
  SetPrice(tenPrice_, tenFull_, tenStroke_, price, fullPrice);
}

LuckyWheelRewardOverlayView::LuckyWheelRewardOverlayView() {
  for (int i = 1; i <= 10; ++i) items_.push_back(&Attach<LuckyWheelRewardItemView>("Ten/Item" + std::to_string(i)));
}

// Both open over the wheel, which stays open beneath them.
std::vector<std::type_index> LuckyWheelConfirmView::ParentViewTypes() const {
  return {typeid(LuckyWheelPanelView)};
}

std::vector<std::type_index> LuckyWheelRewardOverlayView::ParentViewTypes() const {
  return {typeid(LuckyWheelPanelView)};
}

void LuckyWheelEntranceView::TimeLeft(std::int64_t seconds) {
  TimeLeftText.SetText(NumberFormatter::ConvertTimeToString(static_cast<double>(seconds)));
}

void LuckyWheelEntranceView::Start() {
  TurnWheel();
}

// Three turns now and then, a rest of 10 to 19 seconds apart.
void LuckyWheelEntranceView::TurnWheel() {
  TweenRotate(*this, CartWheel, CartWheel.Rotation() - 1080, 2.5).SetEase(Ease::InOutQuart).OnComplete([this] {
    After(*this, 10 + static_cast<int>(detail::ChooseIndex(10)), [this] { TurnWheel(); });
  });
}

}  // namespace lw
