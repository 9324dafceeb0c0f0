/*
 * Runs the small panel through which the player enters or replays an island mine. Initialize()
 * wires the closing events first, then the button, the time and cash, the caption with its price,
 * the medals and the badge. Which mine is running, where it is stored and whether this is a replay
 * are read once; the seconds, cash, keys and badge stay subscribed through the panel's disposer.
 * Entering goes by an event that opens the objectives panel, not straight into the mine.
 */
#include "features/impossible_island/ui/impossible_mine_enter.h"

#include <algorithm>

#include "domain/mine_identifier.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/impossible_island/ui/impossible_island_ui_events.h"
#include "features/impossible_island/ui/impossible_mine_badge.h"
#include "features/impossible_island/ui/impossible_objectives.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "map/drawers/map_drawer_view.h"
#include "map/model/map_events.h"
#include "map/model/map_model.h"
#include "map/view/map_view.h"
#include "mine/economy/mine_models.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

std::vector<std::type_index> ImpossibleMapMineEnterView::ParentViewTypes() const {
  return MapAndDrawerViewTypes();
}

ImpossibleMapMineEnterController::ImpossibleMapMineEnterController(
    ImpossibleMapMineEnterView& view, int mineId, IImpossibleMinesContainer& mines,
    IActiveImpossibleMineProvider& active, IActiveImpossibleMineCompletionService& completion,
    IClosedMineModelsProvider& closed, IImpossibleMineKeyWallet& keys, const IMineIdentifierData& identifiers,
    ImpossibleMedalGroupMaker& medals, const MapImpossibleMineNotificationModel& badges, IEventBus& bus,
    IDisposer& disposer)
    : Implements(view, disposer),
      mineId_(mineId),
      mines_(mines),
      active_(active),
      completion_(completion),
      closed_(closed),
      keys_(keys),
      identifiers_(identifiers),
      medals_(medals),
      badges_(badges),
      bus_(bus),
      disposer_(disposer) {}

void ImpossibleMapMineEnterController::Initialize() {
  ImpossibleMapMineEnterView& view = Panel();
  IImpossibleMineModel& mine = mines_.GetMineForId(mineId_);
  SetupOpenAndCloseEvents();
  // A view without a headline gives null, and the name is then left out.
  if (Label* headline = view.Headline()) headline->SetText(identifiers_.GetMineName(mineId_));
  // The id travels in the command, so the objectives panel doesn't depend on this one, which is
  // already closing.
  view.EnterMineButton.OnClick().Subscribe(disposer_, [this] {
    Panel().ClosePanelWithAnimation();
    bus_.Publish(OpenImpossibleMineObjectivesCommand{mineId_});
  });

  ShowTimeAndCash(view);
  ShowEnterOrReplay(view, mine);
  medals_.Create(view.MedalGroup, mineId_, disposer_);
  // The badge is filled before it is switched on or off, so it never appears with the text of an
  // earlier type.
  badges_.Notification(mineId_).Subscribe(disposer_, [&view](const MapNotification& notification) {
    view.Notification.SetNotification(notification);
    view.Notification.SetActive(notification.Type != MapNotificationType::None);
  });
  view.MineResourceIcon.SetSprite("impossible_island/site");
}

// The time to the next reward and the cash stored, while this mine is the one being played.
void ImpossibleMapMineEnterController::ShowTimeAndCash(ImpossibleMapMineEnterView& view) {
  // What is read once: whether it is being played, and where from.
  IActiveImpossibleMineModel* running = active_.CurrentActiveMine().Value();
  // Another mine's run is treated as no run at all: with this panel on mine 2 and mine 5 running,
  // neither time nor cash is shown.
  if (running && running->MineId() != mineId_) running = nullptr;
  ClosedMineModel* stored = nullptr;
  if (running) {
    // stored stays null if the running mine is not among the closed ones, as when the player is
    // inside it; the cash label is then hidden.
    for (ClosedMineModel* closedMine : closed_.ClosedMineModels()) {
      if (closedMine->MineNumber() == mineId_) stored = closedMine;
    }
  }

  // Hidden first, because only the subscriptions below switch it on; a mine that isn't running
  // keeps it hidden.
  view.TimeLeftText.GetNode().SetActive(false);
  if (running) {
    running->RemainingSecondsTillNextReward().Subscribe(disposer_, [&view](std::int64_t left) {
      view.TimeLeftText.SetText(NumberFormatter::ConvertTimeToLongString(static_cast<double>(left)));
      // At 0 seconds or less there is no further deadline to show, so the label goes away until a
      // positive time or completion brings it back.
      view.TimeLeftText.GetNode().SetActive(left > 0);
    });
    // First() lets this fire once, at the first true; a false before that is filtered out and
    // doesn't use it up.
    completion_.ActiveMineIsComplete()
        .Where([](bool complete) { return complete; })
        .First()
        .Subscribe(disposer_, [&view] {
          view.TimeLeftText.SetText(ScriptLocalization::Get("Complete"));
          view.TimeLeftText.GetNode().SetActive(true);
        });
  }
  view.CurrentMineCashText.GetNode().SetActive(stored != nullptr);
  if (stored) {
    stored->DollarStored().Subscribe(disposer_, [&view](double cash) {
      view.CurrentMineCashText.SetText(NumberFormatter::MoneyMinifyFormat(cash, CashType::ImpossibleCash));
    });
  }
}

// Enter, or replay at its cost in keys, which is told anew whenever the keys change.
void ImpossibleMapMineEnterController::ShowEnterOrReplay(ImpossibleMapMineEnterView& view, IImpossibleMineModel& mine) {
  // A state of Unlocked means that the mine can be replayed. It is read once, so caption and price
  // pill always agree with each other.
  const bool replay = mine.State().Value() == ImpossibleMineState::Unlocked;
  view.EnterMineButtonText.SetText(ScriptLocalization::Get(replay ? "ReplayButton" : "Enter Mine"));
  view.ReplayCostPill.SetActive(replay);
  // The three amounts serve only as a signal and are dropped: the price text comes from the mine
  // itself. CombineLatest waits until all three kinds of key have given a value.
  CombineLatest(keys_.Keys(KeyResourceType::Bronze), keys_.Keys(KeyResourceType::Silver),
                keys_.Keys(KeyResourceType::Gold), [](std::int64_t, std::int64_t, std::int64_t) { return Unit{}; })
      .Subscribe(disposer_, [&view, &mine] {
        view.ReplayCostText.SetText(ScriptLocalization::Get("Cost:") + " " +
                                    mine.GetKeyCostString(!mine.CanPurchase().Value(), false));
      });
}

void ImpossibleMapMineEnterController::SetupOpenAndCloseEvents() {
  // The cast gives null for panels other than the map, which are ignored. When the map itself
  // closes, this panel goes at once, without the animation used below.
  bus_.OnEvent<ClosePanelEvent>()
      .Where([](const ClosePanelEvent& closed) { return dynamic_cast<const MapView*>(closed.ClosingPanel) != nullptr; })
      .Subscribe(disposer_, [this] { ClosePanel(); });
  const auto drawerOpened = bus_.OnEvent<MapDrawerStateChangedEvent>().Where(
      [](const MapDrawerStateChangedEvent& drawer) { return drawer.IsOpen; });
  // Only the opening of a drawer counts, since its closing is filtered out above. The three causes
  // share one animated close.
  MergeAsUnit(drawerOpened, bus_.OnEvent<MapMineClickedEvent, CloseAllMinePanelsCommand>())
      .Subscribe(disposer_, [this] { Panel().ClosePanelWithAnimation(); });
}

}  // namespace lw
