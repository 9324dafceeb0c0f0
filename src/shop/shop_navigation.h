#pragma once

#include <vector>

#include "domain/offer_types.h"
#include "engine/core/enum.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/view.h"
#include "shop/shop_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IapShopView;
class IConsumableNotificationPersistence;
class IEventBus;
class IInstantCashProxy;

// The groups of the shop that the navigation bar leads to.
LW_ENUM(ShopNavigationType, Offers = 10, Supercash = 20, Boosts = 30, InstantCash = 40, Chests = 50, Skills = 60);

// A "!" that a feature puts on one button of the bar while it has news behind it; going there dismisses it. A grey
// button promises nothing, so its "!" waits until the button's category shows.
class IShopNavigationNotice {
 public:
  virtual ~IShopNavigationNotice() = default;

  virtual ShopNavigationType Button() const = 0;
  virtual ReadOnlyProperty<bool> Active() const = 0;
  virtual void Dismiss() = 0;
};

// One button of the bar (template "shop/navigation_button"): greyed while its category is hidden, with a "new" dot.
class ShopNavigationButtonView final : public View {
 public:
  VtlButton& Button = Child<VtlButton>("Button");
  Image& Icon = Child<Image>("Button/Icon");

  void SetIsActive(bool active);
  void SetNewNotificationVisible(bool visible) { Child("Button/New").SetActive(visible); }
};

// The bar over the shop's sections (template "shop/navigation"). Its buttons are named after their navigation type.
class ShopNavigationView final : public View {
 public:
  struct ButtonMapping {
    ShopNavigationButtonView* NavigationButton = nullptr;
    ShopNavigationType NavigationType = ShopNavigationType::Offers;
    // The category whose section, while shown, lets the button lead there.
    lw::ShopCategoryType CategoryType = lw::ShopCategoryType::SuperCash;
  };

  const std::vector<ButtonMapping>& TabButtonsMapping() const { return mapping_; }
  // Moves the highlight under the button of that type and lets the button jump.
  void AnimateNavButton(IDisposer& owner, ShopNavigationType type);

 private:
  void Bind() override;
  // Stops the highlight and the jump where they are, and puts both back.
  void ResetState(Node& button);

  std::vector<ButtonMapping> mapping_;
  Node& outline_ = Child("Outline");
  Tween outlineTween_;
  Tween buttonTween_;
};

// The bar's behaviour: each button scrolls the shop to its category, or says why it cannot; buttons are greyed while
// their category is hidden; the boosts button shows new mystery rewards, which closing the shop marks as seen.
class ShopNavigationController {
 public:
  // The chests' button shows the free video chest's notification, which a press on it dismisses.
  ShopNavigationController(IapShopView& shop, IShopCategoryModelPool& categories,
                           IConsumableNotificationPersistence& markers, const IInstantCashProxy* instantCashIcons,
                           IShopNavigationNotice* notice, IEventBus& bus, IDisposer& disposer);

 private:
  void OnNavigationPressed(const ShopNavigationView::ButtonMapping& mapping);
  void NavigateTo(ShopNavigationType type);
  void NotClickableFeedback(ShopNavigationType type);

  IapShopView& shop_;
  IShopCategoryModelPool& categories_;
  IShopNavigationNotice* notice_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

}  // namespace lw
