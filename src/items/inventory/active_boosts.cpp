/*
 * Groups the item boosts by factor into slot models, adds one for the permanent doubler, and ties
 * a model to its slot on screen. Time flows from the mine through the model to the view. A tap
 * flows the other way: the controller asks the model for a boost in stock, then publishes an event
 * or opens the offer. No boost is used up here; that is left to whoever handles the event.
 */
#include "items/inventory/active_boosts.h"

#include <algorithm>
#include <limits>

#include "engine/ui/image.h"
#include "framework/events/event_bus.h"
#include "items/consumables/consumable_texts.h"
#include "items/inventory/inventory_config.h"
#include "items/items_events.h"
#include "mine/economy/boosts.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/shop_interfaces.h"
#include "utility/formatting/factor_text.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

// A boost's time and factor; the lists hold boosts alone.
std::int64_t SecondsOf(const IConsumable& boost) {
  return boost.Seconds().value_or(0);
}
double FactorOf(const IConsumable& boost) {
  return boost.IncomeFactor().value_or(0);
}

}  // namespace

// The list must hold at least one boost, since Id reads its front. The pool makes a group only
// when it has a boost to put in.
ActiveBoostInventoryModel::ActiveBoostInventoryModel(double factor, std::vector<IConsumable*> boosts,
                                                     ICurrentProductionBoostProvider& mine, IDisposer& disposer)
    : factor_(factor), boosts_(std::move(boosts)) {
  timeLeft_.Follow(disposer, mine.GetActiveTimerWithGroup({factor_, BuffType::Additive}));
  // Activity is derived from the time left, so the two cannot be set apart: 1 second is active, 0
  // is not.
  timeLeft_.Subscribe(disposer, [this](std::int64_t seconds) { isActive_.Set(seconds > 0); });
}

bool ActiveBoostInventoryModel::ContainsBoostWithId(int id) const {
  return std::ranges::any_of(boosts_, [id](const IConsumable* boost) { return boost->Id() == id; });
}

IConsumable* ActiveBoostInventoryModel::ShortestStoredBoost() const {
  IConsumable* shortest = nullptr;
  for (IConsumable* boost : boosts_) {
    if (boost->StoredAmount().Value() < 1) continue;
    // The strict comparison keeps the first of equal boosts: of 600, 300 and 300 seconds in stock,
    // the second is returned. A boost without a time counts as 0 seconds and so beats the timed
    // ones.
    if (!shortest || SecondsOf(*boost) < SecondsOf(*shortest)) shortest = boost;
  }
  return shortest;
}

ActivePermaBoostInventoryModel::ActivePermaBoostInventoryModel(int itemId, ICurrentProductionBoostProvider& mine,
                                                               IDisposer& disposer)
    : itemId_(itemId) {
  mine.PermanentFactor().Subscribe(disposer, [this](double factor) {
    isActive_.Set(factor > 1);
    // There is no countdown to follow here, so the largest value stands in for one, and
    // SetTimeLeft turns it into the infinity icon.
    timeLeft_.Set(factor > 1 ? std::numeric_limits<std::int64_t>::max() : 0);
  });
}

ActiveBoostModelPool::ActiveBoostModelPool(IConsumableItemModelPool& items, IIapOfferModelProvider& offers,
                                           ICurrentProductionBoostProvider& mine, IDisposer& disposer) {
  // A list searched from the front keeps the order in which strengths first come up: factors 2, 5,
  // 2 give a group of two boosts for 2, then one for 5. Factors are compared exactly, so even a
  // tiny difference makes a separate slot.
  std::vector<std::pair<double, std::vector<IConsumable*>>> groups;
  for (const IConsumableItem* entry : items.ConsumableItems()) {
    IConsumable& item = entry->Consumable();
    if (item.Type() != ConsumableType::Boost) continue;
    const double factor = FactorOf(item);
    auto group = std::ranges::find(groups, factor, &std::pair<double, std::vector<IConsumable*>>::first);
    // Growing the vector can invalidate iterators, so the group is taken anew from what insert
    // returns.
    if (group == groups.end()) group = groups.insert(groups.end(), {factor, {}});
    group->second.push_back(&item);
  }
  for (auto& [factor, boosts] : groups) {
    // Each model lives on the heap because its subscription captures its address, which must not
    // change when models_ grows.
    models_.push_back(std::make_unique<ActiveBoostInventoryModel>(factor, std::move(boosts), mine, disposer));
  }
  for (const IIapOffer* offer : offers.IapOffers()) {
    // The test for an empty list must come first, as front() on one is undefined.
    if (offer->Packages().empty() || offer->Packages().front().Type != static_cast<int>(ConsumableType::DoubleCash))
      continue;
    permanent_ = std::make_unique<ActivePermaBoostInventoryModel>(offer->Packages().front().ItemId, mine, disposer);
    break;
  }
}

void ActiveBoostSlotView::SetBoost(Sprite icon, double factor) {
  Child<Image>("BoostIcon").SetSprite(icon);
  Child<Label>("Factor").SetText(FactorText(factor));
}

void ActiveBoostSlotView::SetTimeLeft(std::int64_t seconds) {
  const bool active = seconds >= 1;
  Child("Running").SetActive(active);
  Child("Inactive").SetActive(!active);
  Label& text = Child<Label>("TimeLeft");
  text.GetNode().SetActive(active);
  // Forever is caught before the conversion, which would otherwise write it as a huge time. At 0
  // or less the text is still written, but its node is hidden.
  if (seconds == std::numeric_limits<std::int64_t>::max())
    return text.SetText(InLineStringSpriteService::GetInfinityIcon());
  text.SetText(NumberFormatter::ConvertTimeToString(static_cast<double>(seconds)));
}

ActiveBoostSlotController::ActiveBoostSlotController(IActiveBoostInventoryModel& model, ActiveBoostSlotView& view,
                                                     const InventoryConfig& config, IConsumableSpriteService& sprites,
                                                     IConsumableItemModelPool& items,
                                                     IConsumableNotificationPersistence& markers,
                                                     IFullscreenOfferDoor& offers, IEventBus& bus, IDisposer& disposer)
    : model_(model),
      sprites_(sprites),
      items_(items),
      markers_(markers),
      offers_(offers),
      bus_(bus),
      isHidden_(config.IsHidden(model.Factor())) {
  view.SetBoost(Sprite::Named(sprites.GetConsumableSprite(model.Id())), model.Factor());
  // The callbacks here hold references to the view and to this controller, so the disposer must
  // end them before either is destroyed.
  model.TimeLeft().Subscribe(disposer, [&view](std::int64_t seconds) { view.SetTimeLeft(seconds); });
  if (isHidden_) model.IsActive().Subscribe(disposer, [&view](bool active) { view.SetActive(active); });
  view.Slot.OnClick().Subscribe(disposer, [this] { OnClick(); });
}

void ActiveBoostSlotController::OnClick() {
  // Stock is checked first, so a hidden strength that is running can still use a stored boost. The
  // item is the boost to be used, while the picture is the slot's: if the slot shows item A and
  // only B of the same factor is in stock, the panel opens for B with A's picture.
  if (IConsumable* boost = model_.ShortestStoredBoost()) {
    bus_.Publish(OpenInventoryItemConfirmationPanelEvent{
        .ConfirmType = ConfirmType::Use,
        .ConsumableItem = items_.GetConsumableItem(boost->Id()),
        .IconImage = sprites_.GetConsumableSprite(model_.Id()),
        .Description = ConsumableTexts::GetBoostIncomeFactorDescription(*boost)});
    return markers_.DismissNotificationForId(model_.Id());
  }
  if (isHidden_) return;
  // The doubler gets this far whenever it is not hidden, because its model has no stored boost to
  // return.
  if (model_.IsPermanent()) return OpenDoublerOffer();
  bus_.Publish(OpenInsufficientBoostsPanelCommand{model_.Id()});
}

void ActiveBoostSlotController::OpenDoublerOffer() {
  // Owned, it has nothing to sell: only a player who could buy it hears that the store is away.
  if (model_.IsActive().Value() && !offers_.StoreReady().Value()) return;
  offers_.Open(model_.Id());
}

}  // namespace lw
