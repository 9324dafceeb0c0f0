#pragma once

#include <string>

#include "domain/cash_type.h"
#include "engine/json/fields.h"
#include "framework/contexts/controller_installer.h"
#include "framework/contexts/view_context.h"
#include "ui/feedback/feedback_strategies.h"
#include "ui/feedback/generic_feedback.h"
#include "ui/popups/message_panels.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class GeneralTutorialPersistence;
class IGenericFeedbackFactory;
class PendingRewards;
class IMineIdentifierData;
class IPrestigeModel;
class IPrestigeModelsWrapper;
class ITutorialModel;
struct MineSavegame;
struct OpenPrestigePanelEvent;

class PrestigePanelView final : public PanelView {
 public:
  // The factors, the reward and what is lost; after the last prestige, only the factor that was reached.
  void Show(const IPrestigeModel& prestige, const std::string& mineName);
  void SetPrice(double cost, CashType cashType, bool isAffordable);
  void SetTutorialArrowVisible(bool visible) { Child("PrestigeArrow").SetActive(visible); }

  VtlButton& PrestigeButton = Child<VtlButton>("StartPrestige");
};

// The last question before a mine is given up.
class PrestigeConfirmationView final : public MessagePanelView {
 public:
  Button& ConfirmButton = Child<Button>("ConfirmPrestige");
  Button& CancelButton = Child<Button>("Cancel");
};

// Asks the question, and gives the mine up on confirmation.
class PrestigeConfirmationController {
 public:
  LW_INJECT(PrestigeConfirmationController(PrestigeConfirmationView& view, IPrestigeModel& prestige,
                                           const std::string& question, IDisposer& disposer));
};

// Its arguments are the mine's IPrestigeModel and the question.
class PrestigeConfirmationInstaller final
    : public ControllerInstaller<PrestigeConfirmationView, PrestigeConfirmationController, IPrestigeModel,
                                 std::string> {};

// The prestige of any mine that the player owns, over the mine or over the map.
class PrestigePanelController {
 public:
  LW_INJECT(PrestigePanelController(PrestigePanelView& view, const OpenPrestigePanelEvent& request,
                                    IPrestigeModelsWrapper& models, IMineIdentifierData& mines,
                                    ITutorialModel& tutorial, GeneralTutorialPersistence& visits,
                                    IViewContextFactory<PrestigeConfirmationInstaller>& confirmations,
                                    IDisposer& disposer));
};

class PrestigePanelInstaller final
    : public ControllerInstaller<PrestigePanelView, PrestigePanelController, OpenPrestigePanelEvent> {};

// Celebrates a prestige, a second after the fresh mine has opened.
class PrestigeFeedbackController final : public AbstractController {
 public:
  LW_INJECT(PrestigeFeedbackController(MineSavegame& mine, IPrestigeModelsWrapper& models,
                                       IGenericFeedbackFactory& feedback, PendingRewards& pending));
};

// content/config/prestige_feedback.json.
struct PrestigeFeedbackConfig {
  std::string PrestigeSprite;

  LW_FIELDS(PrestigeSprite)
};

// The popup of that celebration: the mine's new income and the super cash that flies to its counter.
class PrestigeFeedbackStrategy final : public FlyingRewardFeedbackStrategy {
 public:
  LW_INJECT(PrestigeFeedbackStrategy(PrestigeFeedback request, IMineIdentifierData& mines, const RewardFlights& flights,
                                     PendingRewards& pending, const GenericFeedbackConfig& shared,
                                     const PrestigeFeedbackConfig& config));

  FeedbackVto GetFeedbackVto() const override;

 private:
  int mineId_;
  const IPrestigeModel& prestige_;
  const IMineIdentifierData& mines_;
  const PrestigeFeedbackConfig& prestigeConfig_;
};

}  // namespace lw
