#pragma once

#include <string>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "shop/shop_interfaces.h"
#include "shop/specials/specials_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class ICustomLifecycle;
class IConsumableSpriteService;
class IPremiumCurrencyProvider;
class IPurchaseInteractionTrackingService;
class ITutorialModel;
struct InventoryConfig;
struct MysteryRewardConfig;
template <class TView>
class IViewFactory;

// The tickets for a mystery reward that the player holds: the ticket's picture and their number, shown only while
// there is one at least.
class TicketBadgeView final : public View {
 public:
  Image& Ticket = Child<Image>("Ticket");

  void SetCount(int tickets);

 private:
  Label& count_ = Child<Label>("Count");
};

// content/views/specials/mystery_tile.xml: one mystery reward in the shop's boosts.
class MysteryRewardShopView final : public View {
 public:
  Label& Header = Child<Label>("Header");
  Label& Info = Child<Label>("Info");
  Image& Item = Child<Image>("Item");
  Image& Background = Child<Image>("Background");
  Image& PrimaryColor = Child<Image>("PrimaryColor");
  Image& SecondaryColor = Child<Image>("SecondaryColor");
  TicketBadgeView& Tickets = Attach<TicketBadgeView>("TicketBadge");
  Label& Price = Child<Label>("Price");
  VtlButton& BuyButton = Child<VtlButton>("BuyButton");
  VtlButton& InfoButton = Child<VtlButton>("InfoButton");
  Node& Notification = Child("Notification");
  Node& TutorialArrow = Child("BuyButton/TutorialArrow");
};

// The mystery rewards' tiles in the shop's boosts. A tap opens one: with a ticket at once, otherwise after the
// confirmation of its price (which offers super cash first when the balance is short). The info button lists what it
// may bring.
class MysteryRewardShopContent final : public Implements<IShopSectionContent> {
 public:
  LW_INJECT(MysteryRewardShopContent(IConsumableItemModelPool& items, IViewFactory<MysteryRewardShopView>& tiles,
                                     const MysteryRewardConfig& config, IMysteryRewardData& data,
                                     ITutorialModel& tutorial, IConsumableNotificationPersistence& markers,
                                     IConsumableSpriteService& sprites, const InventoryConfig& colors, IEventBus& bus));

  lw::ShopCategoryType Category() const override { return ShopCategoryType::Boost; }
  Observable<bool> Fill(Node& section, Node& items, IDisposer& disposer) override;

 private:
  void SetUp(MysteryRewardShopView& tile, IMysteryRewardShopItem& item, IDisposer& disposer);
  // The tutorial's mystery reward shows, with its arrow, only while the shop tutorial runs; the item whose place it
  // takes shows only when it does not.
  void FollowShopTutorial(MysteryRewardShopView& tile, int itemId, IDisposer& disposer);
  void OpenRewardChances(const IMysteryRewardShopItem& item);

  const IConsumableItemModelPool& items_;
  IViewFactory<MysteryRewardShopView>& tiles_;
  const MysteryRewardConfig& config_;
  const IMysteryRewardData& data_;
  const ITutorialModel& tutorial_;
  IConsumableNotificationPersistence& markers_;
  const IConsumableSpriteService& sprites_;
  const InventoryConfig& colors_;
  IEventBus& bus_;
};

// content/views/specials/mystery_unlock.xml: the reveal of an opening.
class MysteryRewardUnlockPopupView final : public PanelView {
 public:
  Node& ItemHolder = Child("ItemHolder");
  Image& Item = Child<Image>("ItemHolder/Item");
  Node& EffectsHolder = Child("EffectsHolder");
  Image& Rays = Child<Image>("EffectsHolder/Rays");
  Node& FlashHolder = Child("FlashHolder");
  Image& Flash = Child<Image>("FlashHolder/Flash");
  Node& InfoPanel = Child("InfoPanel");
  Label& Info = Child<Label>("InfoPanel/Info");
  Label& Rarity = Child<Label>("InfoPanel/Rarity");
  Node& Buttons = Child("Buttons");
  VtlButton& BuyAgainButton = Child<VtlButton>("Buttons/BuyAgainButton");
  Label& BuyAgainPrice = Child<Label>("Buttons/BuyAgainButton/Price");
  VtlButton& CloseButton = Child<VtlButton>("Buttons/CloseButton");
};

// Opens on every opening of a mystery reward: two seconds of shuffling the ticket, then the boost with the colour of
// its rarity, and "Buy another", which opens the same mystery reward again without asking, or, when the balance is
// short, closes and offers super cash. Closing says where the boost went.
class MysteryRewardUnlockPopupController final : public LegacyLazyPanelController<MysteryRewardUnlockPopupView> {
 public:
  LW_INJECT(MysteryRewardUnlockPopupController(ViewMaker<MysteryRewardUnlockPopupView> createView,
                                               IMysteryRewardData& data, const MysteryRewardConfig& config,
                                               IConsumableSpriteService& sprites, IPremiumCurrencyProvider& superCash,
                                               IPurchaseInteractionTrackingService& funnel));

  static constexpr double ShuffleSeconds = 1.5;
  static constexpr double FlashSeconds = 0.25;

 private:
  void InitializeView() override;
  void OnBackButtonPressed() override;
  // Tells the trigger offers that wait for the popup to close.
  void OnPanelClosed() override;
  void Open(const MysteryRewardUnlockedEvent& event);
  void Shuffle(const MysteryRewardUnlockedEvent& event, int rarity);
  void Reveal(const MysteryRewardUnlockedEvent& event, int rarity);
  void SetUpBuyAgain(IMysteryRewardShopItem& item);
  bool CanBuyAgain(const IMysteryRewardShopItem& item) const;
  void Close();

  const IMysteryRewardData& data_;
  const MysteryRewardConfig& config_;
  const IConsumableSpriteService& sprites_;
  IPremiumCurrencyProvider& superCash_;
  IPurchaseInteractionTrackingService& funnel_;
  ICustomLifecycle* opening_ = nullptr;
  ReactiveProperty<bool> shuffling_{false};
};

// The price of a mystery reward for its button: the ticket's icon and 1 while one is held, else its super cash.
std::string MysteryRewardPriceText(const IMysteryRewardShopItem& item);

}  // namespace lw
