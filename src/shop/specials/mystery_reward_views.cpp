/*
 * Builds the mystery reward tiles for the shop and runs the popup that reveals what an opened one
 * gave. The tiles and the popup meet only through events: a purchase leads to a
 * MysteryRewardUnlockedEvent, and the popup's handler takes it through Open, Shuffle and Reveal in
 * that order. The tile and the popup's rebuy button share MysteryRewardPriceText. In the popup,
 * opening_ owns the tweens and the rebuy subscription of the current opening, while shuffling_
 * gates the buttons until the reveal has finished.
 */
#include "shop/specials/mystery_reward_views.h"

#include "analytics/purchase_interaction.h"
#include "currency/super_cash.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"
#include "framework/views/view_factory.h"
#include "items/inventory/inventory_config.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "rewards/rewards_events.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/specials/mystery_rewards.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/audio/sound_service.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

// A colour that cannot be parsed becomes the default Color, so a bad config value does not stop
// the reveal.
Color RarityColour(const MysteryRewardConfig& config, int rarity) {
  return Color::Parse(config.GetRarityColor(rarity)).value_or(Color{});
}

// Localization key for rarities 1 to 4. Any other value gives an empty string, which makes Reveal
// skip the rarity label.
std::string RarityTerm(int rarity) {
  switch (rarity) {
    case 1: return "RarityTypeCommon";
    case 2: return "RarityTypeRare";
    case 3: return "RarityTypeEpic";
    case 4: return "RarityTypeLegendary";
    default: return "";
  }
}

}  // namespace

// A coupon takes precedence over the price, by the same test as the tile's buy handler and
// CanBuyAgain, so the label matches what a tap will spend. Keep the three in step.
std::string MysteryRewardPriceText(const IMysteryRewardShopItem& item) {
  if (item.MysteryRewardConsumable().HasFreeCoupons())
    return InLineStringSpriteService::GetConsumableInlineSprite(item.Id()) + " 1";
  return InLineStringSpriteService::GetSuperCashIconInlineString() + " " +
         NumberFormatter::MinifySuperCash(item.Costs(), false);
}

void TicketBadgeView::SetCount(int tickets) {
  SetActive(tickets > 0);
  count_.SetText(std::to_string(tickets));
}

MysteryRewardShopContent::MysteryRewardShopContent(
    IConsumableItemModelPool& items, IViewFactory<MysteryRewardShopView>& tiles, const MysteryRewardConfig& config,
    IMysteryRewardData& data, ITutorialModel& tutorial, IConsumableNotificationPersistence& markers,
    IConsumableSpriteService& sprites, const InventoryConfig& colors, IEventBus& bus)
    : items_(items),
      tiles_(tiles),
      config_(config),
      data_(data),
      tutorial_(tutorial),
      markers_(markers),
      sprites_(sprites),
      colors_(colors),
      bus_(bus) {}

// Keeps the consumables that are mystery rewards and can be bought in the item shop at this
// moment. Each tile is destroyed with the disposer that also ends its subscriptions, so their
// callbacks can hold the tile by reference. The result tells whether at least one tile was made.
Observable<bool> MysteryRewardShopContent::Fill(Node& section, Node&, IDisposer& disposer) {
  bool any = false;
  for (IConsumableItem* entry : items_.ConsumableItems()) {
    auto* item = dynamic_cast<IMysteryRewardShopItem*>(entry);
    if (!item || !item->CanBeBoughtInItemShop()) continue;
    MysteryRewardShopView& tile = tiles_.Instantiate(section);
    tile.GetNode().DestroyWith(disposer);
    SetUp(tile, *item, disposer);
    any = true;
  }
  return Observable<bool>::Return(any);
}

void MysteryRewardShopContent::SetUp(MysteryRewardShopView& tile, IMysteryRewardShopItem& item, IDisposer& disposer) {
  const MysteryRewardConfig::MysteryRewardData& looks = config_.Get(item.Id());
  tile.GetNode().SetName("MysteryReward" + std::to_string(item.Id()));
  tile.Header.SetTerm(looks.HeaderLocaKey);
  tile.Info.SetText(config_.GetMysteryBoostDescription(item.Id()));
  tile.Item.SetSprite(looks.ShopImage);
  tile.Background.SetSprite(looks.BackgroundImage);
  tile.Tickets.Ticket.SetSprite(sprites_.GetConsumableSprite(item.Id()));
  // The colours of the shop's boosts.
  tile.PrimaryColor.SetColor(ParseConfigColor(colors_.PrimaryBoostColor));
  tile.SecondaryColor.SetColor(ParseConfigColor(colors_.SecondaryBoostColor));
  // The price is rebuilt along with the badge because gaining or spending a ticket can switch it
  // between the ticket's icon and super cash.
  item.Consumable().StoredAmount().Subscribe(disposer, [&tile, &item](int tickets) {
    tile.Price.SetText(MysteryRewardPriceText(item));
    tile.Tickets.SetCount(tickets);
  });
  markers_.ActiveNotifications().Subscribe(
      disposer, [this, &tile, &item] { tile.Notification.SetActive(markers_.Contains(item.Id())); });
  // Coupons are checked at the tap, not when the tile is set up, so the choice follows the tickets
  // held by then. Only the ticket path dismisses the item's notification here.
  tile.BuyButton.OnClick().Subscribe(disposer, [this, &item] {
    if (item.MysteryRewardConsumable().HasFreeCoupons()) {
      item.Buy("");
      markers_.DismissNotificationForId(item.Id());
    } else {
      item.ConfirmPurchase();
    }
  });
  tile.InfoButton.OnClick().Subscribe(disposer, [this, &item] { OpenRewardChances(item); });
  FollowShopTutorial(tile, item.Id(), disposer);
}

void MysteryRewardShopContent::FollowShopTutorial(MysteryRewardShopView& tile, int itemId, IDisposer& disposer) {
  const bool tutorialItem = data_.IsTutorial(itemId);
  const bool replacedItem = tutorial_.IsTutorialShopItemReplacedItem(itemId);
  if (!tutorialItem && !replacedItem) return;
  // The tutorial's item shows when active is true (true == true) and hides when it is false; the
  // replaced item does the reverse (false == false shows it). Thus the two swap places. An item
  // that is both counts as the tutorial's, and one that is neither has returned above.
  tutorial_.ShopTutorialActive().Subscribe(disposer, [&tile, tutorialItem](bool active) {
    tile.TutorialArrow.SetActive(active);
    tile.GetNode().SetActive(tutorialItem == active);
  });
}

void MysteryRewardShopContent::OpenRewardChances(const IMysteryRewardShopItem& item) {
  OpenRewardChancesPanelCommand command{.PresentationType = RewardChancePresentationType::AccumulatedProbabilities};
  for (const MysteryRewardLoot& loot : item.MysteryRewardConsumable().GetLootTable()) {
    // The cast is unchecked: the loot's rarity numbers must match the values of
    // RewardChancesRarityType.
    command.Rewards.push_back({.Consumable = loot.Consumable,
                               .Probability = loot.Probability,
                               .ChancesRarity = static_cast<RewardChancesRarityType>(loot.Rarity)});
  }
  bus_.Publish(command);
}

MysteryRewardUnlockPopupController::MysteryRewardUnlockPopupController(
    ViewMaker<MysteryRewardUnlockPopupView> createView, IMysteryRewardData& data, const MysteryRewardConfig& config,
    IConsumableSpriteService& sprites, IPremiumCurrencyProvider& superCash, IPurchaseInteractionTrackingService& funnel)
    : LegacyLazyPanelController(std::move(createView)),
      data_(data),
      config_(config),
      sprites_(sprites),
      superCash_(superCash),
      funnel_(funnel) {
  // Open dereferences both pointers, so an event lacking either is ignored.
  Subscribe<MysteryRewardUnlockedEvent>([this](const MysteryRewardUnlockedEvent& event) {
    if (event.PurchasedShopItem && event.UnlockedConsumable) Open(event);
  });
}

void MysteryRewardUnlockPopupController::InitializeView() {
  opening_ = &CustomLifecycle::Create(Disposer());
  MysteryRewardUnlockPopupView& view = Panel();
  // While the ticket shuffles, neither button shows, and the close button does nothing.
  shuffling_.Subscribe(Disposer(), [&view](bool shuffling) { view.Buttons.SetActive(!shuffling); });
  view.CloseButton.OnClick().Subscribe(Disposer(), [this] {
    if (!shuffling_.Value()) Close();
  });
}

void MysteryRewardUnlockPopupController::OnBackButtonPressed() {
  Close();
}

void MysteryRewardUnlockPopupController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  // However the popup closed, a mystery reward trigger offer that the opening has armed opens now.
  Publish(MysteryRewardUnlockPopupClosedEvent{});
}

void MysteryRewardUnlockPopupController::Close() {
  funnel_.EndRecording(InteractionExitPoint::MysteryBoostClose, {});
  Panel().ClosePanelWithAnimation();
  Publish(OpenTextBannerEvent{ScriptLocalization::Get("BoostPlacedInInventory")});
}

void MysteryRewardUnlockPopupController::Open(const MysteryRewardUnlockedEvent& event) {
  MysteryRewardUnlockPopupView& view = Panel();
  // Ends the previous opening's tweens and its rebuy subscription; without this, buying again from
  // the open popup would stack handlers, and one tap would buy several times. InitializeView must
  // have run by now, as it alone creates opening_.
  opening_->Reset();
  view.EffectsHolder.SetScale(0);
  view.InfoPanel.SetActive(false);
  view.FlashHolder.SetScale(0);
  view.Flash.SetColor(Color{});
  view.ItemHolder.SetScale(0.5f);
  shuffling_.Set(false);
  const int rarity = data_.GetRarity(event.UnlockedConsumable->Id(), event.PurchasedShopItem->Id());
  auto* item = dynamic_cast<IMysteryRewardShopItem*>(event.PurchasedShopItem);
  const bool tutorial = data_.IsTutorial(event.PurchasedShopItem->Id());
  // Buying again is offered only if the purchased item is a mystery reward shop item and not the
  // tutorial's. The cast gives null for other items, so SetUpBuyAgain never receives one.
  view.BuyAgainButton.GetNode().SetActive(item && !tutorial);
  if (item && !tutorial) SetUpBuyAgain(*item);
  view.Item.SetSprite(config_.Get(event.PurchasedShopItem->Id()).ShopImage);
  view.Info.SetText(event.UnlockedConsumable->Description());
  Shuffle(event, rarity);
  OpenPanel();
}

void MysteryRewardUnlockPopupController::Shuffle(const MysteryRewardUnlockedEvent& event, int rarity) {
  MysteryRewardUnlockPopupView& view = Panel();
  shuffling_.Set(true);
  SoundService::PlaySfx("open_treasure_chest_beginning");
  // The end of this shake starts the reveal. The event is captured by value because the callback
  // runs after the handler that received the reference has returned; the items it points to must
  // still exist then.
  TweenShakePosition(*opening_, view.ItemHolder, 10, ShuffleSeconds, {.Vibrato = 200, .Randomness = 90})
      .SetEase(Ease::OutCubic)
      .OnComplete([this, event, rarity] { Reveal(event, rarity); });
  TweenScale(*opening_, view.ItemHolder, 1.0f, ShuffleSeconds);
  // The flash starts at 1.5 - 0.25 = 1.25 seconds and reaches full size at 1.5, just as Reveal
  // swaps the ticket's picture for the unlocked item's.
  TweenSequence(*opening_).Insert(ShuffleSeconds - FlashSeconds,
                                  TweenScale(*opening_, view.FlashHolder, 100.0f, FlashSeconds));
}

void MysteryRewardUnlockPopupController::Reveal(const MysteryRewardUnlockedEvent& event, int rarity) {
  MysteryRewardUnlockPopupView& view = Panel();
  view.Item.SetSprite(sprites_.GetConsumableSprite(event.UnlockedConsumable->Id()));
  view.Rays.SetColor(RarityColour(config_, rarity).WithAlpha(0.8f));
  TweenScale(*opening_, view.EffectsHolder, 1.0f, 0.1);
  view.InfoPanel.SetActive(true);
  SoundService::PlaySfxPopupGeneral();
  const std::string term = RarityTerm(rarity);
  if (!term.empty()) {
    view.Rarity.SetText(ToUpperText(ScriptLocalization::Get(term)));
    view.Rarity.SetColor(RarityColour(config_, rarity));
  }
  // The buttons come back only after this fade, about 1.5 + 0.5 = 2 seconds after the opening
  // began. Scale and alpha are restored together: the next flash animates scale alone, so it would
  // stay invisible at alpha 0.
  TweenFade(*opening_, view.FlashHolder, 0, 0.5).OnComplete([this, &view] {
    view.FlashHolder.SetScale(0);
    view.FlashHolder.SetAlpha(1);
    shuffling_.Set(false);
  });
}

void MysteryRewardUnlockPopupController::SetUpBuyAgain(IMysteryRewardShopItem& item) {
  MysteryRewardUnlockPopupView& view = Panel();
  view.BuyAgainPrice.SetText(ScriptLocalization::Get("MysteryBoostRebuy") + "\n" + MysteryRewardPriceText(item));
  // Bound to opening_ rather than the panel's disposer, so the handler lasts for one opening and
  // its item. A tap during the shuffle does nothing. When the balance is short, the popup closes
  // before the super cash panel is requested.
  view.BuyAgainButton.OnClick().Subscribe(*opening_, [this, &item] {
    if (!shuffling_.Value() && CanBuyAgain(item)) {
      item.BuyAgain();
      return;
    }
    if (shuffling_.Value()) return;
    const double price = item.Costs();
    Close();
    Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = price});
  });
}

// One coupon is enough whatever the balance. Otherwise an exact match suffices: with a cost of 50,
// a balance of 50 passes and 49 does not.
bool MysteryRewardUnlockPopupController::CanBuyAgain(const IMysteryRewardShopItem& item) const {
  return item.MysteryRewardConsumable().HasFreeCoupons() || superCash_.SuperCash().Value() >= item.Costs();
}

}  // namespace lw
