/*
 * Fills the upgrade panel of a super manager and announces promotions. Commands from the event bus
 * open the panel either on an owned model, whose values it follows while open, or on a preview,
 * whose texts are written once. Both ways pass through ShowShared, which ends the bindings of the
 * last showing held in shown_, clears the glow and sets the common parts before the rest is filled
 * in and the panel opened. Presses run the model's commands or offer the missing gems. A promotion
 * event brings a popup, and closing it executes the command that lights the new star here.
 */
#include "features/mainland/super_managers/ui/super_manager_upgrade_panel.h"

#include "domain/gem_type.h"
#include "engine/tween/node_tweens.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/super_manager_rarity_config.h"
#include "features/mainland/super_managers/ui/super_manager_teasers.h"
#include "features/mainland/super_managers/ui/super_manager_texts.h"
#include "features/mainland/super_managers/ui/super_managers_panel.h"
#include "features/mainland/super_managers/ui/super_managers_ui_events.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "managers/model/manager_model.h"
#include "managers/views/manager_config.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/generic_feedback.h"
#include "ui/feedback/purchase_confirmation.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/text/colors.h"
#include "utility/text/inline_sprites.h"
#include "utility/text/text_helpers.h"

namespace lw {

namespace {

constexpr Color LockedPassiveColor = Color::FromBytes(128, 112, 100);
// The promotion glow: how wide the outer glow breathes, the inner glow's colour at its warmest, and one breath's time.
constexpr float PromotionGlowMaxScale = 1.25f;
constexpr Color PromotionGlowColor = Color::FromBytes(255, 214, 92, 210);
constexpr double PromotionGlowSeconds = 0.9;
constexpr float StarPunch = 1.5f;
// The next level's share shows through, paler than the bar's own fill.
constexpr float PreviewFillAlpha = 0.4f;
constexpr double StarPunchSeconds = 1;

// The step to the next promotion's strength: "+0.10x" for a factor, a share's change in percent with its sign.
std::string NextPromotionGain(double difference, bool percentage) {
  // A difference of zero gets the plus too; a negative one gets no sign from here, only what the
  // formatter writes.
  return (difference >= 0 ? "+" : "") + SuperManagerTexts::ToStrengthFormatRounded(difference, percentage, true);
}

// The cost reductions read as a minus; the beam, a share in percent too, sends more ore and reads as it is.
bool IsReduction(int superManagerId) {
  return SuperManagerTexts::IsPercentageEffect(superManagerId) &&
         superManagerId != static_cast<int>(SuperManagerType::Beam);
}

std::string StrengthText(double strength, int superManagerId) {
  // The minus is put before the formatted text; the strength itself is not negated, so callers
  // pass it as the model gives it.
  return (IsReduction(superManagerId) ? "-" : "") +
         SuperManagerTexts::ToStrengthFormatFloored(strength, SuperManagerTexts::IsPercentageEffect(superManagerId),
                                                    true);
}

// The strength now and, in green, what the next level adds; nothing is added at a promotion or the last level.
std::string StrengthWithNextLevel(ISuperManagerModel& model) {
  std::string strength = StrengthText(model.SuperManagerActiveStrength().Value(), model.Id());
  // At a promotion the upgrade button gives way to the promote button, and at the last level there
  // is no next one, so the text ends with the strength alone.
  if (model.AtPromotion().Value() || model.AtMaxLevel().Value()) return strength;
  const bool percentage = SuperManagerTexts::IsPercentageEffect(model.Id());
  const double step = model.GetActiveStrengthIncrementAtLevel(model.Level().Value(), percentage);
  // A reduction's step gets a minus like the strength above it, so that a growing strength reads
  // as a deeper cut; other effects get a plus.
  return strength + Format("\n<color=#00FF00>{0}{1}</color>", IsReduction(model.Id()) ? "-" : "+",
                           SuperManagerTexts::ToStrengthFormatRounded(step, percentage, percentage));
}

}  // namespace

std::vector<std::type_index> SuperManagerUpgradePanelView::ParentViewTypes() const {
  return {typeid(SuperManagersPanelView)};
}

// Both counts run from the first star. With lit 2 and shown 3, the first three stars stand and two
// of them are lit. The loop goes over all the stars, so that none is left over from the super
// manager shown before.
void SuperManagerUpgradePanelView::SetStars(int lit, int shown) {
  for (int i = 0; i < StarCount; ++i) {
    stars_[i]->SetActive(i < shown);
    litStars_[i]->SetActive(i < lit);
  }
}

// Brings back the buttons that SetAtMaxLevel or the island footer hid, and takes the max level
// mark away in both cases. SetAtMaxLevel must therefore come after this, as it does when ShowOwned
// follows ShowShared.
void SuperManagerUpgradePanelView::SetLocked(bool locked) {
  NextBoost.SetActive(!locked);
  buttons_.SetActive(!locked);
  Level.GetNode().SetActive(!locked);
  maxLevel_.SetActive(false);
}

void SuperManagerUpgradePanelView::SetAtPromotion(bool atPromotion) {
  UpgradeButton.GetNode().SetActive(!atPromotion);
  PromoteButton.GetNode().SetActive(atPromotion);
}

void SuperManagerUpgradePanelView::SetPreSale(bool preSale) {
  earlyAccess_.SetActive(preSale);
}

// Hiding the footer does not bring the buttons or the early access back; SetLocked and SetPreSale
// decide on those. Showing it must come after both of them, or they could switch on again what it
// hides.
void SuperManagerUpgradePanelView::SetIslandFooter(bool shown) {
  islandFooter_.SetActive(shown);
  if (shown) {
    buttons_.SetActive(false);
    earlyAccess_.SetActive(false);
  }
}

void SuperManagerUpgradePanelView::SetRarity(SuperManagerRarity rarity, const SuperManagerRarityConfig& rarities) {
  // Takes a pointer to the member that holds the colour, so that one helper reads the different
  // colours of the same rarity.
  const auto color = [&](std::string SuperManagerRarityLook::*field) { return rarities.GetColor(rarity, field); };
  Rarity.Show(rarity, rarities, &SuperManagerRarityLook::UpgradePanelTextColor,
              &SuperManagerRarityLook::UpgradePanelLevelBackground);
  const Color dark = color(&SuperManagerRarityLook::UpgradePanelBackgroundDarkColor);
  topBackground_.SetColor(dark);
  for (Image* footer : footers_) footer->SetColor(dark);
  gradient_.SetColor(color(&SuperManagerRarityLook::UpgradePanelBackgroundBrightColor));
  levelBackground_.SetColor(color(&SuperManagerRarityLook::UpgradePanelLevelBackground));
  Portrait.GetFrame().SetSprite(rarities.GetFrameSprite(rarity));
  NextBoost.Fill.SetSprite(rarities.GetProgressBarFullSprite(rarity));
  // The preview bar has the same sprite as the main one, so its lower alpha is what tells the two
  // apart where they overlap.
  NextBoost.PreviewFill.SetSprite(rarities.GetProgressBarFullSprite(rarity));
  NextBoost.PreviewFill.SetAlpha(PreviewFillAlpha);
  NextBoost.Track.SetSprite(rarities.GetProgressBarEmptySprite(rarity));
  backgroundPattern_.SetSprite(rarities.GetBackgroundPattern(rarity));
}

// Overwrites the level, bar and text that ShowLevelAndPromotion has just set, so it must run after
// them. The buttons hidden here stay hidden until SetLocked(false) on the next showing.
void SuperManagerUpgradePanelView::SetAtMaxLevel() {
  Level.SetText(ScriptLocalization::Get("MAX"));
  NextBoost.Bar.SetProgress(1);
  SetProgressPreview(0);
  buttons_.SetActive(false);
  maxLevel_.SetActive(true);
  NextBoost.Text.SetText(ScriptLocalization::Get("ManagerMaxLevel"));
  DisposeTweeners();
}

void SuperManagerUpgradePanelView::SetProgressPreview(double share) {
  // The share asked for is that of one level further, which may pass the end of the bar; it is cut
  // at 1. There is no lower bound here.
  NextBoost.Preview.SetProgress(std::min(share, 1.0));
}

void SuperManagerUpgradePanelView::SetupPrePromotionAnimations() {
  // Must come before the rest values are read. If a glow were still running, its half-way scale
  // and colours would be stored as the rest state, and the panel would never return to its true
  // look.
  DisposeTweeners();
  glowRest_ = GlowRest{backgroundGlow_.GetNode().Scale(), backgroundInnerGlow_.GetColor(), progressBarGlow_.GetColor()};
  // Only the width grows, to a scale of 1.25; the height keeps its rest value.
  const Vec2 wide{PromotionGlowMaxScale, glowRest_->OuterScale.Y};
  glow_ = TweenSequence(glowOwner_);
  // The three tweens are inserted at time 0 with the same length and ease, so the outer glow,
  // inner glow and bar glow breathe together.
  glow_.Insert(0, TweenScale(glow_, backgroundGlow_.GetNode(), wide, PromotionGlowSeconds).SetEase(Ease::InOutSine))
      .Insert(
          0, TweenColor(glow_, backgroundInnerGlow_, PromotionGlowColor, PromotionGlowSeconds).SetEase(Ease::InOutSine))
      .Insert(0, TweenColor(glow_, progressBarGlow_, VTLColor::White, PromotionGlowSeconds).SetEase(Ease::InOutSine));
  // The loop has no end of its own: DisposeTweeners is what stops it.
  glow_.SetLoops(Tween::Forever, LoopType::Yoyo);
}

void SuperManagerUpgradePanelView::DisposeTweeners() {
  // The tweens go before the rest values are written back; a running one would overwrite them on
  // its next step.
  glowOwner_.Clear();
  glow_ = {};
  // No rest values means that no glow was set up, so this may be called at any time, also twice in
  // a row.
  if (!glowRest_) return;
  backgroundGlow_.GetNode().SetScale(glowRest_->OuterScale);
  backgroundInnerGlow_.SetColor(glowRest_->Inner);
  progressBarGlow_.SetColor(glowRest_->Bar);
  glowRest_.reset();
}

// Lights the first star that stands unlit, one for each call. With two of four stars lit, the
// first two are skipped, the third lights and punches, and the loop ends there. When all the stars
// shown are lit, nothing happens.
void SuperManagerUpgradePanelView::EnableStarWithAnimation() {
  for (int i = 0; i < StarCount; ++i) {
    if (litStars_[i]->IsActiveSelf() || !stars_[i]->IsActiveSelf()) continue;
    litStars_[i]->SetActive(true);
    TweenPunchScale(starPunch_, *stars_[i], StarPunch, StarPunchSeconds, {.Vibrato = 5, .Elasticity = 0.5f});
    return;
  }
}

// The offers and the store are taken as lazies and are first reached for in Text, when an offer's
// caption is needed.
SuperManagerEarlyAccessButton::SuperManagerEarlyAccessButton(Lazy<IIapOfferModelProvider> offers, Lazy<IIapModel> store,
                                                             IFullscreenOfferDoor& offerDoor)
    : offers_(std::move(offers)), store_(std::move(store)), offerDoor_(offerDoor) {}

// The owner bounds the button's binding: the panel passes shown_, so that it ends when another
// super manager is shown or the panel closes. The caption is written once, with the price known at
// that time.
void SuperManagerEarlyAccessButton::Bind(const ISuperManagerPreSaleOffer& offer, SuperManagerUpgradePanelView& view,
                                         IDisposer& owner) {
  BindPreSaleOfferButton(offer, view.GetEarlyButton, view.GetEarlyButtonShinyEffect, offerDoor_, GlobalBus(), owner);
  view.GetEarlyButtonText.SetText(Text(offer));
}

std::string SuperManagerEarlyAccessButton::Text(const ISuperManagerPreSaleOffer& offer) const {
  const std::string getNow = ScriptLocalization::Get("GetEarly");
  const IIapOffer* sold = offers_->GetIapOffer(offer.OfferId());
  // An offer that is not found gives an empty price, as does a store without a price text for it;
  // the button then shows the caption alone, without the two spaces.
  const std::string price = sold ? store_->GetMetaData(*sold).LocalizedPriceString : std::string();
  return price.empty() ? getNow : getNow + "  " + price;
}

bool SuperManagerMissingGems::CanBuy(GemType gems, int superManagerId) const {
  return gems_.CanBuyGems(gems, superManagerId);
}

void SuperManagerMissingGems::Offer(GemType gems, int superManagerId, IDisposer& owner) {
  if (!gems_.CanBuyGems(gems, superManagerId)) {
    gems_.BuyMissingGems(gems, superManagerId);
    return;
  }
  // The missing amount and its price in super cash are worked out for the confirmation's text;
  // BuyMissingGems is given no amount. Nothing is bought on any answer but Confirmed, and the wait
  // for the answer is bound to the owner.
  const double missing = gems_.GetMissingGemsForSuperManagerProgress(gems, superManagerId);
  confirmations_.ConfirmSuperManagerUpgradeMissingGemsWithSuperCash(gems_.GetGemCost(gems, missing), gems, missing)
      .Then(owner, [this, gems, superManagerId](ConfirmationPopupResult answer) {
        if (answer == ConfirmationPopupResult::Confirmed) gems_.BuyMissingGems(gems, superManagerId);
      });
}

// Three commands open the panel and three events close it or clean up after it. The shown_
// lifecycle is created on the controller's own disposer, so what is bound to a showing ends with
// the controller at the latest.
SuperManagerUpgradePanelController::SuperManagerUpgradePanelController(
    ViewMaker<SuperManagerUpgradePanelView> createView, ISuperManagerProvider& owned,
    ISuperManagerPreviewModelPool& previews, ISuperManagerData& data, SuperManagerMissingGems& missingGems,
    IViewContextFactory<TooltipPanelInstaller>& tooltips, SuperManagerEarlyAccessButton& earlyAccess,
    Lazy<ISuperManagerUnlockModel> hiring, const SuperManagerPortraits& portraits)
    : LegacyLazyPanelController(std::move(createView)),
      owned_(owned),
      previews_(previews),
      data_(data),
      missingGems_(missingGems),
      tooltips_(tooltips),
      earlyAccess_(earlyAccess),
      hiring_(std::move(hiring)),
      portraits_(portraits),
      shown_(CustomLifecycle::Create(Disposer())) {
  Subscribe<OpenSuperManagerUpgradePanelCommand>([this](const OpenSuperManagerUpgradePanelCommand& open) {
    // An id that is not owned gives no model, and the command is then ignored.
    if (ISuperManagerModel* model = owned_.GetSuperManager(open.SuperManagerId)) ShowOwned(*model);
  });
  Subscribe<OpenSuperManagerPreviewUpgradePanelCommand>([this](const OpenSuperManagerPreviewUpgradePanelCommand& open) {
    ShowPreview(previews_.GetPreviewModel(open.ManagerId), open.SuperManagerLevel, open.Offer);
  });
  Subscribe<OpenSuperManagerMedalsUpgradePanelCommand>([this](const OpenSuperManagerMedalsUpgradePanelCommand& open) {
    // A gate's super manager that the player has already would be hired as nothing: the gate shows the one they have,
    // and stays to be taken.
    if (ISuperManagerModel* model = owned_.GetSuperManager(open.ManagerId)) {
      Logger("SuperManagers")
          .Error("The gate's super manager {0} is owned already; it is not hired again", open.ManagerId);
      ShowOwned(*model);
      return;
    }
    // The preview comes first: ShowShared resets shown_ and turns the island footer off, which
    // would undo the medals part if that were set before. The null offer keeps the early access
    // button away.
    ShowPreview(previews_.GetPreviewModel(open.ManagerId), open.SuperManagerLevel, nullptr);
    UpdatePreviewWithMedalsInfo(open.ManagerId, open.MedalsUnlockCost, open.MedalsEarned);
  });
  // The model of a rental that has ended is gone: the panel must not stay on it.
  Subscribe<SuperManagerRentalEndedEvent>([this](const SuperManagerRentalEndedEvent& ended) {
    // With nothing shown the id is empty and equals no super manager's, so the panel is left
    // alone.
    if (shownId_ == ended.SuperManagerId) ClosePanel();
  });
  // Closes the panel whichever super manager it shows, since a preview may have just become an
  // owned one, for instance through the medals button.
  Subscribe<SuperManagerUnlockedEvent>([this] {
    if (IsInitialized().Value()) ClosePanel();
  });
  Subscribe<ClosePanelEvent>([this](const ClosePanelEvent& closed) {
    // The check for a built panel comes first, so that Panel() is not asked for one that does not
    // exist yet. Cleaning up on the event covers closes that do not start in this controller.
    if (IsInitialized().Value() && closed.ClosingPanel == &Panel()) {
      shown_.Reset();
      Panel().DisposeTweeners();
      shownId_.reset();
    }
  });
}

SuperManagerUpgradePanelView& SuperManagerUpgradePanelController::ShowShared(int id, const std::string& name,
                                                                             SuperManagerRarity rarity,
                                                                             ManagerArea area, bool owned) {
  SuperManagerUpgradePanelView& view = Panel();
  // The one panel serves all the super managers. Without this reset the former model's
  // subscriptions would go on writing to the same labels, and a press would run the steps of both
  // models.
  shown_.Reset();
  view.DisposeTweeners();
  shownId_ = id;
  if (Label* headline = view.Headline()) headline->SetText(name);
  if (ISuperManagerModel* model = owned ? owned_.GetSuperManager(id) : nullptr)
    portraits_.ShowOwned(view.Portrait, *model, shown_);
  else
    portraits_.ShowPreview(view.Portrait, id, owned);
  view.SetRarity(rarity, portraits_.Rarities());
  // The footer, the lock and the pre-sale are set on each showing, because the panel may still
  // stand as the last one left it.
  view.SetIslandFooter(false);
  view.Area.SetText(SuperManagerTexts::AreaName(area));
  view.FlavorText.SetText(SuperManagerTexts::OneLiner(id));
  view.EffectImage.SetSprite(portraits_.EffectIcon(id));
  view.SetLocked(!owned);
  view.SetPreSale(false);
  return view;
}

// The subscriptions hold the model by reference, so it must live as long as shown_ is not reset;
// the end of a rental closes the panel for this reason.
void SuperManagerUpgradePanelController::ShowOwned(ISuperManagerModel& model) {
  const int id = model.Id();
  SuperManagerUpgradePanelView& view = ShowShared(id, model.Name(), model.SuperManagerRarity(), model.Area(), true);
  const bool percentage = SuperManagerTexts::IsPercentageEffect(id);
  const int maxPromotions = std::min(data_.GetMaxPromotions(id), SuperManagerUpgradePanelView::StarCount);

  model.SuperManagerActiveStrength().Subscribe(shown_, [&view, id, percentage](double strength) {
    const std::string value = SuperManagerTexts::ToStrengthFormatFloored(strength, percentage, false);
    view.EffectDescription.SetText(SuperManagerTexts::EffectDescription(id, SuperManagerDescriptionType::Long, value));
  });
  // The stars stand as the promotions are now; a new one lights when its popup has closed.
  view.SetStars(model.Promotion().Value(), maxPromotions);
  model.PromotionCompleteSuperManager().Subscribe(shown_, [&view] { view.EnableStarWithAnimation(); });
  MergeAsUnit(model.Level().AsUnit(), model.Promotion().AsUnit(), model.AtPromotion().AsUnit())
      .Subscribe(shown_, [this, &model, maxPromotions] { ShowLevelAndPromotion(model, maxPromotions); });
  // Fills the panel once before it opens, without relying on the merged streams to send a value at
  // subscription.
  ShowLevelAndPromotion(model, maxPromotions);
  if (!model.AtMaxPromotion().Value()) {
    // The glow needs both conditions: a promotion that is due but cannot be done yet does not
    // glow. When either changes, the state is judged anew from the current values.
    MergeAsUnit(model.CanBePromoted().AsUnit(), model.AtPromotion().AsUnit()).Subscribe(shown_, [&view, &model] {
      if (model.CanBePromoted().Value() && model.AtPromotion().Value())
        view.SetupPrePromotionAnimations();
      else
        view.DisposeTweeners();
    });
  }

  BindStep(view.UpgradeButton, view.UpgradeButtonShinyEffect, view.UpgradeCost, model.UpgradeSuperManager(),
           GemType::IceGem, id);
  BindStep(view.PromoteButton, view.PromoteButtonShinyEffect, view.PromoteCost, model.PromoteSuperManager(),
           GemType::FireGem, id);
  model.UpgradeSuperManager().Subscribe(shown_, [] { SoundService::PlaySfxLevelUpWorkers(); });
  model.PromoteSuperManager().Subscribe(shown_, [] { SoundService::PlaySfxTreasureItemsAppear(); });
  // A preview hides the flavor text on this same panel, so it has to be switched on again.
  view.SetFlavorTextVisible(true);

  ShowRentalTime(model);
  OpenPanel();
}

// The level, stars and costs, the strength with what the next level adds, and how far the next promotion is.
void SuperManagerUpgradePanelController::ShowLevelAndPromotion(ISuperManagerModel& model, int maxPromotions) {
  SuperManagerUpgradePanelView& view = Panel();
  const int level = model.Level().Value();
  view.Level.SetText(ScriptLocalization::Get("Level {0}", level));
  view.UpgradeCost.SetText(NumberFormatter::GemsMinifyFormat(model.NextUpgradeCost().Value(), GemType::IceGem));
  view.PromoteCost.SetText(NumberFormatter::GemsMinifyFormat(model.NextPromotionCost().Value(), GemType::FireGem));
  view.NextBoost.Bar.SetProgress(model.GetProgressToNextPromotionAtLevel(level));
  // The preview bar asks for the next level: at level 12 the main bar shows the progress at 12,
  // and the paler one that at 13.
  view.SetProgressPreview(model.GetProgressToNextPromotionAtLevel(level + 1));
  view.EffectStrength.SetText(StrengthWithNextLevel(model));
  const bool atPromotion = model.AtPromotion().Value();
  view.SetAtPromotion(atPromotion);
  const std::optional<int> next = model.NextPromotionLevel();
  view.NextBoost.Text.SetText(atPromotion ? ScriptLocalization::Get("PromotionAvailable")
                              : next      ? ScriptLocalization::Get("Promotion at Level {0}", *next)
                                          : "");
  // Both limits must be reached. At the last level with a promotion still open, SetAtMaxLevel
  // would hide the promote button along with the others. The stars are then all lit at once,
  // without waiting for the popup.
  if (model.AtMaxLevel().Value() && model.AtMaxPromotion().Value()) {
    view.SetAtMaxLevel();
    view.SetStars(maxPromotions, maxPromotions);
  }
  ShowPassives(model);
}

// A super manager for rent tells the time until it leaves.
void SuperManagerUpgradePanelController::ShowRentalTime(ISuperManagerModel& model) {
  SuperManagerUpgradePanelView& view = Panel();
  const bool rentable = data_.IsRentable(model.Id());
  view.RentalTime.GetNode().SetActive(rentable);
  if (rentable) {
    model.SecondsUntilRentalExpires().Subscribe(shown_, [&view](std::int64_t seconds) {
      view.RentalTime.SetText(
          ScriptLocalization::Get("LeavesIn", NumberFormatter::ConvertTimeToString(static_cast<double>(seconds))));
    });
  }
}

void SuperManagerUpgradePanelController::InitializeView() {
  for (int i = 0; i < SuperManagerUpgradePanelView::PassiveLineCount; ++i) {
    // Bound to the controller and not to a showing, because the lines stay the same. The click
    // looks up what the line shows at that moment in shownPassives_, and an empty line opens no
    // tooltip.
    Panel().PassiveInfo[i]->OnClick().Subscribe(Disposer(), [this, i] {
      if (const std::optional<SuperManagerPassiveType> passive = shownPassives_[i])
        tooltips_.Create(TooltipVto{.Text = SuperManagerTexts::PassiveEffectDescription(*passive)});
    });
  }
}

void SuperManagerUpgradePanelController::ShowPassiveLine(int index, std::optional<SuperManagerPassiveType> passive) {
  SuperManagerUpgradePanelView& view = Panel();
  shownPassives_[index] = passive;
  view.PassiveLines[index]->SetActive(passive.has_value());
  // Clears the gain of the super manager or promotion shown before; ShowPassives writes a new one
  // after this call where there is one.
  view.PassiveNext[index]->SetText("");
}

// What the next promotion adds shows on the lines that it strengthens or unlocks; at the last promotion there is none.
void SuperManagerUpgradePanelController::ShowPassives(ISuperManagerModel& model) {
  SuperManagerUpgradePanelView& view = Panel();
  const std::vector<IPassiveEffect*>& passives = model.PassiveEffects();
  for (int i = 0; i < SuperManagerUpgradePanelView::PassiveLineCount; ++i) {
    const bool present = i < static_cast<int>(passives.size());
    ShowPassiveLine(i, present ? std::optional(passives[i]->Type()) : std::nullopt);
    if (!present) continue;
    Label& line = *view.Passives[i];
    const IPassiveEffect& passive = *passives[i];
    const bool percentage = SuperManagerTexts::IsPercentagePassive(passive.Type());
    // An unlocked passive shows its present strength in the rarity's colour; a locked one shows
    // the level of the promotion that unlocks it, in the muted colour.
    if (passive.IsUnlocked().Value()) {
      const double factor = passive.Factor().Value();
      const std::string strength = percentage ? SuperManagerTexts::ToStrengthFormatFloored(factor, true, false)
                                              : SuperManagerTexts::ToStrengthFormatFloored(factor, false, true);
      line.SetText(SuperManagerTexts::UnlockedPassive(passive.Type(), strength));
      line.SetColor(portraits_.Rarities().GetColor(model.SuperManagerRarity(),
                                                   &SuperManagerRarityLook::UpgradePanelPassivesTextColor));
    } else {
      line.SetText(
          SuperManagerTexts::LockedPassive(passive.Type()) + " - " +
          ScriptLocalization::Get("Promotion at Level {0}",
                                  data_.GetLevelMilestoneForPromotion(model.Id(), passive.PromotionLevelOfUnlock())));
      line.SetColor(LockedPassiveColor);
    }
    // A passive that unlocks at promotion 3 shows no gain at promotion 1, since 2 is below 3; at
    // promotion 2 the next one unlocks it and the gain appears.
    const bool nextCounts = model.Promotion().Value() + 1 >= passive.PromotionLevelOfUnlock();
    if (const std::optional<double> next = passive.NextPromotionFactor(); next && nextCounts)
      view.PassiveNext[i]->SetText(NextPromotionGain(*next - passive.Factor().Value(), percentage));
  }
}

// Writes the preview's values once, for the level that the command gives. The offer may be null;
// earlyAccess is true only when there is one, so it is followed only then.
void SuperManagerUpgradePanelController::ShowPreview(const ISuperManagerPreviewModel& preview, int level,
                                                     const ISuperManagerPreSaleOffer* offer) {
  const int id = preview.Id();
  SuperManagerUpgradePanelView& view =
      ShowShared(id, preview.Name(), preview.SuperManagerRarity(), preview.Area(), false);
  view.SetStars(0, std::min(data_.GetMaxPromotions(id), SuperManagerUpgradePanelView::StarCount));
  // One that gems cannot hire yet may be bought early from the offer that sells it.
  const bool earlyAccess = offer && !preview.CanBeBoughtWithGems();
  view.SetPreSale(earlyAccess);
  if (earlyAccess) {
    earlyAccess_.Bind(*offer, view, shown_);
    // He is on sale now: his face, as his card and his offer show it, not the padlock of one still to come.
    portraits_.ShowPreview(view.Portrait, id);
  }
  const bool percentage = SuperManagerTexts::IsPercentageEffect(id);
  const double strength = preview.GetSuperManagerActiveStrength(level);
  view.EffectDescription.SetText(SuperManagerTexts::EffectDescription(
      id, SuperManagerDescriptionType::Long, SuperManagerTexts::ToStrengthFormatFloored(strength, percentage, false)));
  // Only the bargain reads as a reduction in a preview.
  view.EffectStrength.SetText((id == static_cast<int>(SuperManagerType::Bargain) ? "-" : "") +
                              SuperManagerTexts::ToStrengthFormatFloored(strength, percentage, true));
  const std::vector<SuperManagerPassiveType> passives = data_.GetPassives(id);
  for (int i = 0; i < SuperManagerUpgradePanelView::PassiveLineCount; ++i) {
    const bool present = i < static_cast<int>(passives.size());
    ShowPassiveLine(i, present ? std::optional(passives[i]) : std::nullopt);
    if (present) {
      Label& line = *view.Passives[i];
      // No passive of a preview is unlocked, so each one present gets the locked text, here
      // without a promotion level.
      line.SetText(SuperManagerTexts::LockedPassive(passives[i]));
      line.SetColor(LockedPassiveColor);
    }
  }
  view.NextBoost.Bar.SetProgress(0);
  view.SetProgressPreview(0);
  // A preview is no one's yet: it does not speak.
  view.SetFlavorTextVisible(false);
  view.RentalTime.GetNode().SetActive(false);
  OpenPanel();
}

// Expects ShowPreview to have run just before: it resets shown_, to which the button's click is
// bound here. The medal count is the one from the command and does not change while the panel is
// open.
void SuperManagerUpgradePanelController::UpdatePreviewWithMedalsInfo(int managerId, int medalsUnlockCost,
                                                                     int medalsEarned) {
  SuperManagerUpgradePanelView& view = Panel();
  view.SetIslandFooter(true);
  const std::string count = std::to_string(medalsEarned) + "/" + std::to_string(medalsUnlockCost);
  view.MedalCount.SetText(
      InLineStringSpriteService::GetImpossibleIslandMedalIcon() + " " +
      RichTextStringHelper::Colorize(count, medalsEarned < medalsUnlockCost ? VTLColor::Red : VTLColor::White));
  view.MedalsHireButton.OnClick().Subscribe(shown_, [this, managerId, medalsUnlockCost, medalsEarned] {
    // The button can be pressed with too few medals too: at 3 of 5 the count is red and a banner
    // tells why nothing is hired, while at 5 of 5 the hire goes through.
    if (medalsEarned < medalsUnlockCost) {
      Publish(OpenTextBannerEvent{ScriptLocalization::Get("ImpossibleIslandNotEnoughMedals")});
      return;
    }
    hiring_->HireSuperManager(managerId);
  });
}

void SuperManagerUpgradePanelController::BindStep(VtlButton& button, Node& shine, Label& cost,
                                                  const ReactiveCommand<>& step, GemType gems, int id) {
  // A step that cannot be done turns its cost red and loses its shine, but the button stays usable
  // if the missing gems can be bought.
  step.CanExecute().Subscribe(shown_, [this, &button, &shine, &cost, gems, id](bool can) {
    cost.SetColor(can ? VTLColor::White : VTLColor::Red);
    shine.SetActive(can);
    button.SetInteractable(can || missingGems_.CanBuy(gems, id));
  });
  // A press counts also on a button that cannot be used, so that missing gems can be offered.
  button.OnPointerDownAsObservable().Subscribe(shown_, [this, step, gems, id] {
    if (!step.Execute()) missingGems_.Offer(gems, id, shown_);
  });
  button.OnPointerDownNonInteractableAsObservable().Subscribe(
      shown_, [this, gems, id] { missingGems_.Offer(gems, id, shown_); });
}

SuperManagerPromotionPopupController::SuperManagerPromotionPopupController(ISuperManagerProvider& owned,
                                                                           IGenericFeedbackFactory& feedback,
                                                                           IEventBus& bus, IDisposer& disposer) {
  // The object keeps no state of its own: the subscription does the work until the disposer ends
  // it, so the provider and the factory must live that long.
  bus.OnEvent<SuperManagerPromotionEvent>().Subscribe(
      disposer, [&owned, &feedback](const SuperManagerPromotionEvent& promoted) {
        ISuperManagerModel* model = owned.GetSuperManager(promoted.SuperManagerId);
        if (!model) return;
        // The command is copied into the popup's callback, so that closing the popup does not need
        // the model, which may have left the pool by then.
        const ReactiveCommand<> complete = model->PromotionCompleteSuperManager();
        feedback.ShowFeedbackForSuperManagerPromotion(promoted.SuperManagerId, [complete] { complete.Execute(); });
      });
}

}  // namespace lw

namespace lw {

FeedbackVto SuperManagerPromotionFeedbackStrategy::GetFeedbackVto() const {
  const ISuperManagerModel* model = owned_.GetSuperManager(request_.SuperManagerId);
  if (!model) return {};
  // This plain footer stands unless a passive unlocks at exactly the present promotion. At
  // promotion 3 a passive with unlock level 3 replaces it with its own text; with several such
  // passives the last one stays.
  std::string footer = ScriptLocalization::Get("Promotion") + " " + std::to_string(model->Promotion().Value());
  for (const IPassiveEffect* passive : model->PassiveEffects()) {
    if (passive->PromotionLevelOfUnlock() != model->Promotion().Value()) continue;
    const bool percentage = SuperManagerTexts::IsPercentagePassive(passive->Type());
    footer = SuperManagerTexts::UnlockedPassive(
        passive->Type(),
        SuperManagerTexts::ToStrengthFormatFloored(passive->Factor().Value(), percentage, !percentage));
  }
  return {.Header = ScriptLocalization::Get("Promoted!", model->Name()),
          .Footer = footer,
          .ItemSprite = Sprite::Named(SuperManagerPortrait(data_, request_.SuperManagerId)),
          .ItemScale = 1.4f};
}

void SuperManagerPromotionFeedbackStrategy::CloseFeedback() {
  // For a promotion this runs the callback that SuperManagerPromotionPopupController passed, which
  // completes the promotion and lights the star in an open panel. A request without a callback
  // just closes.
  if (request_.OnPopupClosed) request_.OnPopupClosed();
}

}  // namespace lw
