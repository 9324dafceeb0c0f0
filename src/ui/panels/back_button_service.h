#pragma once

#include <typeindex>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/handle.h"

namespace lw {

class BasePanelView;
class IEventBus;
class IGameStateProvider;
class IOpenPanelCountService;

// Gives the back key to the panel that opened last. With none open it asks whether to quit, and behind the loading
// screen or the loading overlay it does nothing.
class BackButtonService final : public Implements<ILateTickable> {
 public:
  LW_INJECT(BackButtonService(IOpenPanelCountService& panels, IGameStateProvider& gameState, IEventBus& bus,
                              IDisposer& disposer));

  void LateTick() override;
  void ExecuteBackButtonAction();

  // Forgets all panels, and sets their count to zero.
  void ClearCurrentAndPastActions();

  // Ends the game in the ordinary way.
  static void Quit();

 private:
  void SetAction(BasePanelView& panel);
  void UndoSetAction(const BasePanelView* panel);

  IOpenPanelCountService& panels_;
  IGameStateProvider& gameState_;
  IEventBus& bus_;
  // Oldest first.
  std::vector<Handle<BasePanelView>> stack_;
  Handle<BasePanelView> lastOpenedPanel_;
  bool keyReleased_ = false;
};

}  // namespace lw
