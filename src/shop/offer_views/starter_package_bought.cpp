/*
 * Queues the rewards of a bought starter package and shows them one popup at a time. A successful
 * purchase leads to OnPurchase, which resolves the offer's packages into items, adds them to the
 * queue and starts ShowNext if no popup is up. From then on the closing of each popup drives the
 * next one, until the queue is empty. Super cash flies off through the reward flights, any other
 * reward to the item shop's button after a delay.
 */
#include "shop/offer_views/starter_package_bought.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/reactive/timers.h"
#include "framework/events/game_events.h"
#include "framework/lifetime/disposer.h"
#include "framework/scenes/game_state.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "shop/offer_views/offer_bought.h"
#include "shop/shop_interfaces.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/particle_events.h"
#include "ui/feedback/particle_targets.h"
#include "ui/hud/hud_view.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"

namespace lw {

void StarterPackageBoughtView::Show(const std::string& sprite, const std::string& description) {
  ConsumableImage.SetSprite(sprite);
  Child<Label>("Description").SetText(description);
}

void StarterPackageRewards::Add(const std::vector<std::pair<const IConsumable*, int>>& items) {
  for (const auto& item : items) waiting_[item.first->Type()].push_back(item);
}

// Needs a non-empty queue, since it reads the first kind without a check; callers ask Empty()
// first.
StarterPackageRewards::Reward StarterPackageRewards::TakeNext() {
  auto& [type, items] = *waiting_.begin();
  Reward reward{.First = items.front().first};
  // Each entry counts as its package amount times the item's own amount: 2 packages of 100 and 1
  // of 50 make one reward of 250.
  if (type == ConsumableType::SuperCash || type == ConsumableType::SkillPoint) {
    // Shown as one sum; skill points have one kind in this game.
    for (const auto& [item, amount] : items) reward.Amount += amount * item->Amount();
    items.clear();
  } else {
    reward.Amount = static_cast<double>(items.size());
    items.erase(items.begin());
  }
  // A kind leaves the map with its last item, which keeps Empty() true to its name and the first
  // entry always filled. The key is copied, because `type` refers into the entry that is being
  // removed.
  if (items.empty()) waiting_.Remove(ConsumableType{type});
  return reward;
}

StarterPackageBoughtController::StarterPackageBoughtController(
    ViewMaker<StarterPackageBoughtView> createView, IIapOfferModelProvider& offers, IConsumableItemModelPool& items,
    IConsumableSpriteService& sprites, IGameStateProvider& gameState, RewardFlights& flights, HudView* hud)
    : LegacyLazyPanelController(std::move(createView)),
      offers_(offers),
      items_(items),
      sprites_(sprites),
      flights_(flights),
      hud_(hud),
      showing_(CustomLifecycle::Create(Disposer())) {
  const auto starterPurchases = OnEvent<IapPurchaseCompletedEvent>().Where([](const IapPurchaseCompletedEvent& event) {
    return event.Successful && event.IapProduct.IapType == IapType::StarterPackage;
  });
  // CombineLatest fires when either side does, so a purchase made before the game is ready is held
  // until then. Take(1) keeps a later ready signal from showing the last purchase again.
  CombineLatest(starterPurchases, gameState.Initialized().Where([](bool ready) { return ready; }).Take(1),
                [](const IapPurchaseCompletedEvent&, bool) { return Unit{}; })
      .Subscribe(Disposer(), [this] { OnPurchase(); });
}

std::string StarterPackageBoughtController::RewardText(const IConsumable& item, double amount) {
  return ConsumableTexts::GetPaidInAllDescription(item, amount);
}

void StarterPackageBoughtController::InitializeView() {
  // The button only closes the popup; OnPanelClosed then brings up the next reward.
  Panel().CollectButton.OnClick().Subscribe(Disposer(), [this] { Panel().ClosePanelWithAnimation(); });
}

void StarterPackageBoughtController::OnPurchase() {
  const IIapOffer* starter = nullptr;
  for (const IIapOffer* offer : offers_.IapOffers()) {
    if (offer->IapType() == IapType::StarterPackage) {
      starter = offer;
      break;
    }
  }
  if (!starter) return;
  std::vector<std::pair<const IConsumable*, int>> items;
  for (const IapPackageLine& package : starter->Packages()) {
    // A package whose item the pool doesn't know is left out of the popups.
    if (const IConsumableItem* item = items_.GetConsumableItem(package.ItemId)) {
      items.emplace_back(&item->Consumable(), package.Amount);
    }
  }
  // Must be worked out before Add, which fills the queue. While a popup is open, the new items
  // just wait for it to close.
  const bool idle = rewards_.Empty() && !(IsInitialized().Value() && Panel().Visible());
  rewards_.Add(items);
  // The queue can still be empty here, when no package gave an item, and TakeNext must not run
  // then.
  if (idle && !rewards_.Empty()) ShowNext();
}

void StarterPackageBoughtController::ShowNext() {
  const StarterPackageRewards::Reward reward = rewards_.TakeNext();
  StarterPackageBoughtView& view = Panel();
  view.Show(sprites_.GetConsumableSprite(reward.First->Id()), RewardText(*reward.First, reward.Amount));
  OpenPanel();
  SoundService::PlaySfxBuyFromShop();
  if (reward.First->Type() == ConsumableType::SuperCash) {
    flights_.Launch(view.ConsumableImage.GetNode(), {.Resource = HudResourceType::SuperCash,
                                                     .Amount = reward.Amount,
                                                     .ReleaseDelay = 1.5,
                                                     .ReleaseOn = view.OnPanelClosedCallback()});
  } else {
    FlyToItemShop(*reward.First, reward.Amount);
  }
}

void StarterPackageBoughtController::FlyToItemShop(const IConsumable& item, double amount) {
  const bool cash = item.Type() == ConsumableType::InstantCash;
  // Clamped before the cast, because converting a double outside the range of int is undefined;
  // 1e9 still fits.
  const int particles = static_cast<int>(std::clamp(amount, 0.0, 1e9));
  // The timer belongs to `showing_`, so a popup closed within the second launches no flight.
  After(showing_, 1, [this, cash, particles, sprite = sprites_.GetConsumableSprite(item.Id())] {
    // One picture per item, a little larger than a swarm's.
    if (Node* button = ShownItemShopButton(hud_)) {
      Publish(PictureFlight(cash ? ParticleType::Cash : ParticleType::Other, sprite, Panel().ConsumableImage.GetNode(),
                            *button, particles, cash ? 1.0f : 1.5f));
    }
  });
}

void StarterPackageBoughtController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  // Has to come before ShowNext, which puts the next popup's timer into the same lifecycle;
  // resetting afterwards would cancel it.
  showing_.Reset();
  if (!rewards_.Empty()) ShowNext();
}

}  // namespace lw
