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
struct ImpossibleIslandConfig;
struct ImpossibleIslandSavegame;
struct ImpossibleMineMedalConfig;

// The screen of one island mine: its dial, medals, time limits, best time and tiers, with the price and Unlock for a
// mine that is not being played, or the countdown, the way there and End for the one that is.
class ImpossibleMineObjectivesPanelView final : public PanelView {
 public:
  std::vector<std::type_index> ParentViewTypes() const override;

  void SetMineActive(bool active);
  void SetStaticClockVisible(bool visible) { StaticClock.SetActive(visible); }
  void SetTutorialArrowVisible(bool visible) { Child("UnlockButton/Arrow").SetActive(visible); }
  void SetEndMineButtonShineVisible(bool visible) { Child("EndMineButton/Shine").SetActive(visible); }

  Node& ClockParent = Child("ClockParent");
  Node& StaticClock = Child("StaticClock");
  Label& TimeLeftText = Child<Label>("TimeLeft");
  Label& ObjectivesDescriptionText = Child<Label>("Description");
  Label& KeysRequiredText = Child<Label>("KeysRequired");
  Label& UnlockButtonText = Child<Label>("UnlockButton/Caption");
  Label& BackToMineButtonText = Child<Label>("BackToMineButton/Caption");
  ImpossibleMeterView& MeterView = Attach<ImpossibleMeterView>("Meter");
  ImpossibleMineMedalGroupView& MedalGroup = Attach<ImpossibleMineMedalGroupView>("Medals");
  VtlButton& UnlockButton = Child<VtlButton>("UnlockButton");
  VtlButton& EndMineButton = Child<VtlButton>("EndMineButton");
  Image& EndMineButtonImage = Child<Image>("EndMineButton");
  VtlButton& BackToMineButton = Child<VtlButton>("BackToMineButton");
  Node& RewardsParent = Child("Rewards");
};

// What the objectives panel says of its mine's medals and best time.
std::string ImpossibleObjectivesDescription(int possibleMedals, int mineId, const IMedalTimeData& times);
std::string ImpossibleReplayDescription(bool active, std::int64_t bestTime);
std::string ImpossibleBestTimeText(std::int64_t bestTime);
// The stored best time of a mine, -1 before its first finished run.
std::int64_t ImpossibleBestTime(const ImpossibleIslandSavegame& island, int mineId);

class ImpossibleMineObjectivesPanelController final
    : public Implements<PanelController<ImpossibleMineObjectivesPanelView>, IInitializable> {
 public:
  LW_INJECT(ImpossibleMineObjectivesPanelController(
      ImpossibleMineObjectivesPanelView& view, int mineId, IActiveImpossibleMineProvider& active,
      const IMineIdentifierData& identifiers, const IMedalTimeData& times, MapModel& map, IUiClockPool& clocks,
      ISelectedMineProvider& selected, IMineSwitchService& switcher, ILoginService& login,
      ImpossibleMedalGroupMaker& medalGroups, IViewContextFactory<PreamtureEndConfirmationInstaller>& confirmations,
      IActiveImpossibleMineCompletionService& completion, IImpossibleMineEndModel& ends,
      IImpossibleMinesContainer& mines, const ImpossibleIslandSavegame& island, const IKeyForgeTutorialModel* tutorial,
      IEventBus& bus, IDisposer& disposer));

  void Initialize() override;

 private:
  void SetupForInactiveMine();
  void SetupForActiveMine(IActiveImpossibleMineModel& running);
  void SetupUnlockButton();
  void OnUnlockClickedWhenNotInteractable();
  void UnlockMine();
  void UpdateTimer(IActiveImpossibleMineModel& running, int possibleMedals);
  void EndMineOrShowConfirmation();
  void OnEnterMineButtonClicked(bool runningMineIsOpen);
  void ReopenPanel();
  std::int64_t BestTime() const;

  int mineId_;
  IActiveImpossibleMineProvider& active_;
  const IMineIdentifierData& identifiers_;
  const IMedalTimeData& times_;
  MapModel& map_;
  IUiClockPool& clocks_;
  ISelectedMineProvider& selected_;
  IMineSwitchService& switcher_;
  ILoginService& login_;
  ImpossibleMedalGroupMaker& medalGroups_;
  IViewContextFactory<PreamtureEndConfirmationInstaller>& confirmations_;
  IActiveImpossibleMineCompletionService& completion_;
  IImpossibleMineEndModel& ends_;
  IImpossibleMineModel& mine_;
  const ImpossibleIslandSavegame& island_;
  const IKeyForgeTutorialModel* tutorial_;
  IEventBus& bus_;
  IDisposer& disposer_;
  ICustomLifecycle& countdown_;
  bool isUnlockingMine_ = false;
};

// The arguments: the mine's id.
class ImpossibleMineObjectivesPanelInstaller final : public UiViewInstaller<ImpossibleMineObjectivesPanelView> {
 public:
  using Arguments = TypeList<int>;

 private:
  void Install(Container& context) override;
};

}  // namespace lw
