/*
 * Builds the skill point tiles of the shop and keeps them in step with the packages they sell.
 * Fill makes a tile with its own controller for each configured size of each tree up to the
 * configured limit, then one more controller for the counters that a tree's tiles share. Prices,
 * balances and limits reach the tile through subscriptions tied to the owner; a press goes the
 * other way, into a package command. When a buy command runs, particles fly to the tile's icon,
 * and a gain event aimed at that icon makes it pulse.
 */
#include "features/skills/ui/skill_point_shop.h"

#include <cmath>

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "engine/tween/node_tweens.h"
#include "features/skills/skill_node_config.h"
#include "features/skills/ui/skill_point_packages.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/panels/panel_view.h"
#include "localization/script_localization.h"
#include "map/model/map_config.h"
#include "map/model/map_model.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/skill_points.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/shop_config.h"
#include "shop/shop_panel.h"
#include "tutorial_flags/skill_tutorial_interfaces.h"
#include "ui/feedback/buffered_counter.h"
#include "ui/feedback/particle_events.h"
#include "ui/hud/resource_hud_model.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

constexpr float HitScale = 1.3f;
constexpr double HitSeconds = 0.2;

// Keep this in rising enum order: Fill stops at the first tree above the configured limit, so a
// lower one placed after it would get no tiles.
constexpr SkillType Trees[] = {SkillType::Regular, SkillType::Ice,  SkillType::Fire,
                               SkillType::Dawn,    SkillType::Dusk, SkillType::Ancient};

Color ConfigColor(const std::string& text) {
  return Color::Parse(text).value_or(VTLColor::White);
}

void Banner(IEventBus& bus, std::string text) {
  bus.Publish(OpenTextBannerEvent{std::move(text)});
}

// Names the step of the skill tutorial that stands between the player and the tile.
std::string TutorialStepText(const ISkillTutorialModel& tutorial) {
  // The first test that applies wins, so a missing building is named even when the skill unlock
  // tutorial is due as well; the points are what is left.
  if (!tutorial.HasUnlockedSkillBuilding().Value()) return ScriptLocalization::Get("TutorialStepResearchBuilding");
  if (tutorial.ShouldShowSkillUnlockTutorial().Value()) return ScriptLocalization::Get("TutorialStepResearchSkill");
  return ScriptLocalization::Get("TutorialStepResearchPoints");
}

}  // namespace

void SkillpointPackageView::SetAccordingToSkillType(lw::SkillType type, const ContinentConfig& continents) {
  // Stored first, because SetSkillName and SetPackage read it.
  skillType_ = type;
  const Sprite icon = continents.GetSkillpointIcon(type);
  HeaderIcon.SetSprite(icon);
  Child<Image>("SingleOffer/SkillIcon").SetSprite(icon);
  Child<Image>("TenOffer/SkillIcon10x").SetSprite(icon);
  SetSkillName();
}

void SkillpointPackageView::SetSkillName() {
  SkillName.SetText(GetLocalizedSkillpointName(skillType_));
}

void SkillpointPackageView::SetPackage(SkillpointPackageType size) {
  const bool ten = size == SkillpointPackageType::Ten;
  Child("SingleOffer").SetActive(!ten);
  Child("TenOffer").SetActive(ten);
  // Replaces the single name with the plural one, so SetPackage has to follow
  // SetAccordingToSkillType, which would write the single name back.
  if (ten) SkillName.SetText("x10 " + GetLocalizedSkillpointsName(skillType_));
}

void SkillpointPackageView::SetCashIcon(const Sprite& sprite) {
  Child<Image>("CashIcon").SetSprite(sprite);
}

void SkillpointPackageView::SetPrimaryColor(Color color) {
  Child<Image>("Frame").SetColor(color);
}

void SkillpointPackageView::SetSecondaryColor(Color color) {
  Child<Image>("Header").SetColor(color);
}

// Sets the price's colour and keeps the flag for the press handler, which uses it to tell a short
// balance from other causes. Whether the button can be pressed is decided in SetupTutorial.
void SkillpointPackageView::SetIsNextSkillPointUnlockable(bool unlockable) {
  unlockable_ = unlockable;
  CashButton.Caption.SetColor(unlockable ? unlockedColor_ : lockedColor_);
}

void SkillpointPackageView::SetIsMaxSkillPoint(bool max) {
  // The flags of both currencies arrive here merged, so a false from one must not undo the other's
  // true. The price and balance handlers leave the captions alone while either flag is set.
  if (!max) return;
  for (Label* price : {&CashButton.Caption, &SuperCashButton.Caption}) {
    price->SetText(ScriptLocalization::MAX());
    price->SetColor(lockedColor_);
  }
}

void SkillpointPackageView::PlayAmountIncreasedAnimation(IDisposer& owner) {
  // One pulse at a time: hits that land while it runs are dropped. A new one jumps to 1.3 at once,
  // then shrinks back to 1.0 in 0.2 seconds.
  if (!pulse_.IsDisposed()) return;
  const auto scale = [this](double factor) {
    ParticleAnimationTarget.SetScale(static_cast<float>(factor));
    TotalSkill.GetNode().SetScale(static_cast<float>(factor));
  };
  scale(HitScale);
  pulse_ = TweenValue(owner, HitScale, 1.0, HitSeconds, scale).SetTarget(GetNode()).CompleteOnDispose().AsDisposable();
}

SkillpointPackageController::SkillpointPackageController(SkillpointPackageView& view,
                                                         const CashSkillpointPackageContainer& packages, Color primary,
                                                         Color secondary, const SkillpointTileServices& with,
                                                         IDisposer& owner)
    : view_(view),
      cash_(packages.CashAbstractSkillpointPackageModel),
      superCash_(packages.SuperCashAbstractSkillpointPackageModel),
      size_(packages.PackageType),
      cashType_(with.Mines.GetCashType(cash_.ContinentType())),
      with_(with),
      owner_(owner) {
  view.SetAccordingToSkillType(cash_.SkillType(), with.Continents);
  view.SetPackage(size_);
  view.SetPrimaryColor(primary);
  view.SetSecondaryColor(secondary);
  SetupCashSubscriptions();
  SetupSuperCashSubscriptions();
  SetupTutorial();
  Merge<bool>(cash_.IsMaxSkillpoint(), superCash_.IsMaxSkillpoint()).Subscribe(owner, [&view](bool max) {
    view.SetIsMaxSkillPoint(max);
  });
  with.Bus.OnEvent<PlayResourceItemGainAnimationEvent>()
      .Where([&view](const PlayResourceItemGainAnimationEvent& hit) {
        // The event reaches every tile, so each answers only for its own icon.
        return hit.IconTransform.Get() == &view.ParticleAnimationTarget;
      })
      .Subscribe(owner, [&view, &owner] { view.PlayAmountIncreasedAnimation(owner); });
  // The tiles are made as the shop first opens, in a playable game: skill points bought from there fly to this tile.
  with.Bus.Publish(SkillpointParticleTargetCreatedEvent{view.ParticleAnimationTarget, cash_.SkillType()});
}

std::string SkillpointPackageController::GetCostsText(const ISkillpointPackageModel& model,
                                                      std::optional<CashType> cashType) {
  const double price = model.NextSkillpointCost().Value();
  // NaN is how a cash package says it has no price, so it has to be caught before the number is
  // formatted.
  if (std::isnan(price)) return ScriptLocalization::MAX();
  if (model.CurrencyType() == PackageCashType::SuperCash) return NumberFormatter::MinifySuperCash(price, true);
  return NumberFormatter::MoneyMinifyFormat(price, cashType);
}

bool SkillpointPackageController::IsLocked() const {
  return IsLocked(with_.Progress.HighestUnlockedContinentType(), cash_.ContinentType());
}

// Both packages work this out from the same tree and size, but one after the other, so asking both
// covers the moment when only one is updated.
bool SkillpointPackageController::IsMax() const {
  return cash_.IsMaxSkillpoint().Value() || superCash_.IsMaxSkillpoint().Value();
}

void SkillpointPackageController::SetupCashSubscriptions() {
  view_.SetCashIcon(Sprite::Named(with_.Hud.GetCashViewConfig(ToHudResourceType(cashType_)).HudIcon));
  const bool locked = IsLocked();
  with_.Cash.GetCash(cashType_).Subscribe(owner_, [this, locked](double balance) {
    view_.CashAmount.SetText(locked ? "0" : NumberFormatter::MinifyFormat(balance));
  });
  // Follows the command and not the button. The super cash side does the same, so a purchase
  // confirmed in the popup also sends its particles.
  cash_.BuySkillpointCommand().Subscribe(owner_, [this] { PlayCollectSkillPointsAnimation(cash_.Amount()); });

  // A press on the disabled button says why it buys nothing.
  view_.CashButton.Button.OnPointerUpNonInteractableAsObservable().Subscribe(owner_, [this] {
    // The causes are tried in order and at most one banner appears: the tutorial for trees other
    // than Regular, then the locked continent, then the balance.
    if (with_.Tutorial.IsTutorialActive().Value() && cash_.SkillType() != SkillType::Regular) {
      return Banner(with_.Bus, TutorialStepText(with_.Tutorial));
    }
    if (IsLocked()) {
      return Banner(with_.Bus,
                    ScriptLocalization::UnlockXFirst(with_.Mines.GetLocalizedContinentName(cash_.ContinentType())));
    }
    if (view_.IsNextSkillPointUnlockable() || IsMax()) return;
    if (cashType_ == CashType::Regular) return Banner(with_.Bus, NotEnoughCashText(cashType_));
    Banner(with_.Bus,
           ScriptLocalization::Get("NotEnoughCash", GetLocalizedCashName(cashType_) + " " +
                                                        InLineStringSpriteService::GetCashSymbolIcon(cashType_)));
  });
  view_.CashButton.Button.OnClick().Subscribe(owner_, [this] { cash_.BuySkillpointCommand().Execute(); });

  cash_.NextSkillpointCost().Subscribe(owner_, [this] {
    // Without this check a late price change would write over the MAX caption.
    if (!IsMax()) view_.CashButton.Caption.SetText(GetCostsText(cash_, cashType_));
  });
  cash_.EnoughMoneyForNextSkillpoint().Subscribe(owner_, [this](bool enough) {
    if (!IsMax()) view_.SetIsNextSkillPointUnlockable(enough);
  });
}

void SkillpointPackageController::SetupSuperCashSubscriptions() {
  // Only opens the popup; the purchase runs from the package once the player confirms.
  view_.SuperCashButton.Button.OnClick().Subscribe(
      owner_, [this] { superCash_.OpenSkillpointPurchaseConfirmationCommand().Execute(); });
  superCash_.BuySkillpointCommand().Subscribe(owner_, [this] { PlayCollectSkillPointsAnimation(superCash_.Amount()); });
  superCash_.NextSkillpointCost().Subscribe(owner_, [this] {
    if (!IsMax()) view_.SuperCashButton.Caption.SetText(GetCostsText(superCash_, std::nullopt));
  });
  view_.SuperCashButton.Button.OnPointerUpNonInteractableAsObservable().Subscribe(owner_, [this] {
    // Regular is no exception here, unlike on the cash button, since the tutorial turns super cash
    // off on every tile. Outside the tutorial the press stays silent.
    if (with_.Tutorial.IsTutorialActive().Value()) {
      Banner(with_.Bus, TutorialStepText(with_.Tutorial));
    }
  });
}

// During the skill tutorial only the Regular points are sold, for cash; the arrow points at the tile that buys what
// the tutorial asks for.
void SkillpointPackageController::SetupTutorial() {
  const bool regular = cash_.SkillType() == SkillType::Regular;
  // Joins the three conditions so that the tutorial can overrule what the commands allow. With the
  // tutorial on and both commands ready, a Regular tile keeps its cash button and loses super
  // cash, while a Fire tile loses both.
  CombineLatest(with_.Tutorial.IsTutorialActive(), cash_.BuySkillpointCommand().CanExecute(),
                superCash_.OpenSkillpointPurchaseConfirmationCommand().CanExecute(),
                [](bool tutorial, bool canBuy, bool canAsk) { return std::tuple(tutorial, canBuy, canAsk); })
      .Subscribe(owner_, [this, regular](const std::tuple<bool, bool, bool>& state) {
        const auto [tutorial, canBuy, canAsk] = state;
        view_.SuperCashButton.Button.SetInteractable(!tutorial && canAsk);
        view_.CashButton.Button.SetInteractable(canBuy && (!tutorial || regular));
      });
  if (!regular) return view_.TutorialArrow.SetActive(false);
  with_.Tutorial.PurchasableSkillpointsForShopTutorial().Subscribe(owner_, [this](int wanted) {
    const bool ten = size_ == SkillpointPackageType::Ten;
    // The two sizes never point at once: 0 wanted shows no arrow, 1 to 9 the single tile's, 10 or
    // more the ten tile's. With 12 wanted the ten tile has it; once 2 are left, the single one
    // does.
    view_.TutorialArrow.SetActive(ten ? wanted >= 10 : wanted >= 1 && wanted <= 9);
  });
}

void SkillpointPackageController::PlayCollectSkillPointsAnimation(int amount) {
  // The command can also run while the tile is hidden, and then there is no visible place to fly
  // from.
  if (!view_.GetNode().IsActiveInHierarchy()) return;
  PlayBufferedParticleAttractorAnimation request{.Amount = static_cast<double>(amount)};
  request.Flight.ParticleType = ParticleType::Skillpoint;
  // One particle for each point, so ten for the large package.
  request.Flight.Particles = amount;
  request.Flight.Sprite = view_.HeaderIcon.GetSprite();
  request.Flight.Source = view_.CashButton.Button.GetNode();
  request.Flight.SourceScreenPosition = view_.CashButton.Button.GetNode().ScreenPosition();
  // The same icon that the constructor filters gain events by and that the buffered counters are
  // given, which ties particles, pulse and counter together.
  request.Flight.Destination = view_.ParticleAnimationTarget;
  // A short hop within the tile.
  request.Flight.Spread = 160;
  request.Flight.InitialSizeFactor = 0.6f;
  request.Flight.Duration = 0.9f;
  with_.Bus.Publish(request);
}

CommonSkillpointPackageController::CommonSkillpointPackageController(const std::vector<SkillpointPackageView*>& views,
                                                                     lw::SkillType type, ISkillPointsModel& points,
                                                                     IHighestContinentTypeProvider& progress,
                                                                     const Observable<Unit>& shopClosed, IEventBus& bus,
                                                                     IDisposer& owner) {
  const CountBalance unspent = points.GetSkillPoints(type);
  // Holds its own copy of the views, because Fill's list is gone after the loop step that made it.
  // progress is held by reference and has to live as long as the counters.
  const auto showAll = [views, type, unspent, &progress](std::int64_t shown) {
    // A locked tree shows 0 only while nothing is unspent; with 4 points already held, its tiles
    // show the count.
    const bool locked = progress.HighestUnlockedContinentType() < ToContinentType(type) && unspent.Value() == 0;
    for (SkillpointPackageView* view : views) view->TotalSkill.SetText(locked ? "0" : std::to_string(shown));
  };
  // Each tile's counter holds back what flies to its own icon.
  for (SkillpointPackageView* view : views) {
    Make<BufferedLongViewController>(owner, showAll, unspent, view->ParticleAnimationTarget, shopClosed, bus);
  }
}

SkillpointShopSectionContent::SkillpointShopSectionContent(IAbstractSkillpointContainer& packages,
                                                           ISkillTreeModel& building, ISkillPointsModel& points,
                                                           const SkillFactoryConfig& config, const ShopConfig& shop,
                                                           const SkillpointTileServices& with)
    : packages_(packages), building_(building), points_(points), config_(config), shop_(shop), with_(with) {}

Observable<bool> SkillpointShopSectionContent::Fill(Node& /*section*/, Node& items, IDisposer& owner) {
  // Checked before the first tile is made, so an empty list leaves nothing half built.
  if (config_.PackagesInIap.empty()) throw ContentError("config/skills.json", 0, "PackagesInIap names no package size");
  const ShopConfig::CategoryConfig& colours = shop_.Category(ShopCategoryType::Skillpoint);
  const Color primary = ConfigColor(colours.PrimaryColor);
  const Color secondary = ConfigColor(colours.SecondaryColor);
  // Narrowed to the shop's own closing; other panels that close do not reach the counters.
  const Observable<Unit> shopClosed = ForPanel<IapShopView>(with_.Bus.OnEvent<ClosePanelEvent>()).AsUnit();

  for (const lw::SkillType type : Trees) {
    if (type > config_.MaxSkillTypeToCreatePackagesFor) break;
    std::vector<SkillpointPackageView*> views;
    for (const SkillpointPackageType size : config_.PackagesInIap) {
      auto& view = Instantiate<SkillpointPackageView>("skills/package", items);
      view.GetNode().DestroyWith(owner);
      const auto& pair = Make<CashSkillpointPackageContainer>(owner, packages_, size, type);
      Make<SkillpointPackageController>(owner, view, pair, primary, secondary, with_, owner);
      views.push_back(&view);
    }
    // Comes after the inner loop because it needs the views of all sizes: with sizes one and ten,
    // two tiles share this controller.
    Make<CommonSkillpointPackageController>(owner, views, type, points_, with_.Progress, shopClosed, with_.Bus, owner);
  }
  // The tiles are built whether or not the building stands; the caller receives its state to
  // follow.
  return building_.IsActive();
}

}  // namespace lw
