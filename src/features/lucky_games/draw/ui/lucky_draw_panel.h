#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/lucky_games/ui/super_cash_balance.h"
#include "framework/contexts/view_context.h"
#include "framework/lifetime/base_classes.h"
#include "framework/panels/panel_controller.h"
#include "framework/views/view_factory.h"
#include "ui/widgets/captioned_button.h"
#include "ui/widgets/vtl_button.h"

// The draw's screens: the panel with the prizes in their slots, the rules, the drawn prize's popup, and the daily
// announcement that leads to the panel.

namespace lw {

class FeatureWidgetPool;
class ICustomLifecycle;
struct FeatureWidgetConfig;
class Sequence;
class IConsumableSpriteService;
class ILuckyDrawInteractionTrackingModel;
class ILuckyDrawModel;
class ILuckyDrawModelProvider;
class ILuckyDrawRewardModel;
class IPanelQueueService;
class IPremiumCurrencyProvider;
class IPurchaseInteractionTrackingService;
class IUiClockPool;
struct LuckyDrawConfig;
struct LuckyDrawOverlayFadeTweenSettings;
struct LuckyDrawRewardCollectTweenSettings;
struct LuckyDrawRewardSelectTweenSettings;
class ISuperManagerData;
class GenericInterstitialPanelInstaller;

// What a draw's panel and its popups are opened for.
struct LuckyDrawPanelArguments {
  ILuckyDrawModel* Draw = nullptr;
};

// The drawn prize, and what its "Buy another" does.
struct LuckyDrawPrizeArguments {
  ILuckyDrawRewardModel* Prize = nullptr;
  Callback<void(ILuckyDrawRewardModel&)> BuyAgain;
  // Runs when the popup has closed.
  Action OnClosed;
};

// One prize in its slot: its border in the rarity's colour, its picture and name, and the cover of a drawn prize. The
// overlay also serves as the highlight that jumps over the slots. A super manager has a banner, a glow and a button
// to its info.
class LuckyDrawRewardView final : public View {
 public:
  void Show(const Sprite& picture, Color border, Color overlay, std::string name, bool superManager, bool featured);
  void SetCollected(bool collected);
  void SetSuperManagerInfoButtonVisible(bool visible) { SuperManagerInfoButton.GetNode().SetActive(visible); }

  // The steps of the draw's animation, appended to `sequence`. A blink fades the overlay in and out again; the
  // selection blinks the drawn prize over and over with a ding and leaves it lit; the stamp fades the collected mark
  // in as its band grows.
  void DoBlink(Sequence& sequence, float duration, Ease fadeIn, Ease fadeOut);
  void DoSelected(Sequence& sequence, const LuckyDrawRewardSelectTweenSettings& settings);
  void DoCollect(Sequence& sequence, const LuckyDrawRewardCollectTweenSettings& settings);
  // The glow fades out in a second and back, until its owner ends.
  void DoGlow(IDisposer& owner);
  // Shows the overlay, transparent, for a fade in.
  void ResetColorOverlayForFadeIn();

  VtlButton& SuperManagerInfoButton = Child<VtlButton>("SuperManagerInfoButton");

 private:
  Image& border_ = Child<Image>("Border");
  Image& picture_ = Child<Image>("Picture");
  Label& name_ = Child<Label>("Name");
  Node& banner_ = Child("SuperManagerBanner");
  Node& effects_ = Child("Effects");
  Node& glow_ = Child("Glow");
  Image& overlay_ = Child<Image>("Overlay");
  Node& collected_ = Child("CollectedMark");
  Node& collectedBand_ = Child("CollectedMark/Band");
};

class LuckyDrawPanelView final : public PanelView {
 public:
  void SetTimerText(std::string text) { timerText_.SetText(std::move(text)); }
  void SetCtaText(std::string text) { ctaText_.SetText(std::move(text)); }
  void SetTimesUpText(std::string text) { timesUpText_.SetText(std::move(text)); }
  void SetCongratulationsText(std::string text) { congratulationsText_.SetText(std::move(text)); }
  void SetBuyButtonText(std::string text) { buyButtonText_.SetText(std::move(text)); }
  // The buy button and the three texts, by whether the window is open and the draw complete.
  void ShowState(bool stillActive, bool completed);
  // The place of the prize of a slot; throws ContentError for a slot that the template lacks.
  Node& GetRewardParent(int slotId) const;
  // Fades the black overlay in or out, appended to `sequence`; faded out, it is hidden.
  void DoOverlayFade(Sequence& sequence, bool visible, const LuckyDrawOverlayFadeTweenSettings& settings);

  Node& ClockParent = Child("Timer/ClockParent");
  VtlButton& LuckyDrawButton = Child<VtlButton>("LuckyDrawButton");
  VtlButton& InfoButton = Child<VtlButton>("InfoButton");
  VtlButton& ProbabilitiesButton = Child<VtlButton>("ProbabilitiesButton");
  Image& BlackOverlay = Child<Image>("BlackOverlay");

 private:
  Label& timerText_ = Child<Label>("Timer/Text");
  Label& ctaText_ = Child<Label>("CtaText");
  Label& timesUpText_ = Child<Label>("TimesUpText");
  Label& congratulationsText_ = Child<Label>("CongratulationsText");
  Label& buyButtonText_ = Child<Label>("LuckyDrawButton/Caption");
};

// The rules of the draw, over its panel.
class LuckyDrawInfoPanelView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override { return {typeid(LuckyDrawPanelView)}; }
};

class LuckyDrawRewardPopupView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override { return {typeid(LuckyDrawPanelView)}; }

  void SetItem(const Sprite& sprite) { item_.SetSprite(sprite); }
  void SetInfo(std::string text) { info_.SetText(std::move(text)); }
  // The rarity's word in its colour, over a gradient from white down to its lower colour.
  void SetRarity(std::string text, Color color, Color gradientLow);

  CaptionedButton& BuyAgainButton = Attach<CaptionedButton>("BuyAgainButton");
  SuperCashBalanceView& Balance = Attach<SuperCashBalanceView>("SuperCash");

 private:
  Image& item_ = Child<Image>("Item");
  Label& info_ = Child<Label>("Info");
  Label& rarity_ = Child<Label>("Rarity/Text");
  Image& rarityGlow_ = Child<Image>("Rarity");
};

class LuckyDrawInfoPanelController final {
 public:
  LW_INJECT(LuckyDrawInfoPanelController(LuckyDrawInfoPanelView& view, const LuckyDrawPanelArguments& arguments,
                                         const LuckyDrawConfig& config, IDisposer& disposer));
};

class LuckyDrawInfoPanelInstaller final : public UiViewInstaller<LuckyDrawInfoPanelView> {
 public:
  using Arguments = TypeList<LuckyDrawPanelArguments>;

 private:
  void Install(Container& context) override { context.Create<LuckyDrawInfoPanelController>(); }
};

// The drawn prize, the balance with a way to the shop, and "Buy another" at the next price while prizes are left.
// Closing a boost's popup says that the boost went to the inventory.
class LuckyDrawRewardPopupController final {
 public:
  LW_INJECT(LuckyDrawRewardPopupController(LuckyDrawRewardPopupView& view, const LuckyDrawPanelArguments& draw,
                                           const LuckyDrawPrizeArguments& prize, const LuckyDrawConfig& config,
                                           IConsumableSpriteService& sprites, IPremiumCurrencyProvider& superCash,
                                           const ISuperManagerData& superManagers, IDisposer& disposer));
};

class LuckyDrawRewardPopupInstaller final : public UiViewInstaller<LuckyDrawRewardPopupView> {
 public:
  using Arguments = TypeList<LuckyDrawPanelArguments, LuckyDrawPrizeArguments>;

 private:
  void Install(Container& context) override { context.Create<LuckyDrawRewardPopupController>(); }
};

// The board of one draw's panel: a slot per prize, with its picture, colours and name; a super manager's slot glows
// and opens his preview, or once drawn his upgrade panel.
class LuckyDrawBoard {
 public:
  LW_INJECT(LuckyDrawBoard(LuckyDrawPanelView& view, const LuckyDrawPanelArguments& arguments,
                           const LuckyDrawConfig& config, IConsumableSpriteService& sprites,
                           IViewFactory<LuckyDrawRewardView>& slots, const ISuperManagerData& superManagers,
                           IDisposer& disposer));

  // Throws std::out_of_range for a slot that the draw has no prize in.
  LuckyDrawRewardView& Slot(int slotId) const { return *slots_.at(slotId); }

 private:
  void SetupSuperManagerSlot(LuckyDrawRewardView& slot, ILuckyDrawRewardModel& prize);

  ILuckyDrawModel& draw_;
  IDisposer& disposer_;
  std::map<int, LuckyDrawRewardView*> slots_;
};

// Runs the panel of one draw: the price, the countdown, the texts of a closed or complete draw, the confirmation and
// the purchase, the prize's popup, buying again from it, the rules and the odds. While a purchase plays, the back key
// does nothing.
class LuckyDrawPanelController final {
 public:
  LW_INJECT(LuckyDrawPanelController(LuckyDrawPanelView& view, const LuckyDrawPanelArguments& arguments,
                                     const LuckyDrawConfig& config, IUiClockPool& clocks,
                                     ILuckyDrawInteractionTrackingModel& tracking, const LuckyDrawBoard& board,
                                     IViewContextFactory<LuckyDrawInfoPanelInstaller>& info,
                                     IViewContextFactory<LuckyDrawRewardPopupInstaller>& popups, IDisposer& disposer));

 private:
  void ShowTimeLeft(IUiClockPool& clocks);
  void OnBuyConfirmed();
  void BuyAgain(ILuckyDrawRewardModel& previous);
  void ShowPopup(ILuckyDrawRewardModel& prize);
  void OpenOdds();
  // The highlight's jumps over the prizes left, slowing down, and then the drawn prize's blinks, before its popup.
  void PlaySelection(ILuckyDrawRewardModel& prize);
  // The drawn slot's stamp; unless another draw follows, the panel lightens and becomes idle.
  void PlayCollect(ILuckyDrawRewardModel& prize, bool rollingAgain, Action then);
  std::vector<int> GetSlotSequence(const ILuckyDrawRewardModel& selected) const;

  LuckyDrawPanelView& view_;
  ILuckyDrawModel& draw_;
  const LuckyDrawConfig& config_;
  ILuckyDrawInteractionTrackingModel& tracking_;
  const LuckyDrawBoard& board_;
  IViewContextFactory<LuckyDrawRewardPopupInstaller>& popups_;
  IDisposer& disposer_;
  // The running animation and the wait for the popup's closing.
  ICustomLifecycle& animation_;
  // Counts the popups shown; a popup's closing stamps its prize only while it is the last one. The panel's
  // callbacks, which a popup holds, check that it still lives.
  std::shared_ptr<int> popupToken_;
};

class LuckyDrawPanelInstaller final : public UiViewInstaller<LuckyDrawPanelView> {
 public:
  using Arguments = TypeList<LuckyDrawPanelArguments>;

 private:
  void Install(Container& context) override;
};

// The current draw's entry in the HUD's carousel while the draw is shown there; a tap opens its panel and begins the
// purchase funnel of the carousel.
class LuckyDrawWidgetModel final : public AbstractController {
 public:
  LW_INJECT(LuckyDrawWidgetModel(const FeatureWidgetConfig& config, FeatureWidgetPool& pool,
                                 ILuckyDrawModelProvider& draws, IPurchaseInteractionTrackingService& funnel));

 private:
  void Show(ILuckyDrawModel& draw);
  void Hide();

  const FeatureWidgetConfig& config_;
  FeatureWidgetPool& pool_;
  IPurchaseInteractionTrackingService& funnel_;
  ICustomLifecycle& current_;
};

// Opens the current draw's panel on OpenLuckyDrawPanelCommand.
class LuckyDrawController final : public AbstractController {
 public:
  LW_INJECT(LuckyDrawController(ILuckyDrawModelProvider& draws, IViewContextFactory<LuckyDrawPanelInstaller>& panels));
};

// Announces one draw on the promotional popup: its title, its pitch, its first prize and its time left. Its button
// leads to the draw's panel, and closing it otherwise ends the purchase funnel that it began.
class LuckyDrawInterstitialPanelController final {
 public:
  LW_INJECT(LuckyDrawInterstitialPanelController(const LuckyDrawConfig& config, IConsumableSpriteService& sprites,
                                                 ILuckyDrawInteractionTrackingModel& tracking,
                                                 IViewContextFactory<GenericInterstitialPanelInstaller>& popups,
                                                 IViewContextFactory<LuckyDrawPanelInstaller>& panels))
      : config_(config), sprites_(sprites), tracking_(tracking), popups_(popups), panels_(panels) {}

  void Open(ILuckyDrawModel& draw);

 private:
  void OpenLuckyDrawPanel(ILuckyDrawModel& draw);

  const LuckyDrawConfig& config_;
  IConsumableSpriteService& sprites_;
  ILuckyDrawInteractionTrackingModel& tracking_;
  IViewContextFactory<GenericInterstitialPanelInstaller>& popups_;
  IViewContextFactory<LuckyDrawPanelInstaller>& panels_;
};

// Once a local day, while the current draw is open, unlocked and not complete, asks the automatic popups' line for a
// turn, and announces the draw when it comes; another current draw drops the request of the one before.
class LuckyDrawInterstitialPanelScheduler final : public AbstractController {
 public:
  LW_INJECT(LuckyDrawInterstitialPanelScheduler(ILuckyDrawModelProvider& draws, IPanelQueueService& queue,
                                                LuckyDrawInterstitialPanelController& interstitial));

 private:
  ICustomLifecycle& current_;
};

}  // namespace lw
