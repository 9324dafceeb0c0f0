#pragma once

#include "engine/container/inject.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "features/impossible_island/ui/impossible_medals.h"
#include "framework/contexts/view_context.h"
#include "framework/lifetime/base_classes.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IActiveImpossibleMineCompletionService;
class IActiveImpossibleMineProvider;
class IMineIdentifierData;
class ImpossibleMineObjectivesPanelInstaller;
struct MineSavegame;

// The HUD's countdown of a timed mine, as an island mine fills it: its name, the time until the next medal is lost,
// and the medals still to win.
class ImpossibleMineHudCountdownView final : public View {
 public:
  Label& MineName = Child<Label>("MineName");
  Label& TimeLeft = Child<Label>("TimeLeft");
  ImpossibleMineMedalGroupView& Medals = Attach<ImpossibleMineMedalGroupView>("Medals");
};

// The HUD's objectives button of a special mine, as an island mine uses it.
class ImpossibleMineHudObjectivesView final : public View {
 public:
  VtlButton& ObjectivesButton = Child<VtlButton>("ObjectivesButton");
  Node& NameBox = Child("NameBox");
};

// Inside the island mine being played, the countdown to its next lost medal with its medals, and the objectives
// button, which opens that mine's objectives. In every other mine it leaves both as they are.
class ImpossibleMineHudController final : public AbstractController {
 public:
  LW_INJECT(ImpossibleMineHudController(ImpossibleMineHudCountdownView& countdown,
                                        ImpossibleMineHudObjectivesView& objectives, const MineSavegame& mine,
                                        const IMineIdentifierData& identifiers, IActiveImpossibleMineProvider& active,
                                        IActiveImpossibleMineCompletionService& completion,
                                        ImpossibleMedalGroupMaker& medals,
                                        IViewContextFactory<ImpossibleMineObjectivesPanelInstaller>& panels));
};

}  // namespace lw
