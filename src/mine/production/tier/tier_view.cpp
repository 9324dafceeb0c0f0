/*
 * Shows the sign with its two buy buttons, their prices and the glow, and plays the effects of a
 * new shaft. It decides nothing itself: the controller passes in prices, flags and visibility, and
 * learns through a callback when the unlock time is over.
 */
#include "mine/production/tier/tier_view.h"

#include "engine/animation/particle_emitter.h"
#include "engine/reactive/timers.h"
#include "engine/ui/label.h"
#include "mine/economy/mine_resources.h"
#include "ui/widgets/price_color.h"
#include "ui/widgets/vtl_button.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"

namespace lw {

TierView::TierView(const MineResourceEntity& ore)
    : sign_(Child("Sign")),
      unlockButton_(Child<VtlButton>("BuildShaft")),
      superCashButton_(Child<VtlButton>("BuildShaftNow")),
      cost_(Child<Label>("BuildShaft/Price")),
      superCashCost_(Child<Label>("BuildShaftNow/Price")),
      upgradePossibleEffect_(Child("Glow")),
      tutorialArrow_(Child("BuildArrow")) {
  Child<ParticleEmitter>("Debris").SetSprite(ore.MineResourceSprite);
}

void TierView::SetUnlockCost(double cost, bool enoughMoney, bool reduced) {
  cost_.SetText(NumberFormatter::MoneyMinifyFormat(cost));
  cost_.SetColor(PriceColor(Data(), enoughMoney, reduced));
  upgradePossibleEffect_.SetActive(enoughMoney);
}

void TierView::SetSuperCashUnlockCost(int cost, bool reduced) {
  superCashCost_.SetText(InLineStringSpriteService::GetSuperCashIconInlineString() + std::to_string(cost));
  // The fixed `true` means the colour does not depend on the super cash balance, unlike the cash
  // price above.
  superCashCost_.SetColor(PriceColor(Data(), true, reduced));
}

void TierView::SetSuperCashButtonVisible(bool visible) {
  superCashButton_.GetNode().SetActive(visible);
}

void TierView::PlayUnlockAnimation(IDisposer& owner, Action onDone) {
  Child<ParticleEmitter>("Dust").Play();
  Child<ParticleEmitter>("Debris").Play();
  // The callback follows a duration from the view's data, not the end of the emitters, so the two
  // have to be tuned together.
  After(owner, Data().Float("unlock-seconds"), std::move(onDone));
}

}  // namespace lw
