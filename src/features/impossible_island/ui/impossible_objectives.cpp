/*
 * Runs the objectives panel of an island mine, which has two faces chosen once in Initialize():
 * the unlock footer for a mine that isn't running, and the countdown with its buttons for one that
 * is. The helper classes write to the same view, and both faces use its countdown and description
 * labels, so only one face may be shown per opening. When the run ends, the panel is closed and
 * opened anew instead of being switched over. Live values are subscribed through the panel's
 * disposer; the medal countdown has a shorter lifetime of its own.
 */
#include "features/impossible_island/ui/impossible_objectives.h"

#include <algorithm>

#include "backend/backend_events.h"
#include "backend/connections/login.h"
#include "domain/mine_identifier.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/impossible_island/ui/impossible_island_ui_events.h"
#include "features/impossible_island/ui/impossible_rewards.h"
#include "features/impossible_island/ui/island_view_config.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"
#include "framework/loading/loading_foreground.h"
#include "localization/script_localization.h"
#include "map/drawers/map_drawer_view.h"
#include "map/model/map_events.h"
#include "map/model/map_model.h"
#include "map/model/mine_switch.h"
#include "mine/economy/mine_models.h"
#include "savegame/model/island_records.h"
#include "ui/popups/feature_popups.h"
#include "ui/widgets/button_feedback.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"
#include "utility/text/inline_sprites.h"
#include "utility/text/text_helpers.h"

namespace lw {

namespace {

// The panel is light: its time limits and best times take darker tones than the HUD's, so that they read.
constexpr Color LimitColor = Color::FromBytes(196, 90, 10);
constexpr Color BestTimeColor = Color::FromBytes(46, 138, 31);

// The whole localized phrase is coloured, not just the time in it, and the result is set as one
// piece into the descriptions below.
std::string LimitText(std::int64_t seconds) {
  return RichTextStringHelper::Colorize(
      ScriptLocalization::Get("ImpossibleIslandLessThanTimeAmount",
                              NumberFormatter::ConvertTimeToString(static_cast<double>(seconds))),
      LimitColor);
}

}  // namespace

std::vector<std::type_index> ImpossibleMineObjectivesPanelView::ParentViewTypes() const {
  return MapAndDrawerViewTypes();
}

// The two footers exclude each other; setting both here keeps a reused view from showing the two
// at once.
void ImpossibleMineObjectivesPanelView::SetMineActive(bool active) {
  Child("ActiveMineFooter").SetActive(active);
  Child("InactiveMineFooter").SetActive(!active);
}

// Formats whatever it is given, so callers must first rule out the -1 that ImpossibleBestTime()
// gives for a mine without a record.
std::string ImpossibleBestTimeText(std::int64_t bestTime) {
  return RichTextStringHelper::Colorize(
      ScriptLocalization::Get("ImpossibleIslandBestTime",
                              NumberFormatter::ConvertTimeToString(static_cast<double>(bestTime))),
      BestTimeColor);
}

// Gives -1 if the savegame has no entry for the mine. Callers test for that value, so 0 would not
// do as a substitute: it would be shown as a best time.
std::int64_t ImpossibleBestTime(const ImpossibleIslandSavegame& island, int mineId) {
  for (const auto& mine : island.ImpossibleMines) {
    if (mine->MineId == mineId) return mine->BestTime;
  }
  return -1;
}

// The limit named is the one for the best result still open: 3 medals give the tier 1 time, 2 the
// tier 2 time. For 1 or fewer no limit is named, which matches the infinity sign in UpdateTimer().
std::string ImpossibleObjectivesDescription(int possibleMedals, int mineId, const IMedalTimeData& times) {
  if (possibleMedals >= 3)
    return ScriptLocalization::Get("ImpossibleIslandEarnThreeMedals", LimitText(times.SecondsForTier1(mineId)));
  if (possibleMedals == 2)
    return ScriptLocalization::Get("ImpossibleIslandEarnTwoMedals", LimitText(times.SecondsForTier2(mineId)));
  return ScriptLocalization::Get("ImpossibleIslandEarnOneMedal");
}

// The best time is added on a second line only for a running mine with a record. With active
// false, or a best time of -1, the first line stands alone.
std::string ImpossibleReplayDescription(bool active, std::int64_t bestTime) {
  std::string beat = ScriptLocalization::Get("ImpossibleIslandBeatBestTime");
  if (!active || bestTime < 0) return beat;
  return beat + "\n" + ImpossibleBestTimeText(bestTime);
}

ImpossibleMineObjectivesPanelController::ImpossibleMineObjectivesPanelController(
    ImpossibleMineObjectivesPanelView& view, int mineId, IActiveImpossibleMineProvider& active,
    const IMineIdentifierData& identifiers, ImpossibleMedalGroupMaker& medalGroups, IImpossibleMineEndModel& ends,
    ImpossibleMineUnlockFooter& unlock, ImpossibleMineCountdown& countdown, ImpossibleRunningMineButtons& buttons,
    const IKeyForgeTutorialModel* tutorial, IEventBus& bus, IDisposer& disposer)
    : Implements(view, disposer),
      mineId_(mineId),
      active_(active),
      identifiers_(identifiers),
      medalGroups_(medalGroups),
      ends_(ends),
      unlock_(unlock),
      countdown_(countdown),
      buttons_(buttons),
      tutorial_(tutorial),
      bus_(bus),
      disposer_(disposer) {}

// The face is settled before anything is filled in, and the medal row is made for both. The
// streams that close the panel or move the tutorial arrow are subscribed last, once the view is
// complete.
void ImpossibleMineObjectivesPanelController::Initialize() {
  ImpossibleMineObjectivesPanelView& view = Panel();
  if (Label* headline = view.Headline()) headline->SetText(identifiers_.GetMineName(mineId_));
  IActiveImpossibleMineModel* running = active_.CurrentActiveMine().Value();
  // A run of another mine counts as inactive here: the panel then shows the unlock footer, whose
  // button stays locked while that run lasts.
  const bool active = running && running->MineId() == mineId_;
  view.SetMineActive(active);
  medalGroups_.Create(view.MedalGroup, mineId_, disposer_);
  if (active) {
    ShowRunningMine(*running);
  } else {
    unlock_.Show();
  }
  ends_.CompletedAndEndedMineStream().Subscribe(disposer_, [this] { ClosePanel(); });
  // The tutorial model may be null; the arrow must then be hidden here, as no stream will do it.
  if (!tutorial_) return view.SetTutorialArrowVisible(false);
  tutorial_->FirstMineNotEnteredTutorialActive().Subscribe(
      disposer_, [&view](bool shown) { view.SetTutorialArrowVisible(shown); });
}

void ImpossibleMineObjectivesPanelController::ShowRunningMine(IActiveImpossibleMineModel& running) {
  countdown_.Show(running);
  buttons_.Show(running);
  // The running mine turning null means that the run is over. First() makes the reopening happen
  // once for this panel, and the reopened one then chooses its face afresh.
  active_.CurrentActiveMine()
      .Where([](IActiveImpossibleMineModel* mine) { return mine == nullptr; })
      .First()
      .Subscribe(disposer_, [this] {
        // A panel that is no longer visible must not bring itself back when the run ends.
        if (IsVisible()) ReopenPanel();
      });
}

// Closing comes first, so that the command meets no open panel for the same mine. The id and the
// bus are still read after ClosePanel(), so this controller must survive that call.
void ImpossibleMineObjectivesPanelController::ReopenPanel() {
  ClosePanel();
  bus_.Publish(OpenImpossibleMineObjectivesCommand{mineId_});
}

ImpossibleMineUnlockButton::ImpossibleMineUnlockButton(ImpossibleMineObjectivesPanelView& view, int mineId,
                                                       IImpossibleMinesContainer& mines,
                                                       IActiveImpossibleMineProvider& active,
                                                       IActiveImpossibleMineCompletionService& completion,
                                                       ILoginService& login, MapModel& map, IEventBus& bus,
                                                       IDisposer& disposer)
    : view_(view),
      mineId_(mineId),
      mine_(mines.GetMineForId(mineId)),
      active_(active),
      completion_(completion),
      login_(login),
      map_(map),
      bus_(bus),
      disposer_(disposer) {}

// Before a run the countdown label has no time to count, so it carries the best time or the note
// that the mine was never started.
void ImpossibleMineUnlockFooter::Show() {
  view_.Countdown.SetStillClockVisible(true);
  const std::int64_t best = ImpossibleBestTime(island_, mineId_);
  view_.Countdown.SetRemainingTime(best == -1 ? ScriptLocalization::Get("ImpossibleIslandMineYetToStart")
                                              : ImpossibleBestTimeText(best));
  // Without a medal the player sees the goal for all 3. With one or more it is the replay text,
  // called with false because the best time already stands in the countdown label.
  view_.ObjectivesDescriptionText.SetText(mine_.MedalsEarned().Value() < 1
                                              ? ImpossibleObjectivesDescription(3, mineId_, times_)
                                              : ImpossibleReplayDescription(false, best));
  view_.KeysRequiredText.SetText(mine_.GetKeyCostString(false, false));
  unlock_.Show();
}

// All three conditions are read once, when the footer is shown: the keys suffice, no mine is
// running, and the player is connected and logged in. The caption follows the same result, so it
// never reads Unlock on a dead button.
void ImpossibleMineUnlockButton::Show() {
  const bool interactable =
      mine_.CanPurchase().Value() && !active_.CurrentActiveMine().Value() && login_.IsConnectedAndLoggedIn().Value();
  view_.UnlockButton.Button.SetInteractable(interactable);
  view_.UnlockButton.Caption.SetText(ScriptLocalization::Get(interactable ? "Unlock" : "Locked"));
  view_.UnlockButton.Button.OnClick().Subscribe(disposer_, [this] { UnlockMine(); });
  // A tap on the locked button is heard as well, so that the player learns why nothing starts.
  view_.UnlockButton.Button.OnPointerUpNonInteractableAsObservable().Subscribe(
      disposer_, [this] { OnUnlockClickedWhenNotInteractable(); });
}

// Tells one reason at a time, the connection first. Offline with another mine running gives the
// connectivity banner; online it names the running mine, and only without one the missing keys.
void ImpossibleMineUnlockButton::OnUnlockClickedWhenNotInteractable() {
  if (!login_.IsConnectedAndLoggedIn().Value()) return bus_.Publish(ConnectivityIssuesBannerEvent{});
  const char* term =
      active_.CurrentActiveMine().Value() ? "AnotherMineIsAlreadyActive" : "ImpossibleIslandForgeKeysFloater";
  bus_.Publish(OpenTextBannerEvent{ScriptLocalization::Get(term)});
}

// The start waits for the forge's server to take the keys; a second tap meanwhile starts nothing. A refusal or a
// lost connection leaves the button working again.
void ImpossibleMineUnlockButton::UnlockMine() {
  if (isUnlockingMine_) return;
  // Set before the request goes out and cleared first in both handlers below. An ending that left
  // it set would make the button ignore all later taps on this panel.
  isUnlockingMine_ = true;
  const Promise<bool> started = completion_.StartImpossibleMine(mineId_);
  // The event gets a promise without the answer in it: a refusal is still a fulfilled promise here
  // and is told apart only by the handler below.
  bus_.Publish(GenericPromiseConnectionStartedEvent{started.ThenSelect(disposer_, [](bool) { return Unit{}; })});
  started.Then(
      disposer_,
      [this](bool success) {
        isUnlockingMine_ = false;
        // Only a confirmed start enters the mine. An answer of false means the keys were refused,
        // which gets the keys banner; a Failure gets the connectivity one.
        if (success) return map_.EnterImpossibleMine(mineId_);
        bus_.Publish(OpenTextBannerEvent{ScriptLocalization::Get("ImpossibleIslandForgeKeysFloater")});
      },
      [this](const Failure&) {
        isUnlockingMine_ = false;
        bus_.Publish(ConnectivityIssuesBannerEvent{});
      });
}

// countdown_ is a lifetime inside the panel's: it can be reset to end the per-second text alone,
// while the subscriptions on disposer_ go on.
ImpossibleMineCountdown::ImpossibleMineCountdown(ImpossibleMineObjectivesPanelView& view, int mineId,
                                                 IImpossibleMinesContainer& mines,
                                                 const ImpossibleIslandSavegame& island, const IMedalTimeData& times,
                                                 IUiClockPool& clocks,
                                                 IActiveImpossibleMineCompletionService& completion,
                                                 IDisposer& disposer)
    : view_(view),
      mineId_(mineId),
      mine_(mines.GetMineForId(mineId)),
      island_(island),
      times_(times),
      clocks_(clocks),
      completion_(completion),
      disposer_(disposer),
      countdown_(CustomLifecycle::Create(disposer)) {}

// Two lifetimes work together: the disposer holds the streams of possible medals and completion,
// and each of them resets countdown_ before it writes to the label.
void ImpossibleMineCountdown::Show(IActiveImpossibleMineModel& running) {
  view_.Countdown.SetStillClockVisible(false);
  IUiClock& clock = clocks_.GetClock(view_.Countdown.ClockParent, false, Ease::OutBounce, 0.36f);
  // Skip(1) drops the first value delivered, so the clock starts to tick with the second one.
  running.RemainingSecondsTillNextReward().Skip(1).Subscribe(disposer_, [&clock] { clock.Tick(); });
  // Read once, so that a medal won while the panel is open doesn't swap the objectives for the
  // replay text.
  const bool replayed = mine_.MedalsEarned().Value() > 0;
  running.AmountOfPossibleMedals().Subscribe(disposer_, [this, &running, replayed](int possible) {
    // The old per-second subscription has to end before a new one starts. When the possible medals
    // fall from 2 to 1, it would otherwise write a time over the infinity sign at the next second.
    countdown_.Reset();
    UpdateTimer(running, possible);
    view_.ObjectivesDescriptionText.SetText(
        replayed ? ImpossibleReplayDescription(true, ImpossibleBestTime(island_, mineId_))
                 : ImpossibleObjectivesDescription(possible, mineId_, times_));
  });
  completion_.ActiveMineIsComplete().Where([](bool complete) { return complete; }).First().Subscribe(disposer_, [this] {
    // Without this reset the next second would overwrite the word for completion with a time.
    countdown_.Reset();
    view_.Countdown.SetRemainingTime(ScriptLocalization::Get("Complete"));
  });
}

void ImpossibleMineCountdown::UpdateTimer(IActiveImpossibleMineModel& running, int possibleMedals) {
  // The last medal has no time limit, so nothing is subscribed and the sign stands until the next
  // reset.
  if (possibleMedals <= 1) {
    view_.Countdown.SetRemainingTime(InLineStringSpriteService::GetInfinityIcon());
    return;
  }
  // Bound to countdown_, not to the panel's disposer, so that Show() can end it. Times below 0 are
  // shown as 0: -3 seconds reads the same as none left.
  running.RemainingSecondsTillNextReward().Subscribe(countdown_, [this](std::int64_t seconds) {
    view_.Countdown.SetRemainingTime(
        NumberFormatter::ConvertTimeToLongString(static_cast<double>(std::max<std::int64_t>(seconds, 0))));
  });
}

// Whether the player is inside the running mine is read once and handed to the click by value, so
// the button does what its caption says.
void ImpossibleRunningMineButtons::Show(IActiveImpossibleMineModel& running) {
  const bool runningMineIsOpen = selected_.SelectedMine().MineNumber() == running.MineId();
  view_.BackToMineButton.Caption.SetText(
      ScriptLocalization::Get(runningMineIsOpen ? "ImpossibleIslandBackToMine" : "Enter Mine"));
  view_.EndMineButton.OnClick().Subscribe(disposer_, [this] { EndMineOrShowConfirmation(); });
  // This stays subscribed without First(), so colour and shine follow the completion state in both
  // directions.
  completion_.ActiveMineIsComplete().Subscribe(disposer_, [this](bool complete) {
    SetButtonSprite(view_.EndMineButton, complete ? "ui/button_green" : "ui/button_red");
    view_.SetEndMineButtonShineVisible(complete);
  });
  view_.BackToMineButton.Button.OnClick().Subscribe(
      disposer_, [this, runningMineIsOpen] { OnEnterMineButtonClicked(runningMineIsOpen); });
}

// Completion is read at the moment of the tap. A complete mine ends at once; ending early has to
// be confirmed first.
void ImpossibleRunningMineButtons::EndMineOrShowConfirmation() {
  if (completion_.ActiveMineIsComplete().Value()) return completion_.EndCurrentActiveMine();
  confirmations_.Create(
      PrematureEndConfirmationVto{.ExplanationText = ScriptLocalization::Get("ImpossibleIslandConfirmEndMine"),
                                  .PanelHeader = ScriptLocalization::Get("EndMine"),
                                  .OnConfirm = [&completion = completion_] { completion.EndCurrentActiveMine(); }});
}

void ImpossibleRunningMineButtons::OnEnterMineButtonClicked(bool runningMineIsOpen) {
  // From elsewhere the switch of mines does the work, with the mine's id cast to its resource.
  // Inside the mine there is nothing to switch, so the panel just closes and the click is
  // published.
  if (!runningMineIsOpen) return switcher_.SwitchTo(static_cast<MineResource>(mineId_), true);
  view_.ClosePanelWithAnimation();
  bus_.Publish(EnterMineButtonClickedEvent{mineId_});
}

// The bound classes reach one another through their constructors. The meter's controller does all
// its work in its constructor and none of these takes it as a parameter, so it is made with
// Create() instead of waiting to be asked for.
void ImpossibleMineObjectivesPanelInstaller::Install(Container& context) {
  context.BindSingle<ImpossibleMineUnlockButton>();
  context.BindSingle<ImpossibleMineUnlockFooter>();
  context.BindSingle<ImpossibleMineCountdown>();
  context.BindSingle<ImpossibleRunningMineButtons>();
  context.BindSingle<ImpossibleMineObjectivesPanelController>();
  context.Create<ImpossibleMineRewardsController>();
  context.Create<ImpossibleMeterController>();
}

}  // namespace lw
