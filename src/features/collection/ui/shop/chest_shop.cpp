/*
 * Builds the shop's chest tiles and carries a tap on one through the confirmation panel to a
 * purchase or a video. ChestIapCreator makes the packages once and a tile for each on every fill;
 * a setup strategy, one for regular packages and one for the target chest, binds the package's
 * observables to the tile. Tiles sell nothing themselves: they publish ChestBuyButtonClickedEvent,
 * which the confirmation controller answers by describing the chest, checking the balance and
 * buying. ChestBoughtEvent or ChestAdConfirmedVideoEvent then brings up the popup. Packages pass
 * through events as pointers, so they must outlive the tiles and the panel.
 */
#include "features/collection/ui/shop/chest_shop.h"

#include "analytics/analytics_context.h"
#include "analytics/purchase_interaction.h"
#include "currency/super_cash.h"
#include "engine/clock/clock.h"
#include "engine/container/container.h"
#include "engine/reactive/timers.h"
#include "features/collection/chest_offer_trigger.h"
#include "features/collection/collection_events.h"
#include "features/collection/collection_interfaces.h"
#include "features/collection/ui/collection_config.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/trigger_kinds.h"
#include "shop/shop_events.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/generic_feedback.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

// A number of cards, with the words in the form that the number takes: "5 карт", "10 kártya".
std::string CountOfCards(int amount, const std::string& singularTerm, const std::string& pluralTerm) {
  // Chooses between two terms, and GetCounted then picks the word form within the chosen one.
  // Amounts of 0 and 1 take the singular term, 2 and up the plural.
  const std::string& term = amount < 2 ? singularTerm : pluralTerm;
  return Format("{0} {1}", amount, ScriptLocalization::GetCounted(term, amount));
}

// The rarity travels with the text because the panel later colours the row's icon by it.
CardRow CardsOfRarity(CollectibleRarity rarity, int amount) {
  return {CountOfCards(amount, RarityNameTerm(rarity, "CardType", ""), RarityNameTerm(rarity, "CardType", "Plural")),
          rarity};
}

// Common serves only to give the icon a colour here; the text promises no rarity.
CardRow RandomCards(int amount) {
  return {CountOfCards(amount, "CardTypeRandom", "CardTypeRandomPlural"), CollectibleRarity::Common};
}

// Up to two lines of cards keep the taller rows and button.
constexpr std::size_t MostRowsOfTheBigLayout = 2;

}  // namespace

// Tile, confirmation and price updates all format through this, so the same cost reads the same
// everywhere.
std::string ChestPriceText(double cost) {
  return NumberFormatter::MinifySuperCash(cost);
}

std::string NextTargetChestText(std::int64_t secondsLeft) {
  return ScriptLocalization::Get("NewChestIn",
                                 NumberFormatter::ConvertTimeToLongString(static_cast<double>(secondsLeft)));
}

// Zero or less gives an empty text, which SetTimer takes as the sign to hide the whole timer.
std::string FreeChestTimerText(std::int64_t secondsLeft) {
  if (secondsLeft <= 0) return {};
  return Format("{0}: {1}{2}", ScriptLocalization::Get("Free"), InLineStringSpriteService::GetClockIcon(),
                NumberFormatter::ConvertTimeToLongString(static_cast<double>(secondsLeft)));
}

void ChestPackageView::SetChest(const std::string& sprite, const std::string& name) {
  icon_.SetSprite(sprite);
  name_.SetText(name);
}

// Keeps the flag and redraws, because what is shown depends on the video flag as well; the two
// setters may be called in either order.
void ChestPackageView::SetCanBeBought(bool canBeBought) {
  canBeBought_ = canBeBought;
  ShowButtons();
}

void ChestPackageView::SetVideoAvailable(bool available) {
  videoAvailable_ = available;
  ShowButtons();
  // The tile's own button works only while the video button covers the price; otherwise BuyButton
  // is the way to the confirmation.
  InfoButton.SetInteractable(available);
}

// Exactly one of the three nodes is active. An available video wins over both others, then comes
// the price if the package can be bought, and the purchased mark is left for when neither holds.
void ChestPackageView::ShowButtons() {
  VideoButton.GetNode().SetActive(videoAvailable_);
  BuyButton.GetNode().SetActive(canBeBought_ && !videoAvailable_);
  purchased_.SetActive(!canBeBought_ && !videoAvailable_);
}

// Empty text hides the timer's node, so callers need no separate call to remove it.
void ChestPackageView::SetTimer(const std::string& text) {
  timer_.SetText(text);
  timerObject_.SetActive(!text.empty());
}

// Writes to the same label as SetTimer, so a tile should be driven by one of the two, or the later
// call overwrites the earlier.
void ChestPackageView::SetTimerAdText(const std::string& text) {
  SetTimer(text);
}

void ChestPackageView::SetColorTint(Color color) {
  band_.SetColor(color);
  rays_.SetColor(color);
}

void ChestPackageView::SetBackground(const Sprite& pattern, Color color) {
  pattern_.SetSprite(pattern);
  pattern_.SetColor(color);
}

void ChestPackageView::SetBestRarity(const std::string& amount, const std::string& rarity) {
  bestRarityAmount_.SetText(amount);
  bestRarity_.SetText(rarity);
}

// Keeps the last rarity with a positive amount, so it relies on AllCollectibleRarities running
// from lowest to highest. With 10 Common and 2 Legendary parts, the result is Legendary with 2
// parts, and the total of 12 marks additional content. If no amount is positive, best keeps its
// default values.
BestRarity BestRarityOf(const RarityCounts& parts) {
  BestRarity best;
  int total = 0;
  for (const CollectibleRarity rarity : AllCollectibleRarities) {
    const int amount = parts.At(rarity);
    // Negative amounts count as none, in step with the test below, so they cannot distort the
    // comparison with the total.
    total += std::max(amount, 0);
    if (amount > 0) best = {.Rarity = rarity, .Parts = amount};
  }
  // Set after the loop because each new best replaces the whole struct, this flag included.
  best.HasAdditionalContent = best.Parts != total;
  return best;
}

// The price is read once, while the remaining state follows the package until the owner is
// disposed. The handlers hold the view, the package and this strategy by reference, so all three
// must last as long as the owner's subscriptions.
void CollectibleChestPackageSetupStrategy::SetupBasicView(ChestPackageView& view, IChestPackageModel& package,
                                                          IDisposer& owner) {
  // A regular package keeps its price.
  view.SetPrice(ChestPriceText(package.TotalCost().Value()));
  package.CanBeBought().Subscribe(owner, [&view](bool canBeBought) { view.SetCanBeBought(canBeBought); });
  package.IsVideoRewardAvailable().Subscribe(owner, [&view](bool available) { view.SetVideoAvailable(available); });
  package.VideoRewardAvailableIn().Subscribe(
      owner, [&view](std::int64_t seconds) { view.SetTimerAdText(FreeChestTimerText(seconds)); });
  // The video starts straight from the tile, without the confirmation. The event goes out before
  // the video is requested, the same order as in the confirmation's WatchAd.
  view.VideoButton.OnClick().Subscribe(owner, [this, &package] {
    bus_.Publish(ChestAdShowVideoEvent{});
    package.WatchAdForChestReward();
  });
  // While the video takes the place of the price, the tile itself opens the confirmation.
  view.InfoButton.OnClick().Subscribe(owner, [this, &package] { bus_.Publish(ChestBuyButtonClickedEvent{&package}); });
}

// Runs again whenever the package's chest type changes. An Amount of 3 puts the localized "3x"
// before the name; an Amount of 1 shows the name alone.
void CollectibleChestPackageSetupStrategy::SetupTypeInfo(ChestPackageView& view, IChestPackageModel& package,
                                                         const ICollectibleChestTypeModel& chest) {
  // A package of several chests says how many before the chest's name.
  const std::string name = ScriptLocalization::Get(ChestTypeNameTerm(chest.Type()));
  view.SetChest(
      looks_.ChestsConfig.GetChestSpritePack(chest.Type()).ChestSprite,
      package.Amount() > 1 ? Format("{0} {1}", ScriptLocalization::Get("{0}x", package.Amount()), name) : name);
}

// Unlike a regular package, the price is subscribed to, since the package's chest changes and its
// cost may change with it. No video state is bound here.
void TargetChestPackageSetupStrategy::SetupBasicView(ChestPackageView& view, IChestPackageModel& package,
                                                     IDisposer& owner) {
  IUiClock& clock = clocks_.GetClock(view.ClockParent, false, Ease::OutBounce, 0.36f);
  // Until local midnight brings the next chest; once bought, the next that can be bought.
  const auto update = [&view, &package] {
    // Asks for the time left afresh on each update instead of counting down, so a late or missed
    // tick leaves no lasting error.
    const std::int64_t seconds = Clock::SecondsToLocalMidnight();
    view.SetTimer(package.CanBeBought().Value() ? NumberFormatter::ConvertTimeToLongString(static_cast<double>(seconds))
                                                : NextTargetChestText(seconds));
  };
  // Fills the timer at once, so that its text does not wait for the interval.
  update();
  // The lambda is copied into the subscription, but the view, package and clock inside it are
  // references; the owner's disposal is what stops the ticking.
  Interval(1).Subscribe(owner, [update, &clock] {
    update();
    clock.Tick();
  });
  package.TotalCost().Subscribe(owner, [&view](double cost) { view.SetPrice(ChestPriceText(cost)); });
  package.CanBeBought().Subscribe(owner, [&view, update](bool canBeBought) {
    view.SetCanBeBought(canBeBought);
    // The wording depends on whether the chest can be bought, so a purchase must switch the text
    // from the bare time to the "NewChestIn" form without waiting for a tick.
    update();
  });
}

// Sets every part of the look that depends on the chest type, so that nothing of the previous
// chest remains when the package moves on to another.
void TargetChestPackageSetupStrategy::SetupTypeInfo(ChestPackageView& view, IChestPackageModel& /*package*/,
                                                    const ICollectibleChestTypeModel& chest) {
  const ChestType type = chest.Type();
  view.SetChest(looks_.ChestsConfig.GetChestSpritePack(type).ChestSprite,
                ScriptLocalization::Get(ChestTypeNameTerm(type)));
  // Rarity decides the colours and area decides the pattern, icon and description; the background
  // combines the two.
  const CollectibleRarity rarity = targets_.GetChestRarity(type);
  const CollectibleType area = targets_.GetChestArea(type);
  view.SetColorTint(looks_.GetColor(rarity));
  view.SetHighlightColorTint(looks_.GetHighlightColor(rarity));
  view.SetBackground(looks_.GetTabBackground(area), looks_.GetBackgroundTileColor(rarity));
  view.SetAreaIcon(looks_.ChestsConfig.GetAreaIcon(area));
  view.SetAreaDescriptionText(GetTargetChestAreaDescription(area));
  // The tile has room for one rarity, so the best one is shown with its number, such as "2x", and
  // the flag says that there is more inside.
  const BestRarity best = BestRarityOf(targets_.GetCollectiblesAmount(type));
  view.SetBestRarity(Format("{0}x", best.Parts), GetLocalizedRarityName(best.Rarity));
  view.SetHasAdditionalContent(best.HasAdditionalContent);
}

// Wires one tile and keeps nothing in the controller itself: the handlers refer to the arguments
// and end with the owner. The strategy must therefore outlive the owner's subscriptions.
ChestPackageController::ChestPackageController(IChestPackageModel& package, ChestPackageView& view,
                                               IChestPackageSetupStrategy& strategy, IEventBus& bus, IDisposer& owner) {
  package.ChestTypeModel().Subscribe(owner, [&view, &package, &strategy](const ICollectibleChestTypeModel* chest) {
    // A package may have no chest type at the moment; the tile then keeps its last look.
    if (chest) strategy.SetupTypeInfo(view, package, *chest);
  });
  strategy.SetupBasicView(view, package, owner);
  // Only announces the wish to buy. Affordability and availability are checked later, by the
  // confirmation controller.
  view.BuyButton.OnClick().Subscribe(owner, [&bus, &package] { bus.Publish(ChestBuyButtonClickedEvent{&package}); });
}

// Turns the chest's data into the panel's lines in two passes, both from the highest rarity down:
// the first gathers the guaranteed amounts, the second writes the rows. A regular chest with a
// legendary chance of 250, 8 Common and 1 Legendary guaranteed gets a highlighted line of 2.5%,
// one row of 8 Common cards and the term "ContainsAtLeast".
ChestContents DescribeChest(const ICollectibleChestTypeModel& chest, const ICollectibleChestsData& chests) {
  ChestContents contents{.TotalParts = chest.PartsAmount(), .IsTargetChest = !chests.ContainsInfoAbout(chest.Type())};
  // The table gives the chance in hundredths of a percent; the chance line stands in for the guaranteed legendaries.
  contents.LegendaryChance = chests.GetLegendaryChance(chest.Type()) / 100.0;
  RarityCounts guaranteed = ZeroRarityCounts();
  int total = 0, rarities = 0;
  std::optional<CollectibleRarity> top;
  for (auto rarity = std::rbegin(AllCollectibleRarities); rarity != std::rend(AllCollectibleRarities); ++rarity) {
    // Skipping here keeps legendaries out of the total, the count of rarities and the top as well,
    // so a chest that guarantees nothing else falls through to the random row below.
    if (*rarity == CollectibleRarity::Legendary && contents.LegendaryChance > 0) continue;
    const int amount = chest.GuaranteedPartsAmount(*rarity);
    if (amount <= 0) continue;
    guaranteed[*rarity] = amount;
    total += amount;
    ++rarities;
    // The walk starts at the highest rarity, so the first one found is the best and later ones
    // must not replace it.
    if (!top) top = *rarity;
  }
  // A target chest puts its best rarity above the rest, in the place of the chance line.
  const bool targetHighlight = contents.IsTargetChest && top && *top != CollectibleRarity::Common;
  // A target chest whose best rarity is Common gets no highlight from it; those cards stay an
  // ordinary row.
  if (targetHighlight) {
    contents.Highlighted = CardsOfRarity(*top, guaranteed.At(*top)).Text;
    contents.HighlightedRarity = *top;
  } else if (contents.LegendaryChance > 0) {
    contents.Highlighted = ScriptLocalization::Get("{0} Chance to get 1 Legendary Card",
                                                   NumberFormatter::Decimal(contents.LegendaryChance) + "%");
  }
  for (auto rarity = std::rbegin(AllCollectibleRarities); rarity != std::rend(AllCollectibleRarities); ++rarity) {
    // The highlighted rarity is left out, or its cards would be listed twice.
    if (guaranteed.At(*rarity) <= 0 || (targetHighlight && *rarity == *top)) continue;
    contents.Rows.push_back(CardsOfRarity(*rarity, guaranteed.At(*rarity)));
  }
  // With nothing guaranteed, the whole content becomes one row: 5 parts read as five random cards.
  if (total == 0) contents.Rows.push_back(RandomCards(contents.TotalParts));
  contents.ContainsTerm = contents.IsTargetChest ? "AlsoContains" : total > 0 ? "ContainsAtLeast" : "Contains";
  // A regular chest keeps its heading. For a target chest "AlsoContains" makes sense only with a
  // second rarity to list: with one the heading is hidden, with two it stands above the remaining
  // row.
  contents.ContainsTextActive = !contents.IsTargetChest || rarities > 1;
  return contents;
}

void CardInfoView::Show(const std::string& text, Color iconColor) {
  amount_.SetText(text);
  icon_.SetColor(iconColor);
  SetActive(true);
}

// Hides the row without clearing its text; Show sets both text and colour again before the row
// reappears.
void CardInfoView::Reset(Color iconColor) {
  icon_.SetColor(iconColor);
  SetActive(false);
}

// The layout decides how many rows there are, one for each child of "Rows", and their order there
// is the order in which Show fills them.
std::vector<CardInfoView*> ChestShopPurchaseConfirmView::AttachRows() const {
  std::vector<CardInfoView*> rows;
  for (Node* row : Child("Rows").Children()) rows.push_back(&row->Add<CardInfoView>());
  return rows;
}

// Fills the panel from scratch, since the same view serves one chest after another and would
// otherwise keep lines of the previous one.
void ChestShopPurchaseConfirmView::Show(const std::string& sprite, const std::string& name,
                                        const ChestContents& contents, const std::string& price,
                                        const CollectionConfig& config) {
  chest_.SetSprite(sprite);
  name_.SetText(name);
  total_.SetText(Format("{0} {1}", contents.TotalParts, ScriptLocalization::GetCounted("Cards", contents.TotalParts)));
  contains_.GetNode().SetActive(contents.ContainsTextActive);
  contains_.SetText(ScriptLocalization::Get(contents.ContainsTerm));
  const Color highlight = config.GetColor(contents.HighlightedRarity);
  if (contents.Highlighted.empty()) {
    highlighted_.Reset(highlight);
  } else {
    highlighted_.Show(contents.Highlighted, highlight);
    highlighted_.SetTextColor(highlight);
  }
  // One or two rows take the tall layout, three or more the compact one. Rows and the button row
  // must use the same choice to fit together.
  const bool bigLayout = contents.Rows.size() <= MostRowsOfTheBigLayout;
  // Runs over the layout's rows, not the contents: with four rows in the layout and one in the
  // contents, the first is shown and three stay hidden. The layout needs at least as many rows as
  // the longest contents.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    CardInfoView& row = *rows_[i];
    row.Reset(config.GetColor(CollectibleRarity::Common));
    row.SetHeight(static_cast<float>(config.GetHeight(bigLayout, true)));
    if (i < contents.Rows.size()) row.Show(contents.Rows[i].Text, config.GetColor(contents.Rows[i].Rarity));
  }
  buttonRow_.SetHeight(static_cast<float>(config.GetHeight(bigLayout, false)));
  price_.SetText(price);
  // Undoes DisableOffer, which may have switched the button off for the chest shown before.
  PurchaseButton.SetInteractable(true);
}

// Takes only the hue from the rarity and keeps the transparency set on the image.
void ChestShopPurchaseConfirmView::SetChestRarityColor(Color color) {
  const float alpha = rotunda_.GetColor().A;
  rotunda_.SetColor({color.R, color.G, color.B, alpha});
}

void ChestShopPurchaseConfirmView::SetTargetChest(bool isTarget, const Sprite& background, Color backgroundColor,
                                                  const Sprite& areaIcon) {
  background_.SetSprite(background);
  background_.SetColor(backgroundColor);
  targetInfo_.SetActive(isTarget);
  // The icon needs no reset for a regular chest, because its group has just been hidden.
  if (isTarget) areaIcon_.SetSprite(areaIcon);
}

// One of the two buttons is always shown. There is no purchased state as on the tile, so a tap on
// a package that cannot be bought is answered in OnBuyButtonClicked.
void ChestShopPurchaseConfirmView::SetVideoAvailable(bool available) {
  VideoButton.GetNode().SetActive(available);
  PurchaseButton.GetNode().SetActive(!available);
}

ChestShopPurchaseConfirmController::ChestShopPurchaseConfirmController(
    ViewMaker<ChestShopPurchaseConfirmView> createView, const CollectionConfig& config,
    IPremiumCurrencyProvider& superCash, const ICollectibleChestsData& chests,
    const ICollectibleTargetChestsData& targets, ISuperCashInteractionService& interactions)
    : LegacyLazyPanelController(std::move(createView)),
      config_(config),
      superCash_(superCash),
      chests_(chests),
      targets_(targets),
      interactions_(interactions),
      shown_(CustomLifecycle::Create(Disposer())) {
  // Subscribed on construction and not in InitializeView, because this event is what calls for the
  // lazily made view.
  Subscribe<ChestBuyButtonClickedEvent>([this](const ChestBuyButtonClickedEvent& event) {
    if (event.ChestPackageModel) OnChestBuyButtonClicked(*event.ChestPackageModel);
  });
}

void ChestShopPurchaseConfirmController::InitializeView() {
  // The top-up of super cash takes the place of the confirmation.
  OnEvent<OpenShopCommand>()
      .Where([](const OpenShopCommand& command) { return command.ShopCategoryType == ShopCategoryType::SuperCash; })
      .Subscribe(ViewDisposer(), [this] {
        // The command can arrive while the panel is already closed, and then there is nothing to
        // close.
        if (IsVisible()) Panel().ClosePanelWithAnimation();
      });
  // A layout may come without a close button, hence the check. The handler only reports the
  // dismissal.
  if (Button* close = Panel().CloseButton()) {
    close->OnClick().Subscribe(ViewDisposer(), [this] { interactions_.ConfirmationClosed(); });
  }
}

void ChestShopPurchaseConfirmController::OnBackButtonPressed() {
  // Going back is a dismissal just like the close button, so it is reported too before the base
  // class handles it.
  interactions_.ConfirmationClosed();
  LegacyLazyPanelController::OnBackButtonPressed();
}

void ChestShopPurchaseConfirmController::OnChestBuyButtonClicked(IChestPackageModel& package) {
  // Must come first: it drops the button handlers of the package shown before. Without it, one tap
  // on the purchase button would also buy the earlier package.
  shown_.Reset();
  ChestShopPurchaseConfirmView& view = Panel();
  const ICollectibleChestTypeModel* chest = package.ChestTypeModel().Value();
  if (!chest) return;
  const ChestType type = chest->Type();
  const ChestContents contents = DescribeChest(*chest, chests_);
  view.Show(config_.ChestsConfig.GetChestSpritePack(type).ChestSprite, ScriptLocalization::Get(ChestTypeNameTerm(type)),
            contents, ChestPriceText(package.TotalCost().Value()), config_);
  view.SetChestRarityColor(config_.GetColor(ToRarity(type)));
  if (contents.IsTargetChest) {
    const CollectibleType area = targets_.GetChestArea(type);
    view.SetTargetChest(true, config_.GetTabBackground(area), config_.ChestsConfig.TargetChestTileColor(),
                        config_.ChestsConfig.GetAreaIcon(area));
  } else {
    view.SetTargetChest(false, config_.ChestsConfig.DefaultChestBackground(), Color{1, 1, 1, 1}, Sprite());
  }
  // These handlers belong to shown_ and not to the view's disposer, since they refer to this one
  // package and must end when another is shown or the offer is disabled.
  view.PurchaseButton.OnClick().Subscribe(shown_, [this, &package] { OnBuyButtonClicked(package); });
  view.VideoButton.OnClick().Subscribe(shown_, [this, &package] { WatchAd(package); });
  package.IsVideoRewardAvailable().Subscribe(shown_, [&view](bool available) { view.SetVideoAvailable(available); });
  package.ChestTypeModel().SkipLatestValueOnSubscribe().Subscribe(shown_, [this] { DisableOffer(); });
  // Opened only after the view is filled and bound, so the panel does not appear with the previous
  // chest's content.
  OpenPanel();
  interactions_.ConfirmationOpened(package.Consumable());
}

// Availability comes before money, so nobody is sent to top up for a chest that is not on sale. A
// balance equal to the cost is enough: 100 for a cost of 100 goes on to Buy.
void ChestShopPurchaseConfirmController::OnBuyButtonClicked(IChestPackageModel& package) {
  if (!package.CanBeBought().Value()) return Publish(OpenTextBannerEvent{ScriptLocalization::Get("Not yet")});
  const double cost = package.TotalCost().Value();
  if (cost <= superCash_.SuperCash().Value()) return Buy(package);
  Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = cost});
}

void ChestShopPurchaseConfirmController::Buy(IChestPackageModel& package) {
  // Read before the purchase, so that the amount reported does not depend on what buying does to
  // the package's cost.
  const double cost = package.TotalCost().Value();
  // The checked spend has the last word: a balance that fell meanwhile charges and delivers nothing.
  if (!package.Buy()) return Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = cost});
  // Everything from here on runs only after a successful spend. The panel starts to close before
  // ChestBoughtEvent brings up the popup.
  interactions_.SuperCashSpent(cost);
  if (IsVisible()) Panel().ClosePanelWithAnimation();
  Publish(ChestBoughtEvent{&package});
  // Counts chests, not purchases: a package of 3 reports 3.
  Publish(ChestsReceived{package.Amount()});
}

// Grants nothing itself; the popup for the reward waits for ChestAdConfirmedVideoEvent.
void ChestShopPurchaseConfirmController::WatchAd(IChestPackageModel& package) {
  Publish(ChestAdShowVideoEvent{});
  package.WatchAdForChestReward();
  if (IsVisible()) Panel().ClosePanelWithAnimation();
}

// Reached when the package's chest type changes after the panel was filled. The panel still
// describes the old chest, so its handlers are dropped and the purchase button stays off until
// Show fills the view again.
void ChestShopPurchaseConfirmController::DisableOffer() {
  shown_.Reset();
  Panel().PurchaseButton.SetInteractable(false);
}

ChestPackageBoughtPopUpController::ChestPackageBoughtPopUpController(IGenericFeedbackFactory& popups) {
  // Shared by both events and copied into each subscription; it refers to the popup factory, which
  // must outlive them.
  const auto show = [&popups](IChestPackageModel* package, const char* header, int amount) {
    if (!package) return;
    SoundService::PlaySfxBuyFromShop();
    popups.ShowFeedbackForConsumable(package->Consumable(), ScriptLocalization::Get(header), amount, false);
  };
  Subscribe<ChestBoughtEvent>([show](const ChestBoughtEvent& event) {
    // The amount is worked out before show can test the pointer, so the null check is needed here
    // as well.
    show(event.ChestPackageModel, "You bought:", event.ChestPackageModel ? event.ChestPackageModel->Amount() : 0);
  });
  // A video gives one chest whatever the package's Amount is.
  Subscribe<ChestAdConfirmedVideoEvent>(
      [show](const ChestAdConfirmedVideoEvent& event) { show(event.ChestPackageModel, "YouReceived", 1); });
}

ChestIapCreator::ChestIapCreator(IChestPackageModelFactory& factory, const ChestShopConfig& config,
                                 const CollectionConfig& looks, const ICollectibleTargetChestsData& targets,
                                 ICollectionTutorialModel& tutorial, IShopOfferTileFactory* offerTiles,
                                 IUiClockPool& clocks, IEventBus& bus)
    : factory_(factory),
      config_(config),
      tutorial_(tutorial),
      regular_(looks, bus),
      target_(looks, targets, clocks),
      offerTiles_(offerTiles),
      bus_(bus) {}

// The packages are created on the first call and the same pointers are returned afterwards, so
// refilling the shop keeps their state. The target chest must stay first, because Fill recognises
// it by its position.
std::vector<IChestPackageModel*> ChestIapCreator::Packages() {
  if (!packages_.empty()) return packages_;
  packages_.push_back(&factory_.CreateTarget());
  for (const ChestShopConfig::Package& package : config_.Packages) {
    packages_.push_back(&factory_.CreateFixed(package.ChestType, package.Amount));
  }
  return packages_;
}

// May be called again with a new owner: the tiles are made anew, the packages are not. The tiles
// are created whether or not the tutorial is done; the returned observable leaves it to the caller
// to act on that.
Observable<bool> ChestIapCreator::Fill(Node& section, Node& items, IDisposer& owner) {
  // The chest offers sold for money; their cards show only while they can be bought.
  if (Node* offers = section.Find("Offers"); offers && offerTiles_) {
    offerTiles_->CreateOfferTiles(ShopCategoryType::Chest, *offers, items, owner);
  }
  int number = 0;
  for (IChestPackageModel* package : Packages()) {
    // The target chest's tile is "ChestPackage0", the configured packages follow in their order.
    const bool target = number == 0;
    auto& view =
        Instantiate<ChestPackageView>(target ? "collection/target_chest_package" : "collection/chest_package", items);
    view.GetNode().SetName(Format("ChestPackage{0}", number++));
    // The tile goes with the same owner as its subscriptions, so neither is left without the
    // other.
    view.GetNode().DestroyWith(owner);
    // The two strategies are of different types, and the cast gives the conditional a common base
    // type to refer to.
    Make<ChestPackageController>(owner, *package, view,
                                 target ? static_cast<IChestPackageSetupStrategy&>(target_) : regular_, bus_, owner);
  }
  return tutorial_.CollectibleTutorialCompleted();
}

void RegisterChestOfferTrigger(OfferTriggerKinds& kinds) {
  // Its panel waits for the popups of the chest that the moment opened.
  const auto make = [](Container& game) -> std::unique_ptr<ITriggerStrategy> {
    // The pool is resolved when the strategy is made, not at registration, so registering does not
    // require a game container.
    return std::make_unique<ChestOfferTriggerStrategy>(game.Resolve<ICollectibleChestsPool>());
  };
  kinds.Register(TriggerOfferType::ChestOffer, {.Make = make, .Opens = TriggerOfferOpening::AfterPopups});
}

}  // namespace lw
