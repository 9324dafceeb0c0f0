#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/impossible_island/ui/impossible_medals.h"
#include "features/impossible_island/ui/impossible_meter.h"
#include "framework/contexts/view_context.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "ui/widgets/captioned_button.h"
#include "ui/widgets/countdown_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IActiveImpossibleMineCompletionService;
class IActiveImpossibleMineModel;
class IActiveImpossibleMineProvider;
class ICustomLifecycle;
class IEventBus;
class IImpossibleMineEndModel;
class IImpossibleMineModel;
class IImpossibleMinesContainer;
class ILoginService;
class IMedalTimeData;
class IMineIdentifierData;
class IMineSwitchService;
class ISelectedMineProvider;
class IUiClockPool;
class MapModel;
class PreamtureEndConfirmationInstaller;
class ImpossibleMineObjectivesPanelInstaller;
struct ImpossibleIslandSavegame;

// The screen of one island mine: its dial, medals, time limits, best time and tiers, with the price and Unlock for a
// mine that is not being played, or the countdown, the way there and End for the one that is.
class ImpossibleMineObjectivesPanelView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override;

  void SetMineActive(bool active);
  void SetTutorialArrowVisible(bool visible) { Child("UnlockButton/Arrow").SetActive(visible); }
  void SetEndMineButtonShineVisible(bool visible) { Child("EndMineButton/Shine").SetActive(visible); }

  CountdownView& Countdown = Attach<CountdownView>("Clock", "TimeLeft", "StaticClock");
  Label& ObjectivesDescriptionText = Child<Label>("Description");
  Label& KeysRequiredText = Child<Label>("KeysRequired");
  ImpossibleMeterView& MeterView = Attach<ImpossibleMeterView>("Meter");
  ImpossibleMineMedalGroupView& MedalGroup = Attach<ImpossibleMineMedalGroupView>("Medals");
  CaptionedButton& UnlockButton = Attach<CaptionedButton>("UnlockButton");
  VtlButton& EndMineButton = Child<VtlButton>("EndMineButton");
  CaptionedButton& BackToMineButton = Attach<CaptionedButton>("BackToMineButton");
  Node& RewardsParent = Child("Rewards");
};

// What the objectives panel says of its mine's medals and best time.
std::string ImpossibleObjectivesDescription(int possibleMedals, int mineId, const IMedalTimeData& times);
std::string ImpossibleReplayDescription(bool active, std::int64_t bestTime);
std::string ImpossibleBestTimeText(std::int64_t bestTime);
// The stored best time of a mine, -1 before its first finished run.
std::int64_t ImpossibleBestTime(const ImpossibleIslandSavegame& island, int mineId);

// Unlock, for a mine that is not being played: it starts the run once the forge's server has taken the keys, and
// says why it cannot while the keys are short, another run is on or the player is offline.
class ImpossibleMineUnlockButton {
 public:
  LW_INJECT(ImpossibleMineUnlockButton(ImpossibleMineObjectivesPanelView& view, int mineId,
                                       IImpossibleMinesContainer& mines, IActiveImpossibleMineProvider& active,
                                       IActiveImpossibleMineCompletionService& completion, ILoginService& login,
                                       MapModel& map, IEventBus& bus, IDisposer& disposer));

  void Show();

 private:
  void OnUnlockClickedWhenNotInteractable();
  void UnlockMine();

  ImpossibleMineObjectivesPanelView& view_;
  int mineId_;
  IImpossibleMineModel& mine_;
  IActiveImpossibleMineProvider& active_;
  IActiveImpossibleMineCompletionService& completion_;
  ILoginService& login_;
  MapModel& map_;
  IEventBus& bus_;
  IDisposer& disposer_;
  bool isUnlockingMine_ = false;
};

// The footer of a mine that is not being played: its best time or that it is yet to start, what its medals ask, its
// key price, and Unlock.
class ImpossibleMineUnlockFooter {
 public:
  LW_INJECT(ImpossibleMineUnlockFooter(ImpossibleMineObjectivesPanelView& view, int mineId,
                                       IImpossibleMinesContainer& mines, const ImpossibleIslandSavegame& island,
                                       const IMedalTimeData& times, ImpossibleMineUnlockButton& unlock))
      : view_(view),
        mineId_(mineId),
        mine_(mines.GetMineForId(mineId)),
        island_(island),
        times_(times),
        unlock_(unlock) {}

  void Show();

 private:
  ImpossibleMineObjectivesPanelView& view_;
  int mineId_;
  IImpossibleMineModel& mine_;
  const ImpossibleIslandSavegame& island_;
  const IMedalTimeData& times_;
  ImpossibleMineUnlockButton& unlock_;
};

// The running mine's countdown to its next lost medal (none while one medal is all it can give), what its medals ask,
// and Complete once it is.
class ImpossibleMineCountdown {
 public:
  LW_INJECT(ImpossibleMineCountdown(ImpossibleMineObjectivesPanelView& view, int mineId,
                                    IImpossibleMinesContainer& mines, const ImpossibleIslandSavegame& island,
                                    const IMedalTimeData& times, IUiClockPool& clocks,
                                    IActiveImpossibleMineCompletionService& completion, IDisposer& disposer));

  void Show(IActiveImpossibleMineModel& running);

 private:
  void UpdateTimer(IActiveImpossibleMineModel& running, int possibleMedals);

  ImpossibleMineObjectivesPanelView& view_;
  int mineId_;
  IImpossibleMineModel& mine_;
  const ImpossibleIslandSavegame& island_;
  const IMedalTimeData& times_;
  IUiClockPool& clocks_;
  IActiveImpossibleMineCompletionService& completion_;
  IDisposer& disposer_;
  ICustomLifecycle& countdown_;
};

// The running mine's buttons: End, which asks first while the mine is not complete, and the way back into the mine or
// over to it.
class ImpossibleRunningMineButtons {
 public:
  LW_INJECT(ImpossibleRunningMineButtons(ImpossibleMineObjectivesPanelView& view, int mineId,
                                         ISelectedMineProvider& selected, IMineSwitchService& switcher,
                                         IViewContextFactory<PreamtureEndConfirmationInstaller>& confirmations,
                                         IActiveImpossibleMineCompletionService& completion, IEventBus& bus,
                                         IDisposer& disposer))
      : view_(view),
        mineId_(mineId),
        selected_(selected),
        switcher_(switcher),
        confirmations_(confirmations),
        completion_(completion),
        bus_(bus),
        disposer_(disposer) {}

  void Show(IActiveImpossibleMineModel& running);

 private:
  void EndMineOrShowConfirmation();
  void OnEnterMineButtonClicked(bool runningMineIsOpen);

  ImpossibleMineObjectivesPanelView& view_;
  int mineId_;
  ISelectedMineProvider& selected_;
  IMineSwitchService& switcher_;
  IViewContextFactory<PreamtureEndConfirmationInstaller>& confirmations_;
  IActiveImpossibleMineCompletionService& completion_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

// The screen of one island mine: its name and medals, and the footer of a mine that is not being played or of the
// one that is, which it opens anew when that run ends while it shows. It closes when the mine is completed and ended.
class ImpossibleMineObjectivesPanelController final
    : public Implements<PanelController<ImpossibleMineObjectivesPanelView>, IInitializable> {
 public:
  LW_INJECT(ImpossibleMineObjectivesPanelController(
      ImpossibleMineObjectivesPanelView& view, int mineId, IActiveImpossibleMineProvider& active,
      const IMineIdentifierData& identifiers, ImpossibleMedalGroupMaker& medalGroups, IImpossibleMineEndModel& ends,
      ImpossibleMineUnlockFooter& unlock, ImpossibleMineCountdown& countdown, ImpossibleRunningMineButtons& buttons,
      const IKeyForgeTutorialModel* tutorial, IEventBus& bus, IDisposer& disposer));

  void Initialize() override;

 private:
  void ShowRunningMine(IActiveImpossibleMineModel& running);
  void ReopenPanel();

  int mineId_;
  IActiveImpossibleMineProvider& active_;
  const IMineIdentifierData& identifiers_;
  ImpossibleMedalGroupMaker& medalGroups_;
  IImpossibleMineEndModel& ends_;
  ImpossibleMineUnlockFooter& unlock_;
  ImpossibleMineCountdown& countdown_;
  ImpossibleRunningMineButtons& buttons_;
  const IKeyForgeTutorialModel* tutorial_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

// The arguments: the mine's id.
class ImpossibleMineObjectivesPanelInstaller final : public UiViewInstaller<ImpossibleMineObjectivesPanelView> {
 public:
  using Arguments = TypeList<int>;

 private:
  void Install(Container& context) override;
};

}  // namespace lw
