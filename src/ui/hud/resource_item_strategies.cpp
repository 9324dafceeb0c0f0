/*
 * Decides what a HUD counter does beyond showing its number: whether it is visible, how it is
 * marked as boosted, and where its buttons lead. The strategies share one entry point,
 * SetupSubscriptions, and return at once for a resource that is not theirs. What they subscribe is
 * tied to the item's lifecycle and holds the view by reference, so the view must last as long as
 * that lifecycle. Shop buttons go through LeadToShop to the shared ResourceHudItemModel.
 */
#include "ui/hud/resource_item_strategies.h"

#include "analytics/purchase_interaction.h"
#include "currency/super_cash.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/boosts.h"
#include "mine/economy/idle_cash.h"
#include "shop/shop_events.h"
#include "tutorial_flags/tutorial_flags.h"
#include "utility/formatting/factor_text.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

// Combines factor and time for CashBoostController. A factor of 1 or less gives an empty text; a
// factor of 2 with 90 seconds left gives the factor, two spaces and the time, and with 0 seconds
// the factor alone.
std::string BoostChipText(double factor, std::int64_t secondsLeft) {
  if (factor <= 1) return {};
  const std::string times = FactorText(factor);
  if (secondsLeft <= 0) return times;
  return times + "  " + NumberFormatter::ConvertTimeToString(static_cast<double>(secondsLeft));
}

void LeadToShop(IDisposer& itemLifecycle, ResourceItemView& view, ResourceHudItemModel& items,
                ShopCategoryType category) {
  view.GoToButton.GetNode().SetActive(true);
  // The click passes no access point, so OpenShop records its default, HudButton.
  view.GoToButton.OnClick().Subscribe(itemLifecycle, [&items, category] { items.OpenShop(category); });
}

}  // namespace

void ResourceHudItemModel::OpenShop(ShopCategoryType category, InteractionAccessPoint from) {
  bus_.Publish(OpenShopCommand{.ShopCategoryType = category});
  funnel_.StartRecording(from, {{"ShopCategory", EnumName(category)}});
}

void CurrentCashHudItemSubscriptionStrategy::SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view,
                                                                const ResourceConfig& resource) {
  if (resource.Resource != HudResourceType::ActiveCash || !resource.Monetize) return;
  LeadToShop(itemLifecycle, view, items_, ShopCategoryType::InstantCash);
}

void IdleCashHudItemSubscriptionStrategy::SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view,
                                                             const ResourceConfig& resource) {
  if (resource.Resource != HudResourceType::IdleCash) return;
  idleCash_.WorkflowAutomated().Subscribe(itemLifecycle, [&view](bool automated) { view.SetVisibleGroup(automated); });
  // The node is looked up once, for the mine that is current at setup; a later change of mine does
  // not move this subscription to another node.
  const IBonusNode& bonus = bonuses_.At(BonusNodeType::MineIdleCash, tutorial_.CurrentMineNumber());
  bonus.IsBoosted().Subscribe(itemLifecycle, [&view](bool boosted) { view.SetBoosted(boosted); });
}

void SuperCashHudItemSubscriptionStrategy::SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view,
                                                              const ResourceConfig& resource) {
  if (resource.Resource != HudResourceType::SuperCash) return;
  // The tutorial unlocks the counter, but super cash that the player already owns (bought in the shop from the first
  // minute, or granted) is shown at once.
  CombineLatest(tutorial_.CurrentTier(), superCash_.SuperCash(), [this](int, double owned) {
    // The tier itself is unused: it is combined so that the unlock is asked again when the tier
    // changes.
    return tutorial_.SuperCashUnlocked() || owned > 0;
  }).Subscribe(itemLifecycle, [&view](bool visible) { view.SetVisibleGroup(visible); });
  // Monetize decides on the button alone, not on whether the counter shows.
  if (resource.Monetize) LeadToShop(itemLifecycle, view, items_, ShopCategoryType::SuperCash);
}

void GemHudItemSubscriptionStrategy::SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view,
                                                        const ResourceConfig& resource) {
  // Unlike active cash and super cash, gems lead to the shop without a look at Monetize.
  switch (resource.Resource) {
    case HudResourceType::RegularGem:
    case HudResourceType::IceGem:
    case HudResourceType::FireGem: return LeadToShop(itemLifecycle, view, items_, ShopCategoryType::Gems);
    default: return;
  }
}

void CashBoostController::SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view,
                                             const ResourceConfig& resource) {
  if (!resource.BoostLayout) return;
  const bool idle = resource.Resource == HudResourceType::IdleCash;
  // Any resource but idle cash takes the general factor; the time left comes from one source for
  // both.
  const ReadOnlyProperty<double> factor = idle ? boosts_.CurrentIdleIncreaseFactor() : boosts_.CurrentIncreaseFactor();
  CombineLatest(factor, boosts_.LeastTimeLeft(), BoostChipText)
      .Subscribe(itemLifecycle, [&view](const std::string& text) { view.SetBoostText(text); });
  view.BoostButton.OnClick().Subscribe(itemLifecycle,
                                       [this, idle] { bus_.Publish(OpenBoostOverviewButtonClickedEvent{idle}); });
}

}  // namespace lw
