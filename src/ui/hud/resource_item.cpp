/*
 * Dresses a counter for its resource and keeps its amount up to date. OnSpawn resets the view
 * first, then ties visibility, particle target and amount to the lifecycle it is given, and
 * finally lets the strategies add to the result. Hits by particles come back over the event bus
 * and make the icon and amount pulse.
 */
#include "ui/hud/resource_item.h"

#include "engine/tween/node_tweens.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "map/model/hud_resource_methods.h"
#include "ui/feedback/buffered_counter.h"
#include "ui/feedback/particle_targets.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

constexpr float DisabledAlpha = 0.5f;
constexpr float HitScale = 1.3f;
constexpr double HitSeconds = 0.2;

// Idle cash is a rate, so a formatted amount of 5 reads as "5/" followed by the localized second.
// Super cash has a formatter of its own.
std::string AmountText(HudResourceType type, double amount) {
  if (type == HudResourceType::SuperCash) return NumberFormatter::MinifySuperCash(amount, false);
  const std::string number = NumberFormatter::MinifyFormat(amount);
  return type == HudResourceType::IdleCash ? number + "/" + ScriptLocalization::Second() : number;
}

}  // namespace

// Views come from a pool and may carry the state of an earlier resource, so everything a strategy
// can switch is put back here. A name colour that does not parse falls back to white.
void ResourceItemView::Setup(const CashViewConfig& look, const ResourceConfig& resource) {
  GetNode().SetName(EnumName(resource.Resource));
  GetNode().SetAlpha(resource.IsDisplayedDisabled ? DisabledAlpha : 1);
  Icon.SetSprite(look.HudIcon);
  Label& name = Child<Label>("Name");
  name.SetText(HudResourceTypeMethods::GetLocalizedName(look.Currencies));
  name.SetColor(Color::Parse(look.CashNameColor).value_or(VTLColor::White));
  BoostButton.GetNode().SetActive(resource.BoostLayout);
  GoToButton.GetNode().SetActive(false);
  SetTutorialArrowActive(false);
  SetBoosted(false);
  SetVisibleGroup(true);
}

void ResourceItemView::SetBoosted(bool boosted) {
  amount_.SetColor(boosted ? VTLColor::Yellow : VTLColor::White);
}

void ResourceItemView::SetBoostText(std::string text) {
  // The test for emptiness has to come before the text is moved into the label.
  Child("Chip").SetActive(!text.empty());
  Child<Label>("Factor").SetText(std::move(text));
}

// The jump to 1.3 is immediate; only the way back to 1 is animated, over 0.2 seconds. Completing
// on dispose leaves the scale at 1, so a pulse cut short does not leave the entry enlarged for its
// next use.
Disposable PlayHudHitPulse(IDisposer& owner, Node& entry, Node& icon, Node& text) {
  const auto scale = [&icon, &text](double factor) {
    icon.SetScale(static_cast<float>(factor));
    text.SetScale(static_cast<float>(factor));
  };
  scale(HitScale);
  return TweenValue(owner, HitScale, 1.0, HitSeconds, scale).SetTarget(entry).CompleteOnDispose().AsDisposable();
}

void ResourceItemView::PlayAmountIncreasedAnimation(IDisposer& owner) {
  // This relies on pulse_ counting as disposed both before the first hit and once its tween has
  // ended. Hits that arrive in between are dropped.
  if (pulse_.IsDisposed()) pulse_ = PlayHudHitPulse(owner, GetNode(), Icon.GetNode(), amount_.GetNode());
}

void ResourceItemController::OnSpawn(IDisposer& lifecycle, ResourceItemView& view,
                                     const ResourceConfig& resource) const {
  const HudResourceType type = resource.Resource;
  const CashViewConfig& look = model_.RetrieveCashConfig(type);
  view.Setup(look, resource);
  // Visibility goes by the look's concrete kind, while the target below is registered under the
  // entry's own, which may be ActiveCash.
  FollowVisibility(lifecycle, view, values_.Visibility(look.Currencies));
  targets_.RegisterTarget(type, view.Icon).AddTo(lifecycle);

  // A preview follows no amount, but the strategies below still see it.
  if (look.IsPreview) {
    view.SetAmount("     " + RichTextStringHelper::ResizeProportional(ScriptLocalization::ComingSoon(), 80));
  } else {
    FollowAmount(lifecycle, view, type);
  }
  // The strategies run last because Setup would undo what they switch on, such as the shop button.
  for (auto* strategy : strategies_) strategy->SetupSubscriptions(lifecycle, view, resource);
}

void ResourceItemController::FollowAmount(IDisposer& lifecycle, ResourceItemView& view, HudResourceType type) const {
  Node& icon = view.Icon.GetNode();
  const auto show = [&view, type](double amount) { view.SetAmount(AmountText(type, amount)); };
  // The announced amount leaves out rewards in flight, so the number does not run ahead of the
  // particles.
  Make<BufferedResourceViewController>(lifecycle, show, values_.Announced(lifecycle, type), icon, bus_);
  // The bus carries the hits on all counters, so each one picks out its own by comparing icon
  // nodes.
  bus_.OnEvent<PlayResourceItemGainAnimationEvent>()
      .Where([&icon](const PlayResourceItemGainAnimationEvent& hit) { return hit.IconTransform.Get() == &icon; })
      .Subscribe(lifecycle, [&view, &lifecycle] { view.PlayAmountIncreasedAnimation(lifecycle); });
}

}  // namespace lw
