/*
 * Decides when the rating prompt opens and records what came of it. A command or a newly built
 * coal mine shaft leads to one of two streams, plain or with reward, and whoever shows the panel
 * then calls GiveReward and MarkResponse. Opening marks the prompt as shown in the savegame
 * record, which stops later automatic openings. The answer is held in two reactive flags that are
 * copied back to the same record.
 */
#include "features/platform/rating.h"

#include "analytics/milestone_tracking.h"
#include "analytics/milestones/milestones_interfaces.h"
#include "analytics/transactions.h"
#include "currency/super_cash.h"
#include "domain/mine_identifier.h"
#include "features/platform/platform_events.h"
#include "framework/lifetime/disposer.h"
#include "framework/platform/application_services.h"
#include "mine/production/tier/tier_events.h"
#include "savegame/model/savegame_interfaces.h"
#include "savegame/model/tutorial_records.h"

namespace lw {

RateUsPersistence::RateUsPersistence(Notifiers& notifiers, IDisposer& disposer)
    : record_(notifiers.RateUs), clickedYes_(record_.ClickedYes), clickedNo_(record_.ClickedNo) {
  // Seeded from the record above, the properties write each change back, so setting one is enough
  // to update the record.
  clickedYes_.Subscribe(disposer, [this](bool yes) { record_.ClickedYes = yes; });
  clickedNo_.Subscribe(disposer, [this](bool no) { record_.ClickedNo = no; });
}

bool RateUsPersistence::ShowedRatingPanel() const {
  return record_.ShowedRatingPanel;
}

void RateUsPersistence::SetShowedRatingPanel() {
  record_.ShowedRatingPanel = true;
}

RatingFirstSteps::RatingFirstSteps(IFirstSteps& steps, const IRateUsPersistence& rating) {
  if (!steps.AreWatched()) return;
  steps.WatchFlag(FirstTimeUserExperienceMilestone::RateUsResponseYes, rating.ClickedYes());
  steps.WatchFlag(FirstTimeUserExperienceMilestone::RateUsResponseNo, rating.ClickedNo());
}

RatingModel::RatingModel(IRateUsPersistence& persistence, const RateUsConfig& config,
                         IPremiumCurrencyUpdater& superCash, const IMineIdentifierData& mines,
                         const IRuntimePlatformService& runtime, ISavegameSaving& saving,
                         ITransactionHandlerService& reports, ITransactionDataGenerator& lines)
    : persistence_(persistence),
      config_(config),
      superCash_(superCash),
      runtime_(runtime),
      saving_(saving),
      reports_(reports),
      lines_(lines) {
  Subscribe<ShowRateUsPanelCommand>([this] { ShowRateUsPanel(true); });
  Subscribe<CorridorUnlockEvent>([this, &mines](const CorridorUnlockEvent& built) {
    // Only the shaft that matches the trigger exactly opens the prompt; building a deeper one
    // later does not make up for it.
    if (built.Tier == config_.RatingMineTierTrigger && mines.IsCoalMine(built.Mine) &&
        !persistence_.ShowedRatingPanel())
      ShowRateUsPanel(false);
  });
  // Listeners of both streams are told of the end when the model's disposer runs.
  Disposer().Add(Disposable([plain = openPlain_, reward = openWithReward_] {
    plain.OnCompleted();
    reward.OnCompleted();
  }));
}

void RatingModel::ShowRateUsPanel(bool openedByHand) {
  persistence_.SetShowedRatingPanel();
  // On an iPhone even the automatic opening takes the plain stream, so no reward is offered there.
  if (openedByHand || runtime_.IsIphone()) {
    return openPlain_.OnNext(openedByHand ? InterstitialOpeningReason::Manually
                                          : InterstitialOpeningReason::Automatically);
  }
  openWithReward_.OnNext();
}

bool RatingModel::GiveReward() {
  if (!superCash_.AddSuperCash(config_.SuperCashReward)) return false;
  // The cash has been added by now, so a failed save still answers true; only the transaction
  // report is left out.
  if (!saving_.SaveNow()) return true;
  reports_.OnTransactionBatch(TransactionSource::ReceiveRateUsPanelReward, {},
                              {lines_.CreateSupercashTransactionData(config_.SuperCashReward)}, std::nullopt);
  return true;
}

void RatingModel::MarkResponse(bool rated) {
  if (persistence_.ClickedYes().Value() || persistence_.ClickedNo().Value()) return;
  (rated ? persistence_.ClickedYes() : persistence_.ClickedNo()).Set(true);
}

}  // namespace lw
