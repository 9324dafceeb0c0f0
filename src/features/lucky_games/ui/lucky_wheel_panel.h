#pragma once

#include <deque>
#include <vector>

#include "engine/container/inject.h"
#include "features/lucky_games/ui/lucky_wheel_views.h"
#include "features/lucky_games/wheel/lucky_wheel_spin_bonus.h"
#include "framework/contexts/view_context.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_controller.h"

namespace lw {

class IConsumableSpriteService;
class IFeedbackSharing;
class IPremiumCurrencyProvider;
struct LuckyWheelConfig;

// content/views/lucky_games/wheel_tooltip.xml: a bubble of text with its tail on a point of the screen.
class LuckyWheelBonusInfoView final : public BasePanelView {
 public:
  void SetText(std::string text) { infoText_.SetText(std::move(text)); }
  void PointAt(Vec2 screenPoint);

  // Scales about the tip of the tail.
  Node& AnimationTransform = Child("Tip");

 private:
  Node& bubble_ = Child("Bubble");
  Label& infoText_ = Child<Label>("InfoText");
};

// What a tooltip says, and the point of the screen that it points at.
struct LuckyWheelBonusInfo {
  std::string Text;
  Vec2 Position;
};

// Grows the bubble on the next frame and shrinks it at the first press anywhere, on the back key or when its time is
// up; a press while it grows turns it back from where it is.
class LuckyWheelBonusInfoController {
 public:
  LW_INJECT(LuckyWheelBonusInfoController(LuckyWheelBonusInfoView& view, const LuckyWheelBonusInfo& info,
                                          const LuckyWheelConfig& config, IDisposer& disposer));

 private:
  void OpenTooltip();
  void CloseTooltip();

  LuckyWheelBonusInfoView& view_;
  const LuckyWheelBonusInfo& info_;
  const LuckyWheelConfig& config_;
  CompositeDisposable whileOpen_;
  SerialDisposable lifecycle_;
};

class LuckyWheelBonusInfoInstaller final : public UiViewInstaller<LuckyWheelBonusInfoView> {
 public:
  using Arguments = TypeList<LuckyWheelBonusInfo>;

 private:
  void Install(Container& context) override { context.Create<LuckyWheelBonusInfoController>(); }
};

// Asks before a purchase from the wheel's buttons: the question, "Yes", and the super cash held, which follows the
// balance while the popup is open. Any way of closing but "Yes" is a no.
class LuckyWheelConfirmController final : public LegacyLazyPanelController<LuckyWheelConfirmView> {
 public:
  LW_INJECT(LuckyWheelConfirmController(ViewMaker<LuckyWheelConfirmView> createView,
                                        IPremiumCurrencyProvider& superCash));

  void Ask(const LuckyWheelModel::Confirmation& question, Callback<void(bool)> answer);

 private:
  void InitializeView() override;
  void OnPanelClosed() override;
  void Answer(bool confirmed);

  IPremiumCurrencyProvider& superCash_;
  Callback<void(bool)> answer_;
};

// Shows what a purchase or a milestone gave: one reward large, or the ten of a ten-spin popping in one after another.
// Its buttons come once the rewards are shown. Spin again buys the same again at once; closing otherwise tells the
// panel, which shows the next milestone. A milestone's overlay offers to tell friends of it.
class LuckyWheelRewardOverlayController final : public LegacyLazyPanelController<LuckyWheelRewardOverlayView> {
 public:
  LW_INJECT(LuckyWheelRewardOverlayController(ViewMaker<LuckyWheelRewardOverlayView> createView,
                                              const IConsumableSpriteService& sprites,
                                              IPremiumCurrencyProvider& superCash, IFeedbackSharing* sharing,
                                              IEventBus& bus));

  void Show(LuckyWheelModel& wheel, std::vector<const ILuckyWheelGenericRewardModel*> rewards, bool isSpinBonus,
            Action onDone);

 private:
  void InitializeView() override;
  void OnPanelClosed() override;
  // The channels of a share open over the overlay.
  bool ShouldCloseOnOtherPanelOpened(const OpenPanelEvent& event) override;
  void ShowSingle(const ILuckyWheelGenericRewardModel& reward, bool isSpinBonus);
  void ShowTen(const std::vector<const ILuckyWheelGenericRewardModel*>& rewards);
  void EnableButtons(bool enabled);
  void Flash();
  void SpinAgain();

  const IConsumableSpriteService& sprites_;
  IPremiumCurrencyProvider& superCash_;
  IFeedbackSharing* sharing_;
  IEventBus& bus_;
  LuckyWheelModel* wheel_ = nullptr;
  bool isSpinBonus_ = false;
  bool sharingNow_ = false;
  bool spinAgain_ = false;
  bool boostShown_ = false;
  LuckyWheelSpinType shownType_ = LuckyWheelSpinType::Single;
  Action onDone_;
  ICustomLifecycle* shown_ = nullptr;
};

// The current wheel's panel: its slots, prices and milestones; a purchase runs from the confirmation through the
// turns of the wheel to the reward overlay, and then shows the milestones that it paid, one after another. While the
// wheel turns the buttons and the back key wait. It closes when the wheel stops being current.
class LuckyWheelPanelController final : public LegacyLazyPanelController<LuckyWheelPanelView> {
 public:
  LW_INJECT(LuckyWheelPanelController(ViewMaker<LuckyWheelPanelView> createView, LuckyWheelModelProvider& provider,
                                      LuckyWheelConfirmController& confirmation,
                                      LuckyWheelRewardOverlayController& overlay,
                                      const IConsumableSpriteService& sprites, IEventBus& bus,
                                      IViewContextFactory<LuckyWheelBonusInfoInstaller>& tooltips));

  // Opens on the current wheel; without one nothing happens.
  void Open();

 private:
  void InitializeView() override;
  void OnBackButtonPressed() override;
  void Setup();
  void SetupSlots();
  void SetupButtons();
  void Tap(LuckyWheelSpinType type, bool interactable);
  void SpinWheel(LuckyWheelSpinType type, AnalyticsContextTypes button, double shownPrice);
  void OpenTooltip(Node& anchor, std::string text);

  // The turns of one purchase, each with its lights, sounds and step of the counter.
  void GetWheelSpinSequence(const std::vector<const LuckyWheelRewardModel*>& rewards, LuckyWheelSpinType type);
  void BeforeEachSpin();
  void AfterEachSpin(LuckyWheelSpinType type, int turn, LuckyWheelRarity rarity);
  void AnimateAccelerate(float speed);
  void AnimateDecelerate();
  void SpinCartWheels();
  // Ends the turns at once and shows what they drew.
  void SkipAnimation(const std::vector<const LuckyWheelRewardModel*>& rewards);
  // Rests the wheel with slot `slot` under the pointer.
  void ResetForSpin(int slot);
  void WheelSequenceComplete(const std::vector<const LuckyWheelRewardModel*>& rewards);
  void ShowRewardOverlay(std::vector<const ILuckyWheelGenericRewardModel*> rewards, bool isSpinBonus);
  void ShowBonusRewards();
  // The count, with a punch; the bar towards the next milestone.
  void UpdateSpinCounter(int count);
  void UpdateSpinCounterFill(int count);
  void UpdateButtons();

  LuckyWheelModelProvider& provider_;
  LuckyWheelConfirmController& confirmation_;
  LuckyWheelRewardOverlayController& overlay_;
  const IConsumableSpriteService& sprites_;
  IEventBus& bus_;
  IViewContextFactory<LuckyWheelBonusInfoInstaller>& tooltips_;
  LuckyWheelModel* wheel_ = nullptr;
  LuckyWheelSpinBonusModel* bonus_ = nullptr;
  ICustomLifecycle* opened_ = nullptr;
  ICustomLifecycle* spin_ = nullptr;
  // The tickers of the cart's wheels, one more for each turn; they end together with the last.
  ICustomLifecycle* cartWheels_ = nullptr;
  bool spinning_ = false;
  int slotOnTop_ = 1;
  std::deque<const LuckyWheelBonusRewardModel*> queue_;
};

}  // namespace lw
