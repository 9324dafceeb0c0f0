#pragma once

#include "engine/container/container.h"
#include "framework/contexts/view_context.h"

namespace lw {

// The installer of a panel whose view context holds nothing but its controller, made when the panel opens, and the
// arguments it is opened with, in their order: `ControllerInstaller<TooltipPanelView, TooltipPanelController,
// TooltipVto>`.
template <class TView, class TController, class... TArguments>
class ControllerInstaller : public UiViewInstaller<TView> {
 public:
  using Arguments = TypeList<TArguments...>;

 private:
  void Install(Container& context) override { context.Create<TController>(); }
};

}  // namespace lw
