/*
 * Runs the panel where a player picks between the device's savegame and the cloud's, along with
 * its tooltips and the warning shown before the device's is kept. The main controller wraps both
 * savegames in progress calculators, fills one column from each with the other as its yardstick,
 * and colours the columns by the result of CompareProgress. The choice travels through the promise
 * in the opening command: the cloud button settles it directly, the local one once the warning's
 * own promise comes back true. Both promises are settled before their panel closes, because
 * teardown rejects a pending choice and closing turns a pending confirmation into false.
 */
#include "player_services/settings/savegame_decision.h"

#include <fmt/core.h>

#include "backend/features/account/platform_games.h"
#include "domain/mine_identifier.h"
#include "engine/reactive/timers.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/pointer.h"
#include "framework/lifetime/disposer.h"
#include "framework/platform/application_services.h"
#include "framework/platform/build_info.h"
#include "localization/script_localization.h"
#include "map/model/map_config.h"
#include "mine/economy/cash_model.h"
#include "player_services/settings/settings_interfaces.h"
#include "savegame/model/savegame_progress.h"
#include "ui/popups/tooltip.h"
#include "ui/widgets/button_feedback.h"
#include "utility/collections/comparers.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// The calculators' progress ends where the regular continents end.
constexpr CashType LastRegularCash = CashType::Ancient;

// Zero-pads each part, so month 3 prints as 03 and the stamps of both columns line up. Seconds are
// dropped, so two saves within the same minute look alike.
std::string ShortDateAndTime(DateTime time) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", time.Year(), time.Month(), time.Day(), time.Hour(),
                     time.Minute());
}

}  // namespace

SavegameDifference CompareProgress(const ISavegameProgressCalculator& local,
                                   const ISavegameProgressCalculator& remote) {
  const double progress = local.TotalProgressValue() - remote.TotalProgressValue();
  const double playTime = local.OverallPlayTimeInHours() - remote.OverallPlayTimeInHours();
  // Totals are doubles, so a tiny rounding difference counts as a tie and leaves the decision to
  // the play time, which is compared without tolerance.
  const bool even = DoubleComparer::AlmostEqual(progress, 0);
  if (progress > 0 && !even) return SavegameDifference::BetterLocal;
  if (progress < 0 && !even) return SavegameDifference::BetterRemote;
  if (even && playTime > 0) return SavegameDifference::BetterLocal;
  if (even && playTime < 0) return SavegameDifference::BetterRemote;
  return SavegameDifference::Same;
}

double NetWorthAt(const std::vector<double>& netWorths, CashType cash) {
  const auto index = static_cast<std::size_t>(cash);
  // An index equal to the size is already out of range: a list of three values answers for indices
  // 0 to 2, and index 3 gives 0.
  return index < netWorths.size() ? netWorths[index] : 0;
}

SavegameDecisionSummaryItemView& SavegameDecisionSummaryView::AddNetWorthItem(CashType cash, Sprite icon) {
  Node& row = BuildTemplate("settings/savegame_decision_row", NetWorthItemList);
  // The currency's enum name sets this row's node apart from its siblings built from the same
  // template.
  row.SetName(Format("NetWorth{0}", EnumName(cash)));
  auto& item = row.Add<SavegameDecisionSummaryItemView>();
  item.Icon.SetSprite(std::move(icon));
  return item;
}

// Both savegames in the command are dereferenced here, so neither may be null. The command is
// copied into the controller, and the disposable holds its own copy of the choice, so it needs
// nothing from the controller when it runs.
SavegameDecisionController::SavegameDecisionController(
    SavegameDecisionView& view, const OpenSavegameDecisionCommand& command, const IMineIdentifierData& mines,
    const ContinentConfig& continents, const IPlayerCommunityInfoService& community, const IBuildInfoProvider& build,
    IViewContextFactory<LogoutWarningInstaller>& warnings,
    IViewContextFactory<SavegameDecisionInfoViewInstaller>& tooltips, ISeasonPassPicture* seasons, IDisposer& disposer)
    : Implements<PanelController<SavegameDecisionView>, IInitializable>(view, disposer),
      view_(view),
      command_(command),
      continents_(continents),
      community_(community),
      build_(build),
      warnings_(warnings),
      tooltips_(tooltips),
      seasons_(seasons),
      disposer_(disposer),
      local_(std::make_unique<SavegameProgress>(*command.Context.Local.Savegame, mines)),
      remote_(std::make_unique<SavegameProgress>(*command.Context.Remote.Savegame, mines)) {
  // A reload of the game scene takes the panel down with its level, and leaves the opener waiting otherwise.
  disposer.Add(Disposable([choice = command_.Choice] {
    // After a normal decision the promise is already settled, and the teardown leaves it alone.
    if (choice.IsPending()) {
      choice.Reject(SavegameDecisionDismissedError("The comparison panel went with its level before the player chose"));
    }
  }));
}

void SavegameDecisionController::Initialize() {
  view_.LocalSummaryView.ChooseButton.OnClick().Subscribe(disposer_, [this] { KeepLocal(); });
  // Taking the cloud's savegame needs no confirmation, unlike the local button, which goes through
  // KeepLocal.
  view_.RemoteSummaryView.ChooseButton.OnClick().Subscribe(disposer_, [this] { Decide(ResultAction::UseRemote); });

  const ConflictContext& context = command_.Context;
  // The two calls swap own and other, so the same difference reads as more in one column and less
  // in the other. "New" stands in for an account id that is absent.
  SetUpColumn({view_.LocalSummaryView, *local_, *remote_, false, context.Local.PlayFabId.value_or("New")});
  SetUpColumn({view_.RemoteSummaryView, *remote_, *local_, true, context.Remote.PlayFabId.value_or("New")});
  // Local must come first: Colour maps BetterLocal to the local column.
  Colour(CompareProgress(*local_, *remote_));

  view_.LocalPurchasesWarning.GetNode().SetActive(
      HoldsPurchasesMissingFrom(*context.Local.Savegame, *context.Remote.Savegame));
  if (build_.IsDebugBuild()) {
    view_.PlayerInfoText.SetText("ID: " + ComposeSaveGameIDString(build_, IdOf(*context.Local.Savegame)));
  }
  community_.ConnectedText().Subscribe(disposer_,
                                       [this](const std::string& text) { view_.ConnectionStateText.SetText(text); });
}

void SavegameDecisionController::SetUpColumn(const Column& column) {
  column.View.LastSaveTimeText.SetText(ShortDateAndTime(column.Own.LastSavedTime()));
  SetUpNetWorths(column);
  SetUpCount(column.View.BadgesItem, column.Own.EventBadgesCount(), column.Other.EventBadgesCount(), "Event Badges");
  SetUpCount(column.View.MainlandStarsItem, column.Own.MainlandStarsAcquired(), column.Other.MainlandStarsAcquired(),
             "Player Profile Mainland Stars");
  SetUpCount(column.View.SuperManagersItem, column.Own.HiredSuperManagers(), column.Other.HiredSuperManagers(),
             "SuperManagers");
  SetUpCount(column.View.IapsItem, column.Own.IapCount(), column.Other.IapCount(), "ShopPurchases");
  SetUpCount(column.View.MedalsItem, column.Own.MedalsCount(), column.Other.MedalsCount(), "ImpossibleIslandMedals");

  std::string header = ScriptLocalization::Get(column.IsCloud ? "CloudsaveCloudTooltip" : "CloudsaveLocalTooltip");
  if (build_.IsDebugBuild()) header += "\nId: " + column.IdText;
  // The button's own node is the target, so the bubble points at the button itself.
  AddTooltip(column.View.HeaderTooltipButton, column.View.HeaderTooltipButton.GetNode(), std::move(header));
  column.View.SeasonPassImage.GetNode().SetActive(column.Own.SeasonPassActive());
  // The current season's own pass picture, where a season's look is known.
  if (seasons_)
    if (std::optional<Sprite> picture = seasons_->SeasonPassPicture())
      column.View.SeasonPassImage.SetSprite(std::move(*picture));
}

void SavegameDecisionController::SetUpNetWorths(const Column& column) {
  for (const ContinentConfig::Entry& entry : continents_.Continents) {
    // Skips rather than stops, so the order of the configured continents doesn't matter.
    if (entry.Cash > LastRegularCash) continue;
    SavegameDecisionSummaryItemView& item =
        column.View.AddNetWorthItem(entry.Cash, continents_.GetCashSprite(entry.Cash));
    const double own = NetWorthAt(column.Own.NetWorths(), entry.Cash);
    item.SetText(NumberFormatter::MinifyFormat(own));
    item.SetColor(ValueColor(own, NetWorthAt(column.Other.NetWorths(), entry.Cash)));
    // The row is still built and filled for a continent that is switched off; it is merely hidden.
    item.SetVisible(continents_.IsContinentEnabled(entry.Continent));
    AddTooltip(item.TooltipButton, item.Icon.GetNode(), GetLocalizedCashName(entry.Cash));
  }
}

// Shows a count only where the savegames disagree. With 12 against 9, this column shows 12 in the
// colour for more and the other shows 9 in the colour for less; with 9 against 9 the row is hidden
// in both.
void SavegameDecisionController::SetUpCount(SavegameDecisionSummaryItemView& item, int own, int other,
                                            const char* term) {
  item.SetText(std::to_string(own));
  item.SetColor(ValueColor(own, other));
  item.SetVisible(own != other);
  AddTooltip(item.TooltipButton, item.Icon.GetNode(), ScriptLocalization::Get(term));
}

// The target is captured by reference and has to outlive the subscription, whereas the text is
// moved into the handler and copied for each tooltip, so that later taps still find it. The
// position is read at the tap, not at set-up, and so matches where the target is by then.
void SavegameDecisionController::AddTooltip(Button& button, const Node& target, std::string text) {
  button.OnClick().Subscribe(disposer_, [this, &target, text = std::move(text)] {
    tooltips_.Create(SavegameDecisionInfo{text, target.ScreenRect().Center()});
  });
}

Color SavegameDecisionController::ValueColor(double own, double other) const {
  const double difference = own - other;
  // Tested first, so that rounding noise between two net worths isn't coloured as a gain or a
  // loss.
  if (DoubleComparer::AlmostEqual(difference, 0)) return view_.EqualValueColor();
  return difference > 0 ? view_.MoreValueColor() : view_.LessValueColor();
}

// The richer column gets the green button and a highlighted header over a neutral body, while the
// other is discouraged throughout. On a tie both stay neutral with blue buttons, so neither is
// recommended.
void SavegameDecisionController::Colour(SavegameDifference difference) {
  const auto paint = [this](SavegameDecisionSummaryView& column, bool recommended, Color header, Color body) {
    SetButtonSprite(column.ChooseButton, recommended ? view_.GreenButtonSprite() : view_.BlueButtonSprite());
    column.HeaderBackground.SetColor(header);
    column.BodyBackground.SetColor(body);
  };
  const Color recommended = view_.RecommendedColor();
  const Color neutral = view_.NeutralColor();
  const Color discouraged = view_.DiscouragedColor();
  switch (difference) {
    case SavegameDifference::BetterLocal:
      paint(view_.LocalSummaryView, true, recommended, neutral);
      paint(view_.RemoteSummaryView, false, discouraged, discouraged);
      return;
    case SavegameDifference::BetterRemote:
      paint(view_.LocalSummaryView, false, discouraged, discouraged);
      paint(view_.RemoteSummaryView, true, recommended, neutral);
      return;
    case SavegameDifference::Same:
      paint(view_.LocalSummaryView, false, neutral, neutral);
      paint(view_.RemoteSummaryView, false, neutral, neutral);
      return;
  }
  // Reached only by a value outside the enum, since each case returns.
  throw ArgumentOutOfRangeError("difference");
}

// The warning's controller settles this promise. A false answer does nothing here: the choice
// stays pending and the comparison stays open for another try.
void SavegameDecisionController::KeepLocal() {
  const PromiseFacade<bool> confirmed;
  confirmed.ThenIfTrue(disposer_, [this] { Decide(ResultAction::UseLocal); });
  warnings_.Create(LogoutWarningRequest{confirmed});
}

void SavegameDecisionController::Decide(ResultAction action) {
  // The buttons stay subscribed while the panel animates out, so a second answer can still arrive;
  // the first one stands.
  if (!command_.Choice.IsPending()) return;
  command_.Choice.Resolve(action);
  view_.ClosePanelWithAnimation();
}

SavegameDecisionInfoController::SavegameDecisionInfoController(SavegameDecisionInfoView& view,
                                                               const SavegameDecisionInfo& info,
                                                               const ISavegameDecisionInfoConfig& config,
                                                               ICustomLifecycle& whileOpen, IDisposer& disposer)
    : Implements<PanelController<SavegameDecisionInfoView>, IInitializable>(view, disposer),
      view_(view),
      info_(info),
      config_(config),
      whileOpen_(whileOpen),
      disposer_(disposer) {}

void SavegameDecisionInfoController::Initialize() {
  view_.InfoText.SetText(info_.Text);
  // Keeps the tooltip unseen until Open has placed it on the next frame.
  view_.AnimationTransform.SetScale(0);
  NextFrame().Subscribe(whileOpen_, [this] { Open(); });
  // The time runs from here, not from the end of the growth. With the default values of 5 and 0.5
  // seconds, the tooltip stands at full size for about 4.5.
  After(whileOpen_, config_.TooltipTimeOut(), [this] { Close(); });
}

void SavegameDecisionInfoController::Open() {
  PointTooltipAt(view_.AnimationTransform, view_.Bubble, info_.Position, TooltipArrowPosition::Center);
  TweenScale(whileOpen_, view_.AnimationTransform, 1, config_.TooltipAnimationTime())
      .SetEase(config_.TooltipSpawnAnimationEase());
  // The press that opened the tooltip has gone by; the next one closes it.
  EveryUpdate().Subscribe(whileOpen_, [this] {
    if (Pointer::Get().WentDown()) Close();
  });
}

void SavegameDecisionInfoController::Close() {
  // The timer, a press and the back key can all lead here. The exchange tests and sets the flag in
  // one step, so the shrink starts only once.
  if (std::exchange(closing_, true)) return;
  // Ends the wait for the next frame, the timer, the growth and the polling of the pointer. It has
  // to come before the shrink, or two tweens would drive the same scale; it also stops Open from
  // running after an early close.
  whileOpen_.Reset();
  // Tied to the panel's disposer, since the shrink belongs to the time after whileOpen_ has been
  // reset.
  TweenScale(disposer_, view_.AnimationTransform, 0, config_.TooltipAnimationTime())
      .SetEase(config_.TooltipDespawnAnimationEase())
      .CompleteOnDispose()
      .OnComplete([this] { view_.OnCloseButtonPressed(); });
}

LogoutWarningController::LogoutWarningController(LogoutWarningView& view, const LogoutWarningRequest& request,
                                                 const IRuntimePlatformService& platform, IDisposer& disposer)
    : Implements<PanelController<LogoutWarningView>, IInitializable>(view, disposer),
      view_(view),
      request_(request),
      platform_(platform),
      disposer_(disposer) {}

void LogoutWarningController::Initialize() {
  // A computer answers as the phones' development machines do, with the texts of the one without Game Center.
  view_.ShowGooglePlayText(!platform_.IsIphone());
  view_.ShowGameCenterText(platform_.IsIphone());
  view_.ConfirmButton.OnClick().Subscribe(disposer_, [this] {
    // Has to precede the close, which would otherwise find the promise pending and settle it as
    // false.
    request_.Confirmed.Resolve(true);
    view_.OnCloseButtonPressed();
  });
  // Settles nothing itself; the refusal comes from OnPanelClosed.
  view_.CancelButton.OnClick().Subscribe(disposer_, [this] { view_.OnCloseButtonPressed(); });
}

// Turns any close without a confirmation, by the cancel button or the back key, into a refusal.
// The check for a pending promise keeps an earlier true from being settled twice.
void LogoutWarningController::OnPanelClosed() {
  if (request_.Confirmed.IsPending()) request_.Confirmed.Resolve(false);
  AbstractPanelController::OnPanelClosed();
}

}  // namespace lw
