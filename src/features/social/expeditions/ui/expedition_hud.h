#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/core/ordered_map.h"
#include "features/social/expeditions/ui/expedition_views.h"
#include "framework/lifetime/base_classes.h"
#include "map/view/map_interfaces.h"

namespace lw {

class ExpeditionSystemStateModel;
class HudBubble;
class IConsumable;
class IExpeditionRemovalAbTest;
class IGenericFeedbackFactory;
class IOpenPanelCountService;
class ITutorialModel;
struct ExpeditionConfig;
struct ExpeditionRewardCollectedEvent;

// The HUD's expeditions button: it shows with the map's button unless expeditions are switched off, so that the
// locked panel can be seen before they open.
class ExpeditionHudButtonController final : public AbstractController {
 public:
  LW_INJECT(ExpeditionHudButtonController(ExpeditionRoundButtonView& view, ITutorialModel& tutorial,
                                          IExpeditionRemovalAbTest& removal));
};

// The bubble of the HUD's column: it shows while an expedition waits to be collected, with its check mark, and once,
// before the first visit, while none runs. Its dot stays until the feature was visited.
class ExpeditionHudController final : public AbstractController {
 public:
  LW_INJECT(ExpeditionHudController(ExpeditionSystemStateModel& state, HudBubble& bubble, ITutorialModel& tutorial,
                                    IExpeditionRemovalAbTest& removal));

  void UpdateBubble(bool visible, bool isChecked);

 private:
  void Update();

  ExpeditionSystemStateModel& state_;
  HudBubble& bubble_;
  ITutorialModel& tutorial_;
  IExpeditionRemovalAbTest& removal_;
  Node* check_;
  SerialDisposable countdown_;
};

// The camp on the map: it opens the panel, counts the running expedition down, and its banner says whether expeditions
// are open. It stands while expeditions are not switched off.
class ExpeditionBuilding final : public Implements<IMapBuilding> {
 public:
  LW_INJECT(ExpeditionBuilding(ExpeditionSystemStateModel& state, ITutorialModel& tutorial,
                               IExpeditionRemovalAbTest& removal, const ExpeditionConfig& config, IEventBus& bus,
                               IDisposer& disposer));

  std::string_view NodeName() const override { return "ExpeditionBuilding"; }
  ReadOnlyProperty<bool> IsVisible() const override { return visible_; }
  void Dress(MapBuildingView& view, IDisposer& owner) override;
  void Attach(const Observable<Unit>& taps, IDisposer& owner) override;

 private:
  ExpeditionSystemStateModel& state_;
  ITutorialModel& tutorial_;
  IExpeditionRemovalAbTest& removal_;
  const ExpeditionConfig& config_;
  IEventBus& bus_;
  ReadOnlyProperty<bool> visible_;
};

// Gathers the rewards of a collected expedition, and shows them in one reward popup, a page per item, once the
// loading overlay has gone. The same item twice shows once, with both amounts.
class ExpeditionRewardCollectFeedbackController final : public AbstractController {
 public:
  LW_INJECT(ExpeditionRewardCollectFeedbackController(IOpenPanelCountService& panels,
                                                      IGenericFeedbackFactory& feedback));

 private:
  void OnRewardCollected(const ExpeditionRewardCollectedEvent& reward);
  void ShowPopup();

  IOpenPanelCountService& panels_;
  IGenericFeedbackFactory& feedback_;
  OrderedMap<IConsumable*, int> collected_;
  SerialDisposable wait_;
};

}  // namespace lw
