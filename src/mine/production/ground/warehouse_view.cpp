/*
 * Draws the warehouse: its building, the slot with the boosts' icons, total and time, and the
 * texts for deliveries. Values come in ready to show, and a boosted amount is already multiplied.
 * Inject creates the building's sprite, so it must run before SetLevel. A boosted delivery plays
 * its text and makes the lit icons and the total swell together.
 */
#include "mine/production/ground/warehouse_view.h"

#include <cmath>
#include <numbers>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "mine/economy/mine_resources.h"
#include "mine/production/visuals/floating_text.h"
#include "mine/production/visuals/upgradeable_visuals.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

// The name under which the template gives the colour for a boost of that size.
const char* BoostColorName(double factor) {
  // The limits belong to the next colour: 9.9 is blue, 10 is red, 50 is purple and 100 is gold.
  return factor < 10 ? "blue" : factor < 50 ? "red" : factor < 100 ? "purple" : "gold";
}

Tween Swell(IDisposer& owner, Node& node, float size, double seconds) {
  // A swell may start while the last one is still running. Without going back to 1 first, it would
  // take the enlarged size as its resting size, and the node could grow with each delivery.
  node.SetScale(1);
  return TweenPunchScale(owner, node, size, seconds, {.Vibrato = 0, .Elasticity = 0});
}

}  // namespace

void BoostSlotIconView::PlayPulse(float size, double seconds) {
  Sequence pulse = TweenSequence(pulse_);
  pulse.SetTarget(GetNode());
  pulse.Append(Swell(pulse, GetNode(), size, seconds));
  // Spreads the flashes evenly from the start: three in 0.6 seconds come at 0, 0.2 and 0.4. None
  // falls on the end, where the lightning is switched off. With no zaps the loop is skipped, so
  // nothing is divided by zero.
  for (int zap = 0; zap < numberOfZaps_; ++zap) pulse.InsertCallback(seconds * zap / numberOfZaps_, [this] { Zap(); });
  pulse.OnComplete([this] { lightning_.SetActive(false); });
}

void BoostSlotIconView::Zap() {
  const float angle = Random::Looks().Range(0.f, 2 * std::numbers::pi_v<float>);
  // The root spreads the flashes evenly over the disc. Without it they would crowd at the centre,
  // as half of them would fall within half the radius, which is just a quarter of the area.
  const float distance = std::sqrt(Random::Looks().Range(0.f, 1.f)) * lightningSpread_;
  lightning_.SetActive(true);
  lightning_.SetPosition({std::cos(angle) * distance, std::sin(angle) * distance});
  lightning_.SetRotation(Random::Looks().Range(0.f, 360.f));
}

GroundWarehouseView::GroundWarehouseView()
    : boostAmount_(Child<Label>("BoostAmount")),
      boostTime_(Child<Label>("BoostTime")),
      floatingTexts_(Attach<MultipleFloatingTextView>("FloatingTexts")) {
  for (Node* node : Child("BoostSlot").Children()) {
    // Icons are found by this name alone. A child of the slot with another name gets no view, and
    // so neither lights up nor pulses.
    if (node->Name() == "BoostIcon") boostIcons_.push_back(&node->Add<BoostSlotIconView>());
  }
}

void GroundWarehouseView::Inject(const ContinentResourceEntity& continent) {
  // The sprite needs the whole list of the continent's pictures at once, since SetLevel later
  // passes it nothing but the level.
  building_ =
      &Attach<UpgradableSprite>("Building", std::vector(continent.Warehouse.begin(), continent.Warehouse.end()));
}

void GroundWarehouseView::SetLevel(int level) {
  building_->SetLevel(level);
}

void GroundWarehouseView::SetBoostIncreaseFactor(double factor) {
  const Color color = Data().Colour(BoostColorName(factor));
  for (Image* image : buffObjects_.GetAllInChildren<Image>()) image->SetColor(color);
}

void GroundWarehouseView::SetBoostAmount(double total, bool adBoostActive) {
  // A total of 1 multiplies nothing, so the whole slot is hidden then, though its text is still
  // written.
  boostSlot_.SetActive(total > 1);
  boostAmount_.SetColor(adBoostActive ? VTLColor::Yellow : VTLColor::White);
  boostAmount_.SetText(Format("{0}x{1}", adBoostActive ? InLineStringSpriteService::GetPlayArrowIcon() : "", total));
}

void GroundWarehouseView::SetBoostTimeText(std::int64_t seconds) {
  boostTime_.GetNode().SetActive(seconds > 0);
  boostTime_.SetText(NumberFormatter::ConvertTimeToString(static_cast<double>(seconds)));
}

void GroundWarehouseView::PlayGroundWorkerUnloadedAnimation(double amount) {
  Child<Label>("Delivery/Amount").SetText(NumberFormatter::MoneyMinifyFormat(amount));
  Child<Animator>("Delivery").SetTrigger("X1");
}

void GroundWarehouseView::PlayGroundWorkerUnloadedBoostEffectAnimation(double boostedAmount, bool adBoosted) {
  floatingTexts_.PlayWarehouseFloatingTextAnimation(boostedAmount, adBoosted);
  for (BoostSlotIconView* icon : boostIcons_) {
    // Icons of boosts that are not running are inactive, and are passed over.
    if (icon->GetNode().IsActiveSelf()) icon->PlayPulse(pulseSize_, pulseSeconds_);
  }
  Swell(amountPulse_, boostAmount_.GetNode(), pulseSize_, pulseSeconds_);
}

}  // namespace lw
