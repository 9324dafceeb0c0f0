#pragma once

#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IEmailService;
class IRatingModel;
class FirstTimeUserExperiencePersistence;
class RewardFlights;
struct RateUsConfig;

// The rating prompt without reward, and with it.
class RateUsView final : public PanelView {
 public:
  VtlButton& RateButton = Child<VtlButton>("RateButton");
  VtlButton& DoNotRemindButton = Child<VtlButton>("DoNotRemindButton");
};

class RateUsWithRewardView final : public PanelView {
 public:
  VtlButton& RateButton = Child<VtlButton>("RateButton");
  VtlButton& DoNotRemindButton = Child<VtlButton>("DoNotRemindButton");
  Label& RewardText = Child<Label>("RewardText");
};

// Closing the prompt in any other way than by rating answers no; only the first answer is kept.
class RateUsPanelController final : public LegacyLazyPanelController<RateUsView> {
 public:
  LW_INJECT(RateUsPanelController(ViewMaker<RateUsView> createView, IRatingModel& model, const RateUsConfig& config));

 private:
  void InitializeView() override;
  void OnPanelClosed() override;

  IRatingModel& model_;
  const RateUsConfig& config_;
};

class RateUsWithRewardPanelController final : public LegacyLazyPanelController<RateUsWithRewardView> {
 public:
  LW_INJECT(RateUsWithRewardPanelController(ViewMaker<RateUsWithRewardView> createView, IRatingModel& model,
                                            const RateUsConfig& config, const RewardFlights& flights));

 private:
  // The particles leave once the prompt has popped up.
  static constexpr double RewardReleaseDelaySeconds = 0.5;

  void OpenAndPay();
  void InitializeView() override;
  void OnPanelClosed() override;

  IRatingModel& model_;
  const RateUsConfig& config_;
  const RewardFlights& flights_;
};

// Would the player tell the support what to improve? Yes opens the support's mail, and shows only where there is an
// address to write to.
class GiveFeedbackView final : public PanelView {
 public:
  Label& Message = Child<Label>("Message");
  VtlButton& YesButton = Child<VtlButton>("YesButton");
  VtlButton& NoButton = Child<VtlButton>("NoButton");
};

class GiveFeedbackController final : public LegacyLazyPanelController<GiveFeedbackView> {
 public:
  LW_INJECT(GiveFeedbackController(ViewMaker<GiveFeedbackView> createView,
                                   FirstTimeUserExperiencePersistence& firstSteps, IEmailService& email));

 private:
  void InitializeView() override;
  void OnPanelClosed() override;

  FirstTimeUserExperiencePersistence& firstSteps_;
  IEmailService& email_;
};

}  // namespace lw
