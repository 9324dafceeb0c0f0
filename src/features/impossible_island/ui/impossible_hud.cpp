/*
 * Sets up the HUD of the island mine being played, all from the constructor: a guard first checks
 * that the open mine is the active run, then subscriptions held by the controller's disposer keep
 * the widgets current. The time label has two writers, the stream of medals and seconds and the
 * completion stream, and both put the same word on it once the mine is complete.
 */
#include "features/impossible_island/ui/impossible_hud.h"

#include <algorithm>

#include "domain/mine_identifier.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/impossible_island/ui/impossible_objectives.h"
#include "localization/script_localization.h"
#include "savegame/model/mine_records.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"

namespace lw {

ImpossibleMineHudController::ImpossibleMineHudController(
    ImpossibleMineHudCountdownView& countdown, ImpossibleMineHudObjectivesView& objectives, const MineSavegame& mine,
    const IMineIdentifierData& identifiers, IActiveImpossibleMineProvider& active,
    IActiveImpossibleMineCompletionService& completion, ImpossibleMedalGroupMaker& medals,
    IViewContextFactory<ImpossibleMineObjectivesPanelInstaller>& panels) {
  const int id = mine.MineNumber;
  // Read once: the subscriptions below stay with this run even if another becomes active later.
  IActiveImpossibleMineModel* running = active.CurrentActiveMine().Value();
  if (!identifiers.IsImpossibleMine(id) || !running || running->MineId() != id) return;

  objectives.SetActive(true);
  objectives.NameBox.SetActive(false);
  objectives.ObjectivesButton.OnClick().Subscribe(Disposer(), [&panels, id] { panels.Create(id); });

  countdown.SetActive(true);
  countdown.MineName.SetText(identifiers.GetMineName(id));
  countdown.Medals.SetVisible(true);
  medals.Create(countdown.Medals, id, Disposer());
  CombineLatest(running->AmountOfPossibleMedals(), running->RemainingSecondsTillNextReward(),
                [](int possible, std::int64_t left) {
                  return std::pair{possible, left};
                })
      .Subscribe(Disposer(), [&countdown, &completion](std::pair<int, std::int64_t> state) {
        // Tested first, since a later tick of the seconds would otherwise overwrite the completion
        // word.
        if (completion.ActiveMineIsComplete().Value()) {
          countdown.TimeLeft.SetText(ScriptLocalization::Get("Complete"));
        } else if (state.first <= 1) {
          // With 2 medals possible the seconds are shown; with 1 or 0 they are ignored.
          countdown.TimeLeft.SetText(InLineStringSpriteService::GetInfinityIcon());
        } else {
          countdown.TimeLeft.SetText(
              NumberFormatter::ConvertTimeToLongString(static_cast<double>(std::max<std::int64_t>(state.second, 0))));
        }
      });
  // The stream above reads the completion flag without subscribing to it, so a completion that
  // changes neither medals nor seconds reaches the label only from here.
  completion.ActiveMineIsComplete().Where([](bool complete) { return complete; }).Subscribe(Disposer(), [&countdown] {
    countdown.TimeLeft.SetText(ScriptLocalization::Get("Complete"));
  });
}

}  // namespace lw
