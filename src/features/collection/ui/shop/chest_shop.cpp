#include "features/collection/ui/shop/chest_shop.h"

#include "analytics/analytics_context.h"
#include "analytics/purchase_interaction.h"
#include "currency/super_cash.h"
#include "engine/clock/clock.h"
#include "engine/reactive/timers.h"
#include "features/collection/collection_events.h"
#include "features/collection/collection_interfaces.h"
#include "features/collection/ui/collection_config.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "shop/shop_events.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/generic_feedback.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

bool IsRegularChest(ChestType type) {
  return static_cast<int>(type) <= static_cast<int>(ChestType::Legendary);
}

std::string CardsOfRarity(CollectibleRarity rarity, int amount) {
  const std::string name = ScriptLocalization::Get(RarityNameTerm(rarity, "CardType", amount < 2 ? "" : "Plural"));
  return Format("{0} {1}", amount, name);
}

std::string RandomCards(int amount) {
  return Format("{0} {1}", amount, ScriptLocalization::Get(amount < 2 ? "CardTypeRandom" : "CardTypeRandomPlural"));
}

}  // namespace

std::string ChestPriceText(double cost) {
  return NumberFormatter::MinifySuperCash(cost);
}

std::string NextTargetChestText(std::int64_t secondsLeft) {
  return ScriptLocalization::Get("NewChestIn",
                                 NumberFormatter::ConvertTimeToLongString(static_cast<double>(secondsLeft)));
}

std::string FreeChestTimerText(std::int64_t secondsLeft) {
  if (secondsLeft <= 0) return {};
  return Format("{0}: {1}{2}", ScriptLocalization::Get("Free"), InLineStringSpriteService::GetClockIcon(),
                NumberFormatter::ConvertTimeToLongString(static_cast<double>(secondsLeft)));
}

void ChestPackageView::SetChest(const std::string& sprite, const std::string& name) {
  icon_.SetSprite(sprite);
  name_.SetText(name);
}

void ChestPackageView::SetCanBeBought(bool canBeBought) {
  BuyButton.SetInteractable(canBeBought);
}

void ChestPackageView::SetVideoAvailable(bool available) {
  VideoButton.GetNode().SetActive(available);
  BuyButton.GetNode().SetActive(!available);
  InfoButton.SetInteractable(available);
}

void ChestPackageView::SetTimer(const std::string& text) {
  timer_.SetText(text);
  timer_.GetNode().SetActive(!text.empty());
}

ChestContents DescribeChest(const ICollectibleChestTypeModel& chest, const ICollectibleChestsData& chests) {
  ChestContents contents{.TotalParts = chest.PartsAmount(), .IsTargetChest = !chests.ContainsInfoAbout(chest.Type())};
  // The table gives the chance in hundredths of a percent; the chance line stands in for the guaranteed legendaries.
  contents.LegendaryChance = chests.GetLegendaryChance(chest.Type()) / 100.0;
  int guaranteed = 0;
  for (auto rarity = std::rbegin(AllCollectibleRarities); rarity != std::rend(AllCollectibleRarities); ++rarity) {
    if (*rarity == CollectibleRarity::Legendary && contents.LegendaryChance > 0) continue;
    const int amount = chest.GuaranteedPartsAmount(*rarity);
    if (amount <= 0) continue;
    guaranteed += amount;
    contents.Rows.push_back(CardsOfRarity(*rarity, amount));
  }
  if (guaranteed == 0) contents.Rows.push_back(RandomCards(contents.TotalParts));
  contents.ContainsTerm = contents.IsTargetChest ? "AlsoContains" : guaranteed > 0 ? "ContainsAtLeast" : "Contains";
  return contents;
}

void ChestShopPurchaseConfirmView::Show(const std::string& sprite, const std::string& name,
                                        const ChestContents& contents, const std::string& price) {
  chest_.SetSprite(sprite);
  name_.SetText(name);
  total_.SetText(Format("{0} {1}", contents.TotalParts, ScriptLocalization::Get("Cards")));
  contains_.SetText(ScriptLocalization::Get(contents.ContainsTerm));
  chance_.GetNode().SetActive(contents.LegendaryChance > 0);
  chance_.SetText(ScriptLocalization::Get("{0} Chance to get 1 Legendary Card",
                                          NumberFormatter::ToInvariantCultureString(contents.LegendaryChance) + "%"));
  std::string rows;
  for (const std::string& row : contents.Rows) rows += (rows.empty() ? "" : "\n") + row;
  rows_.SetText(rows);
  price_.SetText(price);
  PurchaseButton.SetInteractable(true);
}

void ChestShopPurchaseConfirmView::SetVideoAvailable(bool available) {
  VideoButton.GetNode().SetActive(available);
  PurchaseButton.GetNode().SetActive(!available);
}

ChestShopPurchaseConfirmController::ChestShopPurchaseConfirmController(
    ViewMaker<ChestShopPurchaseConfirmView> createView, const CollectionConfig& config,
    IPremiumCurrencyProvider& superCash, const ICollectibleChestsData& chests,
    ISuperCashInteractionService& interactions)
    : LegacyLazyPanelController(std::move(createView)),
      config_(config),
      superCash_(superCash),
      chests_(chests),
      interactions_(interactions),
      shown_(CustomLifecycle::Create(Disposer())) {
  Subscribe<ChestBuyButtonClickedEvent>([this](const ChestBuyButtonClickedEvent& event) {
    if (event.ChestPackageModel) OnChestBuyButtonClicked(*event.ChestPackageModel);
  });
}

void ChestShopPurchaseConfirmController::InitializeView() {
  // The top-up of super cash takes the place of the confirmation.
  OnEvent<OpenShopCommand>()
      .Where([](const OpenShopCommand& command) { return command.ShopCategoryType == ShopCategoryType::SuperCash; })
      .Subscribe(ViewDisposer(), [this] {
        if (IsVisible()) Panel().ClosePanelWithAnimation();
      });
  if (Button* close = Panel().CloseButton()) {
    close->OnClick().Subscribe(ViewDisposer(), [this] { interactions_.ConfirmationClosed(); });
  }
}

void ChestShopPurchaseConfirmController::OnBackButtonPressed() {
  interactions_.ConfirmationClosed();
  LegacyLazyPanelController::OnBackButtonPressed();
}

void ChestShopPurchaseConfirmController::OnChestBuyButtonClicked(IChestPackageModel& package) {
  shown_.Reset();
  ChestShopPurchaseConfirmView& view = Panel();
  const ICollectibleChestTypeModel* chest = package.ChestTypeModel().Value();
  if (!chest) return;
  view.Show(config_.ChestsConfig.GetChestSpritePack(chest->Type()).ChestSprite,
            ScriptLocalization::Get(ChestTypeNameTerm(chest->Type())), DescribeChest(*chest, chests_),
            ChestPriceText(package.TotalCost().Value()));
  view.PurchaseButton.OnClick().Subscribe(shown_, [this, &package] { OnBuyButtonClicked(package); });
  view.VideoButton.OnClick().Subscribe(shown_, [this, &package] { WatchAd(package); });
  package.IsVideoRewardAvailable().Subscribe(shown_, [&view](bool available) { view.SetVideoAvailable(available); });
  package.ChestTypeModel().SkipLatestValueOnSubscribe().Subscribe(shown_, [this] { DisableOffer(); });
  OpenPanel();
  interactions_.ConfirmationOpened(AnalyticsContextGenerator::GenericId(package.Id()));
}

void ChestShopPurchaseConfirmController::OnBuyButtonClicked(IChestPackageModel& package) {
  if (!package.CanBeBought().Value()) return Publish(OpenTextBannerEvent{ScriptLocalization::Get("Not yet")});
  const double cost = package.TotalCost().Value();
  if (cost <= superCash_.SuperCash().Value()) return Buy(package);
  Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = cost});
}

void ChestShopPurchaseConfirmController::Buy(IChestPackageModel& package) {
  const double cost = package.TotalCost().Value();
  // The checked spend has the last word: a balance that fell meanwhile charges and delivers nothing.
  if (!package.Buy()) return Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = cost});
  interactions_.SuperCashSpent(cost);
  if (IsVisible()) Panel().ClosePanelWithAnimation();
  Publish(ChestBoughtEvent{&package});
  Publish(ChestsReceived{package.Amount()});
}

void ChestShopPurchaseConfirmController::WatchAd(IChestPackageModel& package) {
  Publish(ChestAdShowVideoEvent{});
  package.WatchAdForChestReward();
  if (IsVisible()) Panel().ClosePanelWithAnimation();
}

void ChestShopPurchaseConfirmController::DisableOffer() {
  shown_.Reset();
  Panel().PurchaseButton.SetInteractable(false);
}

ChestPackageBoughtPopUpController::ChestPackageBoughtPopUpController(IGenericFeedbackFactory& popups) {
  const auto show = [&popups](IChestPackageModel* package, const char* header, int amount) {
    if (!package) return;
    SoundService::PlaySfxBuyFromShop();
    popups.ShowFeedbackForConsumable(package->Consumable(), ScriptLocalization::Get(header), amount, false);
  };
  Subscribe<ChestBoughtEvent>([show](const ChestBoughtEvent& event) {
    show(event.ChestPackageModel, "You bought:", event.ChestPackageModel ? event.ChestPackageModel->Amount() : 0);
  });
  Subscribe<ChestAdConfirmedVideoEvent>(
      [show](const ChestAdConfirmedVideoEvent& event) { show(event.ChestPackageModel, "YouReceived", 1); });
}

ChestIapCreator::ChestIapCreator(IChestPackageModelFactory& factory, const ChestShopConfig& config,
                                 const CollectionConfig& looks, ICollectionTutorialModel& tutorial, IEventBus& bus)
    : factory_(factory), config_(config), looks_(looks), tutorial_(tutorial), bus_(bus) {}

std::vector<IChestPackageModel*> ChestIapCreator::Packages() {
  if (!packages_.empty()) return packages_;
  packages_.push_back(&factory_.CreateTarget());
  for (const ChestShopConfig::Package& package : config_.Packages) {
    packages_.push_back(&factory_.CreateFixed(package.ChestType, package.Amount));
  }
  return packages_;
}

Observable<bool> ChestIapCreator::Fill(Node& /*section*/, Node& items, IDisposer& owner) {
  int number = 0;
  for (IChestPackageModel* package : Packages()) {
    auto& view = Instantiate<ChestPackageView>("collection/chest_package", items);
    // The target chest's tile is "ChestPackage0", the configured packages follow in their order.
    view.GetNode().SetName(Format("ChestPackage{0}", number++));
    view.GetNode().DestroyWith(owner);
    FillTile(view, *package, owner);
  }
  return tutorial_.CollectibleTutorialCompleted();
}

void ChestIapCreator::FillTile(ChestPackageView& view, IChestPackageModel& package, IDisposer& owner) {
  package.ChestTypeModel().Subscribe(owner, [this, &view, &package](const ICollectibleChestTypeModel* chest) {
    if (!chest) return;
    // A package of several chests says how many before the chest's name.
    const std::string name = ScriptLocalization::Get(ChestTypeNameTerm(chest->Type()));
    view.SetChest(
        looks_.ChestsConfig.GetChestSpritePack(chest->Type()).ChestSprite,
        package.Amount() > 1 ? Format("{0} {1}", ScriptLocalization::Get("{0}x", package.Amount()), name) : name);
  });
  package.TotalCost().Subscribe(owner, [&view](double cost) { view.SetPrice(ChestPriceText(cost)); });
  package.CanBeBought().Subscribe(owner, [&view](bool canBeBought) { view.SetCanBeBought(canBeBought); });
  package.IsVideoRewardAvailable().Subscribe(owner, [&view](bool available) { view.SetVideoAvailable(available); });
  package.VideoRewardAvailableIn().Subscribe(
      owner, [&view](std::int64_t seconds) { view.SetTimer(FreeChestTimerText(seconds)); });
  // The day's target chest, once bought, tells when the next one comes: at local midnight.
  const ICollectibleChestTypeModel* chest = package.ChestTypeModel().Value();
  if (chest && !IsRegularChest(chest->Type())) {
    Interval(1).Subscribe(owner, [&view, &package] {
      if (!package.CanBeBought().Value()) view.SetTimer(NextTargetChestText(Clock::SecondsToLocalMidnight()));
    });
    package.CanBeBought().Subscribe(owner, [&view](bool canBeBought) {
      view.SetTimer(canBeBought ? std::string() : NextTargetChestText(Clock::SecondsToLocalMidnight()));
    });
  }
  const auto confirm = [this, &package] { bus_.Publish(ChestBuyButtonClickedEvent{&package}); };
  view.BuyButton.OnClick().Subscribe(owner, confirm);
  view.InfoButton.OnClick().Subscribe(owner, confirm);
  view.VideoButton.OnClick().Subscribe(owner, [this, &package] {
    bus_.Publish(ChestAdShowVideoEvent{});
    package.WatchAdForChestReward();
  });
}

}  // namespace lw
