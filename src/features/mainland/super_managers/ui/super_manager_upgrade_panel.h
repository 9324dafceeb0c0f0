#pragma once

#include <array>
#include <optional>

#include "engine/container/inject.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/super_manager_parts.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_controller.h"
#include "managers/views/manager_portrait_view.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/feedback/generic_feedback.h"
#include "ui/popups/tooltip.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IEventBus;
class IFullscreenOfferDoor;
class IPurchaseConfirmPopupService;
class IIapModel;
class IIapOfferModelProvider;
class ISuperManagerPreSaleOffer;
struct SuperManagerRarityConfig;

// The detail of one super manager: level, promotion stars, the way to the next promotion, its effect and passives,
// and the buttons that level it up with blue gems or promote it with red ones.
class SuperManagerUpgradePanelView final : public PanelView {
 public:
  static constexpr int StarCount = 5;
  static constexpr int PassiveLineCount = 3;

  std::vector<std::type_index> ParentViewTypes() const override;

  void SetStars(int lit, int shown);
  // Locked: greyed, without level, progress and buttons.
  void SetLocked(bool locked);
  // At a promotion the promote button stands in place of the level-up button.
  void SetAtPromotion(bool atPromotion);
  void SetAtMaxLevel();
  // A super manager that gems cannot hire yet, sold early: the button to its offer in place of the others.
  void SetPreSale(bool preSale);
  // One that the island's medals hire: the medals and the hire button in place of the other buttons.
  void SetIslandFooter(bool shown);
  // The look of the rarity: the colours of its name, grounds, glow and level, and its frame, bar and pattern.
  void SetRarity(SuperManagerRarity rarity, const SuperManagerRarityConfig& rarities);
  // The share of the way to the next promotion that one more level would reach, over the bar.
  void SetProgressPreview(double share);
  void SetFlavorTextVisible(bool visible) { FlavorText.GetNode().SetActive(visible); }
  // While a promotion is ready: the glow behind the portrait breathes wider and warmer, and the bar shines. Stopping
  // puts all three back as they were before it began.
  void SetupPrePromotionAnimations();
  void DisposeTweeners();
  bool IsPromotionGlowRunning() const { return glow_.IsActive(); }
  // The first star not yet lit lights with a punch; with every star lit, nothing happens.
  void EnableStarWithAnimation();

  // Who it is: the portrait, rarity, area and level, and the way to the next boost.
  ManagerPortraitView& Portrait = Attach<ManagerPortraitView>("Portrait");
  SuperManagerRarityPillView& Rarity = Attach<SuperManagerRarityPillView>("RarityBackground");
  Label& Area = Child<Label>("Area");
  Label& Level = Child<Label>("Level");
  SuperManagerNextBoostView& NextBoost = Attach<SuperManagerNextBoostView>("ProgressGroup");
  // What it does, its one-liner, and how long a rental still runs.
  Label& EffectDescription = Child<Label>("EffectDescription");
  Label& EffectStrength = Child<Label>("EffectStrength");
  Image& EffectImage = Child<Image>("EffectImage");
  Label& FlavorText = Child<Label>("FlavorText");
  Label& RentalTime = Child<Label>("RentalTime");
  // Each passive's line: its text, what the next promotion adds, and the button of its explanation.
  std::array<Node*, PassiveLineCount> PassiveLines{&Child("PassiveLine1"), &Child("PassiveLine2"),
                                                   &Child("PassiveLine3")};
  std::array<Label*, PassiveLineCount> Passives{&Child<Label>("Passive1"), &Child<Label>("Passive2"),
                                                &Child<Label>("Passive3")};
  std::array<Label*, PassiveLineCount> PassiveNext{&Child<Label>("Passive1Next"), &Child<Label>("Passive2Next"),
                                                   &Child<Label>("Passive3Next")};
  std::array<Button*, PassiveLineCount> PassiveInfo{&Child<Button>("Passive1Info"), &Child<Button>("Passive2Info"),
                                                    &Child<Button>("Passive3Info")};
  VtlButton& UpgradeButton = Child<VtlButton>("UpgradeButton");
  Node& UpgradeButtonShinyEffect = Child("UpgradeButton/Shiny");
  Label& UpgradeCost = Child<Label>("UpgradeCost");
  VtlButton& PromoteButton = Child<VtlButton>("PromoteButton");
  Node& PromoteButtonShinyEffect = Child("PromoteButton/Shiny");
  Label& PromoteCost = Child<Label>("PromoteCost");
  VtlButton& GetEarlyButton = Child<VtlButton>("GetEarlyButton");
  Node& GetEarlyButtonShinyEffect = Child("GetEarlyButton/Shiny");
  Label& GetEarlyButtonText = Child<Label>("GetEarlyButton/Caption");
  Label& MedalCount = Child<Label>("MedalCount");
  VtlButton& MedalsHireButton = Child<VtlButton>("MedalsHireButton");

 private:
  std::array<Node*, StarCount> stars_{&Child("Star1"), &Child("Star2"), &Child("Star3"), &Child("Star4"),
                                      &Child("Star5")};
  std::array<Node*, StarCount> litStars_{&Child("Star1/Lit"), &Child("Star2/Lit"), &Child("Star3/Lit"),
                                         &Child("Star4/Lit"), &Child("Star5/Lit")};
  // The footers, one of which shows.
  Node& buttons_ = Child("Buttons");
  Node& maxLevel_ = Child("MaxLevel");
  Node& earlyAccess_ = Child("EarlyAccess");
  Node& islandFooter_ = Child("IslandFooter");
  // The grounds in the colours of the rarity.
  Image& topBackground_ = Child<Image>("TopBackground");
  Image& backgroundPattern_ = Child<Image>("BackgroundPattern");
  Image& gradient_ = Child<Image>("Gradient");
  Image& levelBackground_ = Child<Image>("LevelBackground");
  std::array<Image*, 3> footers_{&Child<Image>("Footer"), &Child<Image>("EarlyAccessFooter"),
                                 &Child<Image>("IslandFooterBackground")};
  // The glows of a promotion that is ready.
  Image& backgroundGlow_ = Child<Image>("BackgroundGlow");
  Image& backgroundInnerGlow_ = Child<Image>("BackgroundInnerGlow");
  Image& progressBarGlow_ = Child<Image>("ProgressBarGlow");
  // The glow's resting look, which stopping restores.
  struct GlowRest {
    Vec2 OuterScale;
    Color Inner, Bar;
  };
  std::optional<GlowRest> glowRest_;
  Sequence glow_;
  SerialDisposable glowOwner_;
  SerialDisposable starPunch_;
};

// The early-access button of a super manager on pre-sale: "Get Now" with the store's price of the offer that sells him
// early, which it opens.
class SuperManagerEarlyAccessButton {
 public:
  LW_INJECT(SuperManagerEarlyAccessButton(Lazy<IIapOfferModelProvider> offers, Lazy<IIapModel> store,
                                          IFullscreenOfferDoor& offerDoor));

  void Bind(const ISuperManagerPreSaleOffer& offer, SuperManagerUpgradePanelView& view, IDisposer& owner);

 private:
  std::string Text(const ISuperManagerPreSaleOffer& offer) const;

  // The offers and the store are made after the panel, from the items.
  Lazy<IIapOfferModelProvider> offers_;
  Lazy<IIapModel> store_;
  IFullscreenOfferDoor& offerDoor_;
};

// The gems that a level-up or a promotion lacks, sold for super cash once the player confirms the price. Without a
// price, the model says what is lacking.
class SuperManagerMissingGems {
 public:
  LW_INJECT(SuperManagerMissingGems(ISuperCashToGemsModel& gems, IPurchaseConfirmPopupService& confirmations))
      : gems_(gems), confirmations_(confirmations) {}

  bool CanBuy(GemType gems, int superManagerId) const;
  void Offer(GemType gems, int superManagerId, IDisposer& owner);

 private:
  ISuperCashToGemsModel& gems_;
  IPurchaseConfirmPopupService& confirmations_;
};

// Opens the detail of an owned super manager, or the preview of one at a level. A press on a button whose gems are
// missing offers them for super cash; one on a passive's info button explains the passive in a bubble beside it. It
// closes when the one shown leaves at the end of its rental, and when a new one joins.
class SuperManagerUpgradePanelController final : public LegacyLazyPanelController<SuperManagerUpgradePanelView> {
 public:
  LW_INJECT(SuperManagerUpgradePanelController(
      ViewMaker<SuperManagerUpgradePanelView> createView, ISuperManagerProvider& owned,
      ISuperManagerPreviewModelPool& previews, ISuperManagerData& data, SuperManagerMissingGems& missingGems,
      IViewContextFactory<TooltipPanelInstaller>& tooltips, SuperManagerEarlyAccessButton& earlyAccess,
      Lazy<ISuperManagerUnlockModel> hiring, const SuperManagerPortraits& portraits));

 private:
  void InitializeView() override;
  void ShowOwned(ISuperManagerModel& model);
  void ShowLevelAndPromotion(ISuperManagerModel& model, int maxPromotions);
  void ShowRentalTime(ISuperManagerModel& model);
  void ShowPreview(const ISuperManagerPreviewModel& preview, int level, const ISuperManagerPreSaleOffer* offer);
  // The preview of a super manager that a gate of the island pays: hired once the medals reach its cost.
  void UpdatePreviewWithMedalsInfo(int managerId, int medalsUnlockCost, int medalsEarned);
  // What an owned super manager and a preview share: headline, rarity, area, flavour, portrait; the rest locked or not.
  SuperManagerUpgradePanelView& ShowShared(int id, const std::string& name, SuperManagerRarity rarity, ManagerArea area,
                                           bool owned);
  void ShowPassives(ISuperManagerModel& model);
  // Shows the line of a passive, or hides it without one.
  void ShowPassiveLine(int index, std::optional<SuperManagerPassiveType> passive);
  // The button is usable, and shines, while the step can be taken; without its gems, while they can be bought.
  void BindStep(VtlButton& button, Node& shine, Label& cost, const ReactiveCommand<>& step, GemType gems, int id);

  ISuperManagerProvider& owned_;
  ISuperManagerPreviewModelPool& previews_;
  ISuperManagerData& data_;
  SuperManagerMissingGems& missingGems_;
  IViewContextFactory<TooltipPanelInstaller>& tooltips_;
  SuperManagerEarlyAccessButton& earlyAccess_;
  Lazy<ISuperManagerUnlockModel> hiring_;
  const SuperManagerPortraits& portraits_;
  ICustomLifecycle& shown_;
  std::array<std::optional<SuperManagerPassiveType>, SuperManagerUpgradePanelView::PassiveLineCount> shownPassives_;
  std::optional<int> shownId_;
};

// Celebrates a promotion with its feedback popup; the popup's close lights the new star.
class SuperManagerPromotionPopupController {
 public:
  LW_INJECT(SuperManagerPromotionPopupController(ISuperManagerProvider& owned, IGenericFeedbackFactory& feedback,
                                                 IEventBus& bus, IDisposer& disposer));
};

// The popup of a promotion: "Promoted!", the portrait, and the passive that the promotion has unlocked, if any.
class SuperManagerPromotionFeedbackStrategy final : public IFeedbackStrategy {
 public:
  LW_INJECT(SuperManagerPromotionFeedbackStrategy(SuperManagerPromotionFeedback request, ISuperManagerProvider& owned,
                                                  ISuperManagerData& data))
      : request_(std::move(request)), owned_(owned), data_(data) {}

  FeedbackVto GetFeedbackVto() const override;
  void CloseFeedback() override;

 private:
  SuperManagerPromotionFeedback request_;
  ISuperManagerProvider& owned_;
  ISuperManagerData& data_;
};

}  // namespace lw
