/*
 * Builds and runs the shop's panel. An OpenShopCommand makes IapShopController open the panel and
 * scroll to a section; InitializeView fills a new view with one section per category, whose tiles
 * come from feature contents, super cash packages, item tiles or offer cards. Each way of filling
 * yields a stream that says whether something is on show, and FollowVisibility turns it into the
 * section's and the category's visibility, which the navigation bar follows. Subscriptions and
 * tiles hang on the view's disposer, or on a smaller lifecycle under it where they are remade as
 * offers change.
 */
#include "shop/shop_panel.h"

#include <algorithm>
#include <cmath>

#include "analytics/purchase_interaction.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/view.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "shop/deliveries/purchase_bonus.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/iap_offer_model.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_categories.h"
#include "shop/shop_events.h"
#include "ui/hud/hud_events.h"
#include "ui/lists/scroll_helpers.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {

namespace {

// "<space=-7>" and the icon of its first item, then what it holds of super cash.
std::string PackageName(const SuperCashIapItemModel& package) {
  // Needs at least one item line; AddSuperCashPackages skips offers without any before it calls
  // this. The first line picks only the icon, while the number is the super cash of the whole
  // package.
  const IapPackageLine& first = package.Packages().front();
  const std::string icon = static_cast<ConsumableType>(first.Type) == ConsumableType::SuperCash
                               ? InLineStringSpriteService::GetSuperCashIconInlineString()
                               : InLineStringSpriteService::GetConsumableInlineSprite(first.ItemId);
  return Format("<space=-7>{0} {1}", icon, NumberFormatter::MinifySuperCashValue(package.SuperCash()));
}

// A colour text that does not parse gives the fallback, so a bad setting changes a tint and stops
// nothing.
Color ColorOr(const std::string& text, Color fallback) {
  return Color::Parse(text).value_or(fallback);
}

// The top of the offer list leaves room for a header picture that hangs into it.
constexpr float OffersTopWithPicture = 35, OffersTopWithout = 10;

}  // namespace

void SuperCashPackageView::Show(const ShopConfig::SuperCashPackageSettings& settings, const std::string& name,
                                const ShopConfig::CategoryConfig& colours) {
  Child<Image>("Picture").SetSprite(settings.Sprite);
  Child<Label>("Name").SetText(name);
  Child<Image>("").SetColor(ColorOr(colours.PrimaryColor, Color{}));
  Child<Image>("Backdrop").SetColor(ColorOr(colours.SecondaryColor, Color{}));
  // Each value other than None shows the ribbon, and each of those other than BestValue reads
  // "ShopMostPopular"; a new kind of featured offer needs its own branch here.
  Child("Ribbon").SetActive(settings.FeaturedOffer != FeaturedOffer::None);
  if (settings.FeaturedOffer != FeaturedOffer::None) {
    Child<Label>("Ribbon/Text")
        .SetText(ScriptLocalization::Get(settings.FeaturedOffer == FeaturedOffer::BestValue ? "ShopBestValue"
                                                                                            : "ShopMostPopular"));
  }
}

void ShopCategoryItemLayoutView::SetUp(const ShopConfig::ItemLayoutConfig& layout) {
  // A setting counts only when it lists exactly two numbers. With any other length, cell size and
  // spacing stay as the template has them, and the padding becomes zero.
  const auto pair = [](const std::vector<float>& values, Vec2 fallback) {
    return values.size() == 2 ? Vec2{values[0], values[1]} : fallback;
  };
  auto& grid = Child<GridLayout>("");
  // A configured count of zero or less becomes 1, so the grid has at least one item across.
  grid.SetCells(pair(layout.ItemGridSize, grid.CellSize()), std::max(1, layout.ItemsOnGrid));
  LayoutSettings settings = grid.Settings();
  settings.Spacing = pair(layout.ItemGridSpacing, settings.Spacing);
  // The pair holds top and bottom, not x and y, and is rounded to whole units: {12.4, 7.6} gives
  // 12 above and 8 below.
  const Vec2 padding = pair(layout.TopBottomPadding, {0, 0});
  settings.Padding = Margins{.Left = 0, .Top = std::round(padding.X), .Right = 0, .Bottom = std::round(padding.Y)};
  grid.SetSettings(settings);
}

// Must run before tiles are added, as it makes the grids that hold them. The type and id stored
// first are what GetCategoryView searches by.
void ShopSectionView::SetUp(const ShopConfig::CategoryConfig& config, IDisposer& owner) {
  CategoryType = config.ShopCategoryType;
  ShopCategoryId = config.ShopCategoryId;
  Child("Banner").SetActive(!config.HiddenTittle);
  Child<Image>("Banner").SetColor(ColorOr(config.HeaderColor, Color{}));
  const std::string title = ScriptLocalization::Get(config.LocalizationTerm);
  // A term without a translation is shown as it stands, so the header is not left blank.
  SetTitle(title.empty() ? config.LocalizationTerm : title);
  Child("HeaderTimer").SetActive(false);
  // Item tiles need a grid; a category that lists none gets the usual one.
  const std::vector<ShopConfig::ItemLayoutConfig> layouts =
      config.ItemLayouts.empty() ? std::vector<ShopConfig::ItemLayoutConfig>{{}} : config.ItemLayouts;
  for (std::size_t index = 0; index < layouts.size(); ++index) {
    auto& grid = Instantiate<ShopCategoryItemLayoutView>("shop/item_grid", Child("ItemGrids"));
    // Three layouts give "Items", "Items2" and "Items3"; the first has no number.
    grid.GetNode().SetName(index == 0 ? "Items" : "Items" + std::to_string(index + 1));
    grid.SetUp(layouts[index]);
  }
  SetHeaderImage(config.HeaderImage);
  const bool described = !config.CategoryDescriptionTextLocaKey.empty();
  Child("Description").SetActive(described);
  if (described) Child<Label>("Description").SetText(ScriptLocalization::Get(config.CategoryDescriptionTextLocaKey));
  if (config.ShouldHavePlaceHolderImage()) {
    placeholder_ = &Instantiate<ShopPlaceholderView>("shop/placeholder", Offers);
    placeholder_->GetNode().DestroyWith(owner);
    placeholder_->SetPlaceHolderImage(config.PlaceHolderImage);
    // Starts hidden; from then on FollowVisibility switches it with the category's
    // PlaceholderVisibility.
    placeholder_->SetVisible(false);
  }
}

void ShopSectionView::SetTitle(const std::string& title) {
  Child<Label>("Title").SetText(title);
}

// An empty name hides the picture and moves the offer list up, from a top padding of 35 to 10. The
// settings are read, changed and written back whole, so the list's other layout values survive.
void ShopSectionView::SetHeaderImage(const std::string& sprite) {
  Child("HeaderImage").SetActive(!sprite.empty());
  if (!sprite.empty()) Child<Image>("HeaderImage/Picture").SetSprite(sprite);
  auto& offers = Child<LayoutGroup>("Offers");
  LayoutSettings settings = offers.Settings();
  settings.Padding.Top = sprite.empty() ? OffersTopWithout : OffersTopWithPicture;
  offers.SetSettings(settings);
}

// No value hides the timer. Zero seconds is still a value and keeps it on screen.
void ShopSectionView::SetTimeLeft(std::optional<std::int64_t> seconds) {
  Child("HeaderTimer").SetActive(seconds.has_value());
  if (seconds) Child<Label>("HeaderTimer/Text").SetText(NumberFormatter::ConvertTimeToLongString(*seconds));
}

// Does nothing in a section whose settings ask for no placeholder.
void ShopSectionView::SetPlaceholderVisible(bool visible) {
  if (placeholder_) placeholder_->SetVisible(visible);
}

// An index beyond the grids is logged as critical and answered with the first grid, so the
// caller's tile still lands somewhere. That fallback needs a grid to exist, which SetUp sees to
// even for a category without layouts.
Node& ShopSectionView::GetItemsTransform(std::size_t index) {
  const std::vector<Node*> grids = AllItemsParents();
  if (index < grids.size()) return *grids[index];
  QORLogger::Critical(ArgumentOutOfRangeError("index"), "Cannot find Item Category");
  return *grids.front();
}

// Asks whether some grid has child nodes, not whether those are switched on.
bool ShopSectionView::HasItems() const {
  return std::ranges::any_of(AllItemsParents(), [](const Node* grid) { return grid->ChildCount() > 0; });
}

// Sections stand in the order of these calls, and JumpToFirstActiveCategory goes down the same
// rows. The section's node lives as long as the owner; sections_ only points to it.
ShopSectionView& IapShopView::AddSection(IDisposer& owner, const ShopConfig::CategoryConfig& category) {
  auto& section = Instantiate<ShopSectionView>("shop/section", rows_);
  section.GetNode().DestroyWith(owner);
  section.SetUp(category, owner);
  sections_.push_back(&section);
  return section;
}

// Type and id must both match, since categories of one type may differ by id. Callers must expect
// null.
ShopSectionView* IapShopView::GetCategoryView(lw::ShopCategoryType type, int categoryId) const {
  const auto found = std::ranges::find_if(sections_, [type, categoryId](const ShopSectionView* section) {
    return section->CategoryType == type && section->ShopCategoryId == categoryId;
  });
  return found == sections_.end() ? nullptr : *found;
}

// Replaces the configured title of the events section while an event has a name; otherwise that
// title stays. The sections must have been added before.
void IapShopView::SetEventName() {
  ShopSectionView* events = GetCategoryView(ShopCategoryType::Events, 0);
  const std::string name = EventScriptLocalization::CurrentEventName();
  if (events && !name.empty()) events->SetTitle(name);
}

// The loading overlay covers every state but Initialized. While waiting it has a spinner; after
// Timeout it stays, without the spinner and with the failure text.
void IapShopView::SetState(IapState state) {
  const bool waiting = state == IapState::None || state == IapState::Initializing;
  Child("Loading").SetActive(state != IapState::Initialized);
  Child("Loading/Spinner").SetActive(waiting);
  Child<Label>("Loading/Text")
      .SetText(ScriptLocalization::Get(waiting ? "Connecting to store" : "Could not connect to store."));
}

// Ends the scroll's own movement first, so that it does not work against the jump. A category
// without a section leads to the first active row, and JumpTo does the same for a hidden section.
void IapShopView::JumpToCategory(lw::ShopCategoryType type, int categoryId) {
  scroll_.StopMovement();
  ShopSectionView* section = GetCategoryView(type, categoryId);
  if (section) {
    JumpTo(section->GetNode());
  } else {
    JumpToFirstActiveCategory();
  }
}

// With no active row the scroll stays where it is.
void IapShopView::JumpToFirstActiveCategory() {
  for (Node* child : rows_.Children()) {
    if (child->IsActiveSelf()) {
      JumpTo(*child);
      return;
    }
  }
}

void IapShopView::JumpTo(Node& target) {
  // This cannot loop: JumpToFirstActiveCategory hands back only rows that are active, so the
  // second call passes the test.
  if (!target.IsActiveSelf()) {
    JumpToFirstActiveCategory();
    return;
  }
  // The earlier jump must end first, or two tweens would move the same scroll.
  jump_.Kill();
  jump_ = TweenScrollToChildVertical(*this, scroll_, target, 0.5).SetEase(Ease::InOutBack);
}

void IapShopView::MoveChestBubbleToShopAnchor(Node& bubbleButton) const {
  bubbleButton.SetParent(chestBubbleAnchor_);
  bubbleButton.SetPosition({0, 0});
}

IapShopController::IapShopController(ViewMaker<IapShopView> createView, IIapModel& store, IIapService& iapService,
                                     IIapOfferModelProvider& offers, const ShopConfig& config,
                                     ShopCategoryModelPool& categories, IConsumableNotificationPersistence& markers,
                                     ShopInteractionModel& interactions, CashType cashType,
                                     IItemShopTileFactory* itemTiles, IInstantCashProxy* instantCashIcons,
                                     IShopOfferTileFactory* offerTiles, IShopNavigationNotice* navigationNotice,
                                     IapPurchaseBonusModel& purchaseBonus, All<IShopSectionContent> contents)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      store_(store),
      iapService_(iapService),
      offers_(offers),
      config_(config),
      categories_(categories),
      markers_(markers),
      interactions_(interactions),
      cashType_(cashType),
      itemTiles_(itemTiles),
      instantCashIcons_(instantCashIcons),
      offerTiles_(offerTiles),
      navigationNotice_(navigationNotice),
      purchaseBonus_(purchaseBonus),
      contents_(std::move(contents)) {
  // These subscriptions belong to the controller, not to the view, so the command works while no
  // view exists. The four pointers among the parameters may be null; each is tested before use,
  // and its feature is then left out.
  Subscribe<OpenShopCommand>(
      [this](const OpenShopCommand& command) { OpenShop(command.ShopCategoryType, command.CategoryId); });
  // The close button of the shop's bar at the top closes it too.
  Subscribe<ResourceHudRequestCloseCommand>([this](const ResourceHudRequestCloseCommand& command) {
    // Other resource bars send the same command, and the shop may be closed already, so both are
    // checked before Panel() is used.
    if (command.Is(ResourceBarType::Shop) && IsVisible()) Panel().ClosePanelWithAnimation();
  });
}

void IapShopController::OpenShop(lw::ShopCategoryType type, int categoryId) {
  using enum ShopCategoryType;
  // In an event mine the special offers are looked for in the Events section instead.
  if (type == SpecialOffers && cashType_ == CashType::Event) type = Events;
  // Must come before Panel(), since the view is released on closing and made again on opening.
  OpenPanel();
  // These types lead to no section of their own, so the shop starts at its top row that shows.
  if (type == Info || type == None || type == SuperManager || type == SuperManagerPreSale) {
    Panel().JumpToFirstActiveCategory();
  } else {
    Panel().JumpToCategory(type, categoryId);
  }
}

// Runs for each new view. Every section is filled before its visibility is followed, as
// FollowVisibility looks at the tiles present. The event's title and the navigation bar come last
// because they need all sections.
void IapShopController::InitializeView() {
  IapShopView& view = Panel();
  store_.State().Subscribe(ViewDisposer(), [&view](IapState state) { view.SetState(state); });
  for (ShopCategoryModel* category : categories_.Models()) {
    ShopSectionView& section = view.AddSection(ViewDisposer(), category->Config());
    Observable<bool> offersShown = Observable<bool>::Return(false);
    // Feature contents take precedence: a category that has one gets none of the fillings below.
    // With several, the section shows while at least one of them reports true.
    if (std::vector<Observable<bool>> filled = FillFromFeatures(section, category->CategoryType()); !filled.empty()) {
      offersShown = CombineLatest(filled).Select(
          [](const std::vector<bool>& shown) { return std::ranges::find(shown, true) != shown.end(); });
    } else if (category->CategoryType() == ShopCategoryType::SuperCash) {
      offersShown = AddSuperCashPackages(section);
    } else if (category->CategoryType() == ShopCategoryType::InstantCash && itemTiles_) {
      // The stream stays at its single false here; FollowVisibility shows this section because its
      // grid has tiles.
      itemTiles_->CreateInstantCashItemPackages(section.Items(), ViewDisposer());
    } else if (offerTiles_) {
      offersShown = FollowOffers(section, *category);
    }
    FollowVisibility(section, *category, offersShown);
    if (category->Config().HasHeaderTimer) FollowHeaderTimer(section, *category);
  }
  view.SetEventName();
  navigation_ = std::make_unique<ShopNavigationController>(view, categories_, markers_, instantCashIcons_,
                                                           navigationNotice_, GlobalBus(), ViewDisposer());
}

// An empty result means that no feature claims the category, which sends InitializeView on to the
// built-in fillings.
std::vector<Observable<bool>> IapShopController::FillFromFeatures(ShopSectionView& section, ShopCategoryType category) {
  std::vector<Observable<bool>> filled;
  for (IShopSectionContent* content : contents_) {
    if (content->Category() == category)
      filled.push_back(content->Fill(section.GetNode(), section.Items(), ViewDisposer()));
  }
  return filled;
}

Observable<bool> IapShopController::AddSuperCashPackages(ShopSectionView& section) {
  std::vector<Observable<bool>> shown;
  for (IIapOffer* offer : offers_.IapOffers()) {
    auto* package = dynamic_cast<SuperCashIapItemModel*>(offer);
    if (!package) continue;
    // PackageName reads the first item line, so a package without lines gets no tile.
    if (offer->Packages().empty()) continue;
    auto& tile = Instantiate<SuperCashPackageView>("shop/package", section.Items());
    tile.GetNode().DestroyWith(ViewDisposer());
    tile.Show(config_.Package(offer->IapId()), PackageName(*package), config_.Category(ShopCategoryType::SuperCash));
    // A package that the store does not price is not for sale.
    const Observable<bool> forSale = offer->Enabled().Select(
        [this, offer](bool enabled) { return enabled && !store_.GetMetaData(*offer).LocalizedPriceString.empty(); });
    // The price is asked for again each time the package comes on sale, so a tile made before the
    // store was ready gets its text then.
    forSale.Subscribe(ViewDisposer(), [this, &tile, offer](bool sold) {
      tile.GetNode().SetActive(sold);
      if (sold) tile.SetPrice(store_.GetMetaData(*offer).LocalizedPriceString);
    });
    purchaseBonus_.PurchaseBonusPromotionVisible().Subscribe(
        ViewDisposer(), [&tile](bool promoted) { tile.PurchaseBonusTag.SetActive(promoted); });
    tile.Buy.OnClick().Subscribe(ViewDisposer(), [this, offer] {
      // The impression goes out right after the request and does not wait for the purchase's
      // outcome, which arrives on a later frame.
      iapService_.PurchaseProduct(*offer);
      Publish(
          IapImpressionEvent{offer->Product(), store_.GetMetaData(*offer), EnumName(IapImpressionType::ClickToBuy)});
    });
    shown.push_back(forSale);
  }
  return CombineLatest(shown).Select(
      [](const std::vector<bool>& enabled) { return std::ranges::find(enabled, true) != enabled.end(); });
}

// The cards of the category's offers, made anew whenever what it holds changes, and kept in its display order. The
// running event's packs, and the offer of a category of its own, are what the category holds; the other categories
// show the offers whose settings or pictures name them. A card made later, as its offer comes on sale, takes its place
// in that order at once.
Observable<bool> IapShopController::FollowOffers(ShopSectionView& section, const ShopCategoryModel& category) {
  // Holds the present cards and their subscriptions. It is emptied on each rebuild and ends with
  // the view at the latest.
  auto& tiles = CustomLifecycle::Create(ViewDisposer());
  // One property serves all rebuilds, so the stream handed to FollowVisibility stays the same
  // while the cards behind it are replaced.
  const ReactiveProperty<bool> anyShown(false);
  // Events, and categories with an id other than 0, take their cards from the category's own
  // offers; the rest ask the tile factory by type.
  const bool byModel = category.CategoryType() == ShopCategoryType::Events || category.CategoryId() != 0;
  category.IapOfferModels().Subscribe(
      ViewDisposer(), [=, this, &section, &category, &tiles](const std::vector<IIapOffer*>& held) {
        // Goes first, so that the old cards and their callbacks are gone before new ones are made.
        tiles.Reset();
        // Shared, because a card may be made after this callback has returned and must still find
        // the list. Each rebuild starts a list of its own.
        const auto placed = std::make_shared<std::vector<PlacedTile>>();
        std::vector<Observable<bool>> shown;
        for (IIapOffer* offer : byModel ? held : offerTiles_->OffersOf(category.CategoryType())) {
          shown.push_back(offerTiles_->CreateOfferTile(*offer, section.Offers, section.Items(), tiles,
                                                       [placed, offer, &category](Node& card) {
                                                         placed->emplace_back(offer, &card);
                                                         SortTiles(*placed, category.OrderedOfferModels().Value());
                                                       }));
        }
        // Covers a change of order alone, such as an offer that can no longer be bought, without
        // remaking the cards.
        category.OrderedOfferModels().Subscribe(
            tiles, [placed](const std::vector<IIapOffer*>& ordered) { SortTiles(*placed, ordered); });
        // Without cards there is nothing to combine, so false is set by hand; otherwise the value
        // of the previous cards would remain.
        if (shown.empty()) return anyShown.Set(false);
        CombineLatest(shown)
            .Select([](const std::vector<bool>& each) { return std::ranges::find(each, true) != each.end(); })
            .Subscribe(tiles, [anyShown](bool any) { anyShown.Set(any); });
      });
  return anyShown;
}

// Each card in turn goes to the end of its container, so that the cards stand in the category's order there; those
// of offers that the category does not order keep their places before them.
void IapShopController::SortTiles(const std::vector<PlacedTile>& tiles, const std::vector<IIapOffer*>& ordered) {
  // With the order A, B, C and a container of X, C, A, moving A changes nothing, B has no card and
  // is skipped, and moving C gives X, A, C.
  for (const IIapOffer* offer : ordered) {
    const auto tile = std::ranges::find(tiles, offer, &PlacedTile::first);
    if (tile != tiles.end() && tile->second->Parent())
      tile->second->SetSiblingIndex(tile->second->Parent()->ChildCount());
  }
}

// A section shows while it sells something, or holds tiles of items; the super cash section only while a package is
// for sale; none while its settings or a tutorial hide it. Its placeholder shows while none of its offers does.
void IapShopController::FollowVisibility(ShopSectionView& section, ShopCategoryModel& category,
                                         const Observable<bool>& offersShown) {
  // Separate from the section's own visibility: the placeholder follows the category's property
  // alone.
  category.PlaceholderVisibility().Subscribe(ViewDisposer(),
                                             [&section](bool visible) { section.SetPlaceholderVisible(visible); });
  offersShown.Subscribe(ViewDisposer(), [&section, &category](bool anyOffer) {
    // Item tiles are always for sale; offer cards say themselves whether they show.
    const bool hasItems = category.CategoryType() == ShopCategoryType::InstantCash && section.HasItems();
    // Instant cash has no offers on show, yet its tiles count: false for offers and true for items
    // shows the section, unless the category is forced to hide, which overrules both.
    const bool shown = !category.ForceHideCategory() && (anyOffer || hasItems);
    section.Offers.SetActive(section.HasOffers());
    section.SetActive(shown);
    // Passes the result on to the category's Visible, from which the navigation bar takes its grey
    // look and whether a press may scroll here.
    category.SetVisible(shown);
  });
}

// The time left of the first time-limited offer of the category that can be bought, in display order: those that can
// be bought first, then by priority.
void IapShopController::FollowHeaderTimer(ShopSectionView& section, const ShopCategoryModel& category) {
  // Holds the countdown of one offer. The reset on each new order stops the previous one, so two
  // offers never write to the same header.
  auto& timer = CustomLifecycle::Create(ViewDisposer());
  category.OrderedOfferModels().Subscribe(ViewDisposer(), [&section, &timer](const std::vector<IIapOffer*>& ordered) {
    timer.Reset();
    // Of an unlimited offer on sale, a limited one not on sale and a limited one on sale, the
    // third is taken.
    const auto first = std::ranges::find_if(ordered, [](IIapOffer* offer) {
      return offer->IsPurchasable().Value() && dynamic_cast<ITimeLimitedOffer*>(offer) != nullptr;
    });
    if (first == ordered.end()) return section.SetTimeLeft(std::nullopt);
    // The reference cast cannot fail, as the search above accepted only offers of this interface.
    dynamic_cast<ITimeLimitedOffer&>(**first).RemainingSeconds().Subscribe(
        timer, [&section](std::int64_t seconds) { section.SetTimeLeft(seconds); });
  });
}

// The navigation controller keeps a reference to the view, so it goes when the view does;
// InitializeView makes another for the next one.
void IapShopController::OnViewReleased() {
  navigation_.reset();
}

// The base class finishes its own closing first; then the interaction model learns that the visit
// is over, the counterpart of AccessShop at the HUD button.
void IapShopController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  interactions_.ExitShop();
}

}  // namespace lw
