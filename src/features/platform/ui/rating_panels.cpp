/*
 * Runs the two rating prompts and the feedback question that follows a refusal. The rating model
 * opens the prompts through its callbacks, and the prompts open the question by publishing an
 * event, so the controllers don't know each other. In all three, a positive answer is recorded
 * before the panel closes, because OnPanelClosed reports a no at every close. The prompt with a
 * reward also pays out when it opens.
 */
#include "features/platform/ui/rating_panels.h"

#include "analytics/milestones/first_time_user.h"
#include "engine/platform/desktop.h"
#include "features/platform/platform_events.h"
#include "features/platform/rating.h"
#include "localization/script_localization.h"
#include "player_services/settings/email_service.h"
#include "ui/feedback/particle_targets.h"

namespace lw {
namespace {

// The store's page, where the build has one.
void OpenStorePage(const RateUsConfig& config) {
  // With an empty address the tap still counts as a rating and still closes the prompt; just no
  // page opens.
  if (!config.StorePageUrl.empty()) OpenAddress(config.StorePageUrl);
}

}  // namespace

RateUsPanelController::RateUsPanelController(ViewMaker<RateUsView> createView, IRatingModel& model,
                                             const RateUsConfig& config)
    : LegacyLazyPanelController(std::move(createView)), model_(model), config_(config) {
  model.OpenRatingPanelCallback().Subscribe(Disposer(), [this] { OpenPanel(); });
}

void RateUsPanelController::InitializeView() {
  RateUsView& view = Panel();
  view.RateButton.OnClick().Subscribe(ViewDisposer(), [this] {
    // The yes must come before ClosePanel. A tap on rate reports true and then, on closing, false,
    // and the first one stands; were the order turned round, the no would be kept.
    model_.MarkResponse(true);
    OpenStorePage(config_);
    ClosePanel();
  });
  // The prompt stays open behind the question.
  view.DoNotRemindButton.OnClick().Subscribe(ViewDisposer(), [this] { Publish<ShowRequestFeedbackPanelEvent>(); });
}

// Reached after every close, also the one that follows a rating, so the no reported here counts
// only if no answer came before it.
void RateUsPanelController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  model_.MarkResponse(false);
}

RateUsWithRewardPanelController::RateUsWithRewardPanelController(ViewMaker<RateUsWithRewardView> createView,
                                                                 IRatingModel& model, const RateUsConfig& config,
                                                                 const RewardFlights& flights)
    : LegacyLazyPanelController(std::move(createView)), model_(model), config_(config), flights_(flights) {
  model.OpenRatingPanelWithRewardCallback().Subscribe(Disposer(), [this] { OpenAndPay(); });
}

// The reward is paid as the prompt opens, whatever the answer; the counter climbs as it flies there from the text.
void RateUsWithRewardPanelController::OpenAndPay() {
  // The panel opens first because the flight starts from its reward text.
  OpenPanel();
  // When the model grants nothing, the prompt stays open and no particles fly.
  if (!model_.GiveReward()) return;
  // Amount and particle count are the same number, so a reward of 20 sends out 20 particles.
  flights_.Launch(Panel().RewardText.GetNode(), {.Resource = HudResourceType::SuperCash,
                                                 .Amount = static_cast<double>(config_.SuperCashReward),
                                                 .Particles = config_.SuperCashReward,
                                                 .ReleaseDelay = RewardReleaseDelaySeconds});
}

void RateUsWithRewardPanelController::InitializeView() {
  RateUsWithRewardView& view = Panel();
  // The sprite tag draws the icon in the text; {0} is the amount and {1} the currency's name in
  // the form that fits that amount.
  view.RewardText.SetText(Format("<sprite=\"icons/super_cash\"> {0} {1}", config_.SuperCashReward,
                                 ScriptLocalization::GetCounted("Super Cash", config_.SuperCashReward)));
  view.RateButton.OnClick().Subscribe(ViewDisposer(), [this] {
    model_.MarkResponse(true);
    OpenStorePage(config_);
    ClosePanel();
  });
  // Here the prompt closes once the question has been asked for, and that close reports the no.
  // The prompt without reward stays open instead.
  view.DoNotRemindButton.OnClick().Subscribe(ViewDisposer(), [this] {
    Publish<ShowRequestFeedbackPanelEvent>();
    ClosePanel();
  });
}

void RateUsWithRewardPanelController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  model_.MarkResponse(false);
}

GiveFeedbackController::GiveFeedbackController(ViewMaker<GiveFeedbackView> createView,
                                               FirstTimeUserExperiencePersistence& firstSteps, IEmailService& email)
    : LegacyLazyPanelController(std::move(createView)), firstSteps_(firstSteps), email_(email) {
  Subscribe<ShowRequestFeedbackPanelEvent>([this] { OpenPanel(); });
}

void GiveFeedbackController::InitializeView() {
  GiveFeedbackView& view = Panel();
  if (Label* headline = view.Headline()) headline->SetText(ScriptLocalization::HelpUsImprove());
  view.Message.SetText(ScriptLocalization::Get("DoYouWantToGiveUsFeedback"));
  // Without an address only the no button is left to answer with.
  view.YesButton.GetNode().SetActive(email_.HasAddress());
  view.YesButton.OnClick().Subscribe(ViewDisposer(), [this] {
    // Recorded before the close, since OnPanelClosed then reports false. The mail opens last, when
    // the panel has already been told to close.
    firstSteps_.MarkFeedbackResponse(true);
    ClosePanel();
    email_.OpenEmail();
  });
  // No answer is recorded here: the close itself leads to OnPanelClosed, which reports the no.
  view.NoButton.OnClick().Subscribe(ViewDisposer(), [this] { Panel().ClosePanelWithAnimation(); });
}

void GiveFeedbackController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  firstSteps_.MarkFeedbackResponse(false);
}

}  // namespace lw
