/*
 * Runs the workshop's panel from the request that opens it to the release of its view.
 * CollectionController listens on the bus for as long as it lives; an opening request sets the tab
 * and destination, and InitializeView then builds the tab bar, side controls and card grid against
 * the view's own disposer. The tab model is the shared state: clicks and requests change it, and
 * its subscribers redraw headline, background and tab buttons. OnViewReleased drops those parts
 * again, while the flags for map and destination decide whether closing brings the map back.
 */
#include "features/collection/ui/collection_panel.h"

#include <vector>

#include "features/collection/collection_events.h"
#include "features/collection/ui/card_grid.h"
#include "features/collection/ui/collectible_widget.h"
#include "features/collection/ui/collection_config.h"
#include "features/collection/ui/open_chest_panel.h"
#include "framework/events/event_bus.h"
#include "localization/script_localization.h"
#include "map/model/map_events.h"
#include "shop/offer_views/offer_bought.h"
#include "shop/shop_panel.h"
#include "ui/feedback/confirm_popup.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/popups/popup_banner.h"

namespace lw {

CollectionTabController::CollectionTabController(CollectionView& view, ICollectionTabModel& tabs,
                                                 ICollectionTutorialModel& tutorial, IEventBus& bus,
                                                 IDisposer& disposer) {
  CollectionTabView& tabView = view.TabView;
  for (const CollectionTabView::Mapping& mapping : tabView.Mappings()) {
    // The click captures the tab's type by value and changes only the model; the buttons
    // themselves are redrawn by the subscription to the current tab below, so a change from
    // elsewhere looks the same as a click.
    mapping.TabButton->TabButton.OnClick().Subscribe(disposer,
                                                     [&tabs, type = mapping.TabType] { tabs.ChangeActiveTab(type); });
  }
  tabs.CurrentActiveTab().Subscribe(disposer, [&tabView](CollectibleType current) {
    for (const CollectionTabView::Mapping& mapping : tabView.Mappings()) {
      mapping.TabButton->SetSelected(mapping.TabType == current);
    }
    // Showing an area counts as having seen its news, so its dot goes out here.
    tabView.TabOf(current).SetNewNotificationVisible(false);
  });
  tutorial.CollectibleTutorialCompleted().Subscribe(disposer, [&tabView](bool done) { tabView.SetVisible(done); });
  // An event without a card is ignored, and so is a card of the area on show: with the Corridor
  // tab current, a Corridor card sets no dot, while a card of another area marks that area's tab.
  // The handlers below copy this lambda, since the local one ends with the constructor.
  const auto markNews = [&tabs, &tabView](ICollectible* card) {
    if (card && card->Type() != tabs.CurrentActiveTab().Value()) {
      tabView.TabOf(card->Type()).SetNewNotificationVisible(true);
    }
  };
  bus.OnEvent<CollectibleLeveledUpEvent>().Subscribe(
      disposer, [markNews](const CollectibleLeveledUpEvent& e) { markNews(e.Collectible); });
  bus.OnEvent<CollectibleUnlockedEvent>().Subscribe(
      disposer, [markNews](const CollectibleUnlockedEvent& e) { markNews(e.Collectible); });
}

OpenChestButtonController::OpenChestButtonController(CollectionView& view, ICollectibleChestsPool& chests,
                                                     const CollectionConfig& config, IEventBus& bus,
                                                     IDisposer& disposer)
    : view_(view.OpenChestButton), chests_(chests), config_(config) {
  chests.AmountOfChests().Subscribe(disposer, [this](int total) { Show(total); });
  // The best chest may change while the total stays, as when a chest of one type is opened and one of another comes.
  chests.BestChestType().Subscribe(disposer, [this](ChestType) { Show(chests_.AmountOfChests().Value()); });
  view_.ChestButton.OnClick().Subscribe(disposer, [&bus] {
    bus.Publish(DarkenCollectibleCommand{false});
    bus.Publish(CollectibleClickedEvent{});
    bus.Publish(OpenChestPanelEvent{});
  });
  // Show prefers the tutorial chest, so a change in its count must redraw the button even when
  // neither the total nor the best type moves. Without a tutorial stack there is no arrow to steer
  // and the two subscriptions above are enough.
  if (ICollectibleChestTypeModel* tutorialChests = chests.GetChestByType(ChestType::Tutorial)) {
    tutorialChests->ChestsAmount().Subscribe(disposer, [this](int held) {
      view_.SetTutorialArrowVisible(held > 0);
      Show(chests_.AmountOfChests().Value());
    });
  }
}

void OpenChestButtonController::Show(int total) {
  // With no chest held there is no best one to ask for, so only the count is set and the picture
  // stays as it was.
  if (total < 1) {
    view_.SetChestAmount(0);
    return;
  }
  const ICollectibleChestTypeModel* tutorial = chests_.GetChestByType(ChestType::Tutorial);
  // Holding 1 tutorial chest and 3 of another type, the total is 4 but the button shows the
  // tutorial chest with a count of 1: the number belongs to the stack in the picture, not to all
  // chests.
  const ChestType shown =
      tutorial && tutorial->ChestsAmount().Value() >= 1 ? ChestType::Tutorial : chests_.GetBestChestType();
  view_.SetChestSprite(Sprite::Named(config_.ChestsConfig.GetChestSpritePack(shown).ChestSprite));
  const ICollectibleChestTypeModel* stack = chests_.GetChestByType(shown);
  view_.SetChestAmount(stack ? stack->ChestsAmount().Value() : 0);
}

CollectionCardGrid::CollectionCardGrid(const CollectionConfig& config, ICollectionModel& model,
                                       ICollectionTutorialModel& tutorial, ICollectiblePool& pool,
                                       IMineIdentifierData& mines, ICollectionTabModel& tabs,
                                       ICollectibleSortingStrategy& sorting, IViewPool<CollectibleView>& cardViews,
                                       IEventBus& bus)
    : config_(config),
      model_(model),
      tutorial_(tutorial),
      pool_(pool),
      mines_(mines),
      tabs_(tabs),
      sorting_(sorting),
      cardViews_(cardViews),
      bus_(bus) {}

// Defined here, where the included headers complete the types that the unique_ptr members hold;
// the header only declares them.
CollectionCardGrid::~CollectionCardGrid() = default;

void CollectionCardGrid::Make(CollectionView& view, IDisposer& owner) {
  std::vector<std::unique_ptr<CollectibleController>> cards;
  // Takes in the cards of all areas, not just the current tab's, so changing the tab needs no new
  // controllers.
  for (ICollectible* card : pool_.GetAllCollectibles()) {
    cards.push_back(
        std::make_unique<CollectibleController>(*card, view, config_, model_, tutorial_, pool_, mines_, bus_));
  }
  cards_ = std::make_unique<CollectibleControllerPool>(std::move(cards));
  // The grid is built on the card controllers, so they come first here and go last in Release.
  // Release has to come between two calls of Make.
  grid_ = std::make_unique<CollectibleGroupController>(view, tabs_, pool_, sorting_, cardViews_, *cards_, bus_, owner);
}

void CollectionCardGrid::Release() {
  grid_.reset();
  cards_.reset();
  // The grid has given its cards back; a bubble's card is still out and stays.
  cardViews_.Store().ReleaseIdle();
}

CollectionSideControls::CollectionSideControls(ICollectionTabModel& tabs, ICollectiblePool& pool,
                                               const CollectionConfig& config, IMineIdentifierData& mines,
                                               const ContinentResourceEntity& continent, ICollectibleChestsPool& chests,
                                               ICollectibleWidgetModel& chestOffer,
                                               const IOfferImagesService& offerImages, IEventBus& bus)
    : tabs_(tabs),
      pool_(pool),
      config_(config),
      mines_(mines),
      continent_(continent),
      chests_(chests),
      chestOffer_(chestOffer),
      offerImages_(offerImages),
      bus_(bus) {}

CollectionSideControls::~CollectionSideControls() = default;

void CollectionSideControls::Make(CollectionView& view, IDisposer& owner) {
  description_ =
      std::make_unique<CollectibleDescriptionController>(view, tabs_, pool_, config_, mines_, continent_, bus_, owner);
  openChestButton_ = std::make_unique<OpenChestButtonController>(view, chests_, config_, bus_, owner);
  // The offer's button leaves nothing to keep: it is set up against the owner alone, which is why
  // Release has no line for it.
  SetupChestOfferButton(view.ChestOfferButton, chestOffer_, offerImages_, owner);
}

void CollectionSideControls::Release() {
  description_.reset();
  openChestButton_.reset();
}

CollectionController::CollectionController(ViewMaker<CollectionView> createView, ICollectionTutorialModel& tutorial,
                                           ICollectionModel& model, ICollectionTabModel& tabs,
                                           const CollectionConfig& config, ICollectiblePool& pool,
                                           CollectionCardGrid& cards, CollectionSideControls& side, IEventBus& bus)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      tutorial_(tutorial),
      model_(model),
      tabs_(tabs),
      config_(config),
      pool_(pool),
      cards_(cards),
      side_(side),
      bus_(bus) {
  // These subscriptions belong to the controller and not to the view, because requests must be
  // heard while no view exists.
  Subscribe<OpenCollectionPanelEvent>([this](const OpenCollectionPanelEvent& request) { OnOpenRequested(request); });
  // The card of a mine's statistics panel: its area, and back to the mine on closing.
  Subscribe<OpenCollectionFromMineEvent>([this](const OpenCollectionFromMineEvent& request) {
    OnOpenRequested({request.ShowCategory, request.CategoryToShow, CloseToDestination::Mine});
  });
  // The tabs stay hidden until the tutorial card is active, so the workshop shows that card's area meanwhile: the
  // player could not reach it otherwise.
  model.CollectibleNeedsSelection().Subscribe(Disposer(), [this](bool needed) {
    if (!needed) return;
    for (ICollectible* card : pool_.GetAllCollectibles()) {
      // A tutorial card still at level 0 is passed over. The first match ends the search, and
      // without one the tab stays where it is.
      if (tutorial_.IsCollectionTutorialCard(*card) && card->Level().Value() > 0) {
        tabs_.ChangeActiveTab(card->Type());
        return;
      }
    }
  });
  // The open-chest panel has a way back of its own.
  Subscribe<OpenPanelEvent>([this](const OpenPanelEvent& opened) {
    if (dynamic_cast<const OpenChestPanelView*>(opened.OpeningPanel) && IsVisible()) {
      Panel().SetCloseButtonVisible(false);
    }
  });
  Subscribe<ClosePanelEvent>([this](const ClosePanelEvent& closed) {
    if (dynamic_cast<const OpenChestPanelView*>(closed.ClosingPanel) && IsVisible()) {
      Panel().SetCloseButtonVisible(true);
    }
  });
}

CollectionController::~CollectionController() = default;

void CollectionController::OnOpenRequested(const OpenCollectionPanelEvent& request) {
  // Stored even when the workshop is already open, so the latest request decides where closing
  // leads.
  destination_ = request.Destination;
  // Set before the panel opens, so that the view's first ShowTab already finds the requested area.
  if (request.ShowCategory) tabs_.ChangeActiveTab(request.CategoryToShow);
  if (!IsVisible()) {
    // Both flags describe a single showing of the panel, so they are reset only when it is not
    // visible. A request that reaches an open workshop must not forget that the map is already
    // hidden.
    closedForOtherPanel_ = false;
    mapHidden_ = false;
    Panel().SetCloseButtonVisible(true);
    OpenPanel();
  }
  // Comes after the opening, since the side controls exist only once InitializeView has made them.
  // It also goes out when the workshop was open already.
  bus_.Publish(ChangeCollectibleDescriptionCommand{&pool_.GetActiveCollectible(tabs_.CurrentActiveTab().Value())});
}

void CollectionController::InitializeView() {
  CollectionView& view = Panel();
  // All that is subscribed here hangs on the view's disposer, because the handlers hold references
  // to the view and must end with it.
  IDisposer& owner = ViewDisposer();
  tabBar_ = std::make_unique<CollectionTabController>(view, tabs_, tutorial_, bus_, owner);
  side_.Make(view, owner);
  cards_.Make(view, owner);

  tutorial_.CollectionFeatureUnlocked().Subscribe(owner,
                                                  [&view](bool unlocked) { view.LockedView.SetActive(!unlocked); });
  tutorial_.CollectionFeatureUnlockCorridor().Subscribe(
      owner, [&view](int corridor) { view.LockedText.SetText(ScriptLocalization::Get("WorkshopLocked", corridor)); });
  tabs_.CurrentActiveTab().Subscribe(owner, [this](CollectibleType area) { ShowTab(area); });
  tutorial_.CollectibleTutorialCompleted().Subscribe(
      owner, [&view](bool completed) { view.BuyChestsButton.GetNode().SetActive(completed); });
  view.BuyChestsButton.OnClick().Subscribe(owner, [this] { model_.OpenShop(); });
  view.InfoButton.OnClick().Subscribe(owner, [this] { bus_.Publish(CollectionInfoButtonClickedEvent{}); });
  // Opened from the map, the workshop covers it: the map rests until the player comes back to it.
  view.OnOpenTransitionCallback().Subscribe(owner, [this] {
    // Opened for a mine, the workshop leaves the map alone. The flag keeps a repeated transition
    // callback from asking twice, and a panel that is no longer visible asks for nothing.
    if (destination_ != CloseToDestination::Map || mapHidden_ || !IsVisible()) return;
    mapHidden_ = true;
    bus_.Publish(RequestHideMapEvent{});
  });
}

void CollectionController::OnViewReleased() {
  // The view's disposer has ended the controllers' subscriptions; they go before the view does.
  tabBar_.reset();
  side_.Release();
  cards_.Release();
}

void CollectionController::ShowTab(CollectibleType type) {
  CollectionView& view = Panel();
  view.SetHeadline(config_.GetLocalizedGroupName(type));
  view.SetBackground(config_.GetTabBackground(type));
  bus_.Publish(DarkenCollectibleCommand{false});
  bus_.Publish(CollectibleClickedEvent{});
}

void CollectionController::Close() {
  if (!IsVisible()) return;
  // Starts the closing only; the decision about the map is left to OnPanelClosed.
  Panel().ClosePanelWithAnimation();
}

bool CollectionController::ShouldCloseOnOtherPanelOpened(const OpenPanelEvent& event) {
  const BasePanelView* opening = event.OpeningPanel;
  // These five kinds of panel may lie over the workshop without closing it; the base class decides
  // about the others. A null panel matches none of the casts and so goes to the base class too.
  const bool overTheWorkshop =
      dynamic_cast<const IapShopView*>(opening) || dynamic_cast<const PopupBannerView*>(opening) ||
      dynamic_cast<const GenericFeedbackPanelView*>(opening) || dynamic_cast<const ItemBoughtView*>(opening) ||
      dynamic_cast<const GenericConfirmPopupView*>(opening);
  return !overTheWorkshop && LegacyLazyPanelController::ShouldCloseOnOtherPanelOpened(event);
}

void CollectionController::OnShouldCloseWhenOtherPanelOpens() {
  // The panel that takes the workshop's place leads on from there; the map comes back only when the player closes it.
  closedForOtherPanel_ = true;
  ClosePanel();
}

void CollectionController::OnPanelClosed() {
  bus_.Publish(DarkenCollectibleCommand{false});
  bus_.Publish(CollectibleClickedEvent{});
  // Closed by the player after opening from the map, the map returns; pushed out by another panel,
  // it stays hidden.
  if (!closedForOtherPanel_) GiveMapBack();
  LegacyLazyPanelController::OnPanelClosed();
}

void CollectionController::GiveMapBack() {
  if (destination_ != CloseToDestination::Map) return;
  // Cleared so that the next opening transition can hide the map again.
  mapHidden_ = false;
  bus_.Publish(RequestUnhideMapEvent{});
}

CollectionInfoPanelController::CollectionInfoPanelController(ViewMaker<CollectionInfoPanelView> createView)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released) {
  // The event comes from the workshop's info button, so the two controllers share nothing but the
  // bus.
  Subscribe<CollectionInfoButtonClickedEvent>([this] { OpenPanel(); });
}

}  // namespace lw
