/*
 * Runs the shop's navigation bar: the view makes one button per row of NavigationTargets, and the
 * controller links each to the shop category of its row. A category's Visible property drives both
 * the grey look and what a press does, which is a scroll to the section or, for some buttons, a
 * banner. The shop panel sets that visibility while it fills its sections and makes the controller
 * afterwards. The controller's subscriptions end with the disposer that it is given.
 */
#include "shop/shop_navigation.h"

#include "backend/backend_events.h"
#include "engine/tween/node_tweens.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "mine/economy/economy_interfaces.h"
#include "shop/shop_panel.h"

namespace lw {
namespace {

struct NavigationTarget {
  ShopNavigationType Type;
  ShopCategoryType Category;
};

// The bar's buttons, each with the category that it leads to.
constexpr NavigationTarget NavigationTargets[] = {
    {ShopNavigationType::Offers, ShopCategoryType::MostPopular},
    {ShopNavigationType::Supercash, ShopCategoryType::SuperCash},
    {ShopNavigationType::InstantCash, ShopCategoryType::InstantCash},
    {ShopNavigationType::Boosts, ShopCategoryType::Boost},
    {ShopNavigationType::Chests, ShopCategoryType::Chest},
    {ShopNavigationType::Skills, ShopCategoryType::Skillpoint},
};

}  // namespace

// Only the look changes; a grey button still takes presses, which NotClickableFeedback answers.
// The button's node may lack an Image, hence the null check.
void ShopNavigationButtonView::SetIsActive(bool active) {
  Icon.SetGreyscale(!active);
  Icon.GetNode().SetAlpha(active ? 1.0f : 0.5f);
  if (auto* face = Button.GetNode().Get<Image>()) face->SetGreyscale(!active);
}

// Fills mapping_, which the controller's constructor walks, so binding must come first. Each
// button is found by the enum's name, so renaming a ShopNavigationType value means renaming its
// node in the template.
void ShopNavigationView::Bind() {
  for (const NavigationTarget& target : NavigationTargets) {
    mapping_.push_back({&Attach<ShopNavigationButtonView>(EnumName(target.Type)), target.Type, target.Category});
  }
}

void ShopNavigationView::AnimateNavButton(IDisposer& owner, ShopNavigationType type) {
  for (const ButtonMapping& mapping : mapping_) {
    if (mapping.NavigationType != type) continue;
    Node& button = mapping.NavigationButton->Button.GetNode();
    ResetState(button);
    // The outline takes the button's X and keeps its own Y. It starts at alpha 0 after ResetState,
    // fades to 0.8 in 0.25 s and back in the second loop: 0.5 s in all, as long as the button's
    // punch.
    outline_.SetLocalPosition({mapping.NavigationButton->GetNode().LocalPosition().X, outline_.LocalPosition().Y});
    outlineTween_ = TweenFade(owner, outline_, 0.8f, 0.25).SetEase(Ease::InOutCirc).SetLoops(2, LoopType::Yoyo);
    buttonTween_ = TweenPunchScale(owner, button, 0.5f, 0.5, {.Vibrato = 0, .Elasticity = 1});
  }
}

void ShopNavigationView::ResetState(Node& button) {
  outlineTween_.Kill();
  buttonTween_.Kill();
  // A killed punch leaves its button at whatever scale it had reached, and that may be another
  // button than the one pressed now, so all go back to 1.
  for (const ButtonMapping& mapping : mapping_) mapping.NavigationButton->Button.GetNode().SetScale(1);
  button.SetScale(1);
  outline_.SetAlpha(0);
}

ShopNavigationController::ShopNavigationController(IapShopView& shop, IShopCategoryModelPool& categories,
                                                   IConsumableNotificationPersistence& markers,
                                                   const IInstantCashProxy* instantCashIcons,
                                                   IShopNavigationNotice* notice, IEventBus& bus, IDisposer& disposer)
    : shop_(shop), categories_(categories), notice_(notice), bus_(bus), disposer_(disposer) {
  ShopNavigationView& bar = shop.Navigation;
  for (const ShopNavigationView::ButtonMapping& mapping : bar.TabButtonsMapping()) {
    ShopNavigationButtonView& button = *mapping.NavigationButton;
    button.Button.OnClick().Subscribe(disposer, [this, mapping] { OnNavigationPressed(mapping); });
    if (IShopCategoryModel* category = categories.GetCategoryModel(mapping.CategoryType)) {
      category->Visible().Subscribe(disposer, [&button](bool visible) { button.SetIsActive(visible); });
    } else {
      button.SetIsActive(false);
    }
    if (mapping.CategoryType == ShopCategoryType::InstantCash && instantCashIcons) {
      button.Icon.SetSprite(instantCashIcons->GetContinentSpecificConsumableIconSprite(InstantCashIconsType::X1));
    }
    if (notice && notice->Button() == mapping.NavigationType) {
      IShopCategoryModel* category = categories.GetCategoryModel(mapping.CategoryType);
      // Two conditions feed one mark, so the same closure hangs on both. A notice that becomes
      // active while the category is hidden shows nothing until Visible turns true.
      auto show = [&button, notice, category] {
        button.SetNewNotificationVisible(notice->Active().Value() && category && category->Visible().Value());
      };
      notice->Active().Subscribe(disposer, show);
      if (category) category->Visible().Subscribe(disposer, show);
    }
    if (mapping.CategoryType == ShopCategoryType::Boost) {
      // The boosts of the shop's mystery rewards are new until the shop has been closed.
      markers.ActiveNotifications().Subscribe(disposer, [&button, &markers] {
        button.SetNewNotificationVisible(markers.Contains(ConsumableType::MysteryReward));
      });
    }
  }
  // ForPanel narrows the event to views of this type, and the address check narrows it to this
  // very shop.
  ForPanel<IapShopView>(bus.OnEvent<ClosePanelEvent>())
      .Where([&shop](const IapShopView* closed) { return closed == &shop; })
      .Subscribe(disposer, [&markers] { markers.DismissAllNotificationsForType(ConsumableType::MysteryReward); });
}

void ShopNavigationController::OnNavigationPressed(const ShopNavigationView::ButtonMapping& mapping) {
  IShopCategoryModel* category = categories_.GetCategoryModel(mapping.CategoryType);
  if (category && category->Visible().Value()) {
    NavigateTo(mapping.NavigationType);
  } else {
    NotClickableFeedback(mapping.NavigationType);
  }
}

void ShopNavigationController::NavigateTo(ShopNavigationType type) {
  // Dismissed only while active and only by its own button; a press on another one leaves the
  // mark.
  if (notice_ && notice_->Button() == type && notice_->Active().Value()) notice_->Dismiss();
  shop_.Navigation.AnimateNavButton(disposer_, type);
  for (const NavigationTarget& target : NavigationTargets) {
    if (target.Type == type) shop_.JumpToCategory(target.Category, 0);
  }
}

void ShopNavigationController::NotClickableFeedback(ShopNavigationType type) {
  switch (type) {
    case ShopNavigationType::Offers:
    case ShopNavigationType::Supercash: bus_.Publish(ConnectivityIssuesBannerEvent{}); break;
    case ShopNavigationType::Chests:
      bus_.Publish(
          OpenTextBannerEvent{ScriptLocalization::Get("Unlock X first", ScriptLocalization::Get("Collectibles"))});
      break;
    case ShopNavigationType::Skills:
      bus_.Publish(OpenTextBannerEvent{
          ScriptLocalization::Get("Unlock X first", ScriptLocalization::Get("Research Laboratory"))});
      break;
    // A press on these two while they are grey gives no message.
    case ShopNavigationType::Boosts:
    case ShopNavigationType::InstantCash: break;
  }
}

}  // namespace lw
