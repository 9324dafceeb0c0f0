/*
 * Carries the active card of each area out of the collection, onto the workers in the mine and
 * into the statistics panels. Both controllers read the pool once when they are built and follow
 * CollectibleSelectedEvent from then on. A panel's card listens to one collectible at a time,
 * through a lifecycle that is reset before the next one is shown. The panels' cards are built in
 * callbacks, at the moment each panel is made.
 */
#include "features/collection/ui/mine/card_looks.h"

#include "engine/container/container.h"
#include "features/collection/collection_events.h"
#include "features/collection/collection_interfaces.h"
#include "features/collection/ui/collectible_view.h"
#include "features/collection/ui/collection_config.h"
#include "features/collection/ui/collection_ui_events.h"
#include "framework/events/event_bus.h"
#include "mine/production/info_panel/info_panel_controller.h"
#include "mine/production/visuals/worker_looks.h"

namespace lw {

ActiveCardLooksController::ActiveCardLooksController(const ICollectiblePool& cards, const CollectionConfig& config,
                                                     WorkerLooks& looks)
    : config_(config), looks_(looks) {
  // The cards that are active already are put on here, since the subscription below brings only
  // later selections.
  for (const ICollectible* card : cards.GetActiveCollectibles()) Wear(*card);
  Subscribe<CollectibleSelectedEvent>([this](const CollectibleSelectedEvent& event) {
    if (event.Collectible) Wear(*event.Collectible);
  });
}

void ActiveCardLooksController::Wear(const ICollectible& card) {
  WorkerLook look{.Rarity = std::string(EnumName(card.Rarity())), .Variant = card.Variant()};
  if (card.Type() == CollectibleType::Elevator) {
    const auto car = config_.GetCarSpriteForCollectible(card.Rarity(), card.Variant());
    const auto frame = config_.GetFrameSpriteForCollectible(card.Rarity(), card.Variant());
    // Car and frame go into the look together or not at all, so that one is not shown without its
    // counterpart.
    if (car && frame) {
      look.Car = std::string(car->Name());
      look.Frame = std::string(frame->Name());
    }
  }
  // The cast relies on both enums giving an area the same value. Reordering one of them would
  // dress the wrong workers, and the compiler would not notice.
  looks_.SetLook(static_cast<WorkerLookArea>(card.Type()), std::move(look));
}

InfoPanelCollectibleCardController::InfoPanelCollectibleCardController(
    CollectibleView& card, CollectibleType area, MineStatsInfoPanelView& panel, const CollectionConfig& config,
    const ICollectionTutorialModel& tutorial, const ICollectiblePool& cards, IEventBus& bus, IDisposer& owner)
    : view_(card), area_(area), config_(config), bus_(bus), showing_(CustomLifecycle::Create(owner)) {
  panel.SetPortraitSprite(config.GetPortraitSprite(area));
  tutorial.CollectibleTutorialCompleted().Subscribe(
      owner, [&panel](bool completed) { panel.ShowCardInsteadOfPortrait(completed); });
  // The card fills the place, as large as its shape allows.
  Node& node = card.GetNode();
  const Vec2 place = panel.CardPlace().Size();
  const Vec2 size = node.Size();
  // The smaller ratio keeps the proportions and fits both ways: a card of 200 by 300 in a place of
  // 100 by 120 gets min(0.5, 0.4) = 0.4 and becomes 80 by 120. A card without width or height
  // keeps its scale, which avoids dividing by zero.
  if (size.X > 0 && size.Y > 0) node.SetScale(std::min(place.X / size.X, place.Y / size.Y));
  node.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  node.SetPosition({0, 0});
  card.SetClicked(false);
  card.HideSecondaryEffect();
  card.CollectibleButton.OnClick().Subscribe(owner, [this] {
    // The opening is published before the card to describe. shown_ is read at the click, so the
    // command names the card on display then, not the one from construction.
    bus_.Publish(OpenCollectionFromMineEvent{.CategoryToShow = area_, .ShowCategory = true});
    bus_.Publish(ChangeCollectibleDescriptionCommand{shown_});
  });
  Show(cards.GetActiveCollectible(area));
  bus.OnEvent<CollectibleSelectedEvent>().Subscribe(owner, [this](const CollectibleSelectedEvent& event) {
    if (event.Collectible && event.Collectible->Type() == area_) Show(*event.Collectible);
  });
}

void InfoPanelCollectibleCardController::Show(ICollectible& card) {
  // Ends the subscriptions to the previous card, whose level and parts would otherwise go on
  // writing into this view.
  showing_.Reset();
  shown_ = &card;
  view_.SetSprite(config_.GetSprite(card.Identifier()));
  view_.SetRarityColor(config_.GetColor(card.Rarity()));
  view_.SetDiscovered(true);
  view_.SetSelected(false);
  card.Level().Subscribe(showing_, [this](int level) { view_.SetLevel(level); });
  // Progress needs both numbers, so a change in either one redraws it with the current values of
  // the two.
  MergeAsUnit(card.Parts(), card.RequiredPartsForNextLevelUp()).Subscribe(showing_, [this, &card] {
    view_.SetProgress(card.Parts().Value(), card.RequiredPartsForNextLevelUp().Value());
  });
  card.ProductionFactor().Subscribe(
      showing_, [this, &card](double factor) { view_.SetMultiplier(factor, card.State().Value()); });
}

void CreateCollectibleCardsForInfoPanels(Container& game) {
  MineStatsInfoPanels& panels = game.Resolve<MineStatsInfoPanels>();
  const std::pair<ManagerArea, CollectibleType> areas[] = {{ManagerArea::Corridor, CollectibleType::Corridor},
                                                           {ManagerArea::Elevator, CollectibleType::Elevator},
                                                           {ManagerArea::Ground, CollectibleType::Ground}};
  // What the cards need is resolved now, while the level is built; the panels open later.
  const CollectionConfig& config = game.Resolve<CollectionConfig>();
  IDisposer& owner = game.Resolve<IDisposer>();
  const ICollectionTutorialModel& tutorial = game.Resolve<ICollectionTutorialModel>();
  const ICollectiblePool& cards = game.Resolve<ICollectiblePool>();
  IEventBus& bus = game.Resolve<IEventBus>();
  for (const auto& [managerArea, area] : areas) {
    // The callback may run long after this function has returned. The references therefore go to
    // the resolved objects, while the area is copied, because the array it comes from is local.
    panels.WhenMade(managerArea, [&config, &owner, &tutorial, &cards, &bus, area](MineStatsInfoPanelView& panel) {
      auto& card = Instantiate<CollectibleView>(config.Templates.CollectiblePrefab, panel.CardPlace());
      // Card and controller share one owner, since the controller keeps a reference to the card.
      card.GetNode().DestroyWith(owner);
      Make<InfoPanelCollectibleCardController>(owner, card, area, panel, config, tutorial, cards, bus, owner);
    });
  }
}

}  // namespace lw
