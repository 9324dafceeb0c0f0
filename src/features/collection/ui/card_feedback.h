#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "framework/contexts/sub_context.h"
#include "framework/contexts/view_context.h"

namespace lw {

class Container;
class GenericFeedbackPanelInstaller;
class ICollectible;
class IDisposer;
class IEventBus;

// After a chest opening, lists the cards that it unlocked or levelled up in one feedback popup: one entry per card,
// the first event of a card deciding whether it counts as unlocked or levelled up. When that popup closes, or when an
// opening brought nothing to show, the chain of popups is complete.
class CollectibleFeedbackController {
 public:
  LW_INJECT(CollectibleFeedbackController(IViewContextFactory<GenericFeedbackPanelInstaller>& popups, Container& level,
                                          IEventBus& bus, IDisposer& disposer));

 private:
  struct Entry {
    ICollectible* Card = nullptr;
    bool IsLeveledUp = false;
  };

  void Add(ICollectible* card, bool leveledUp);
  void ShowFeedback();

  IViewContextFactory<GenericFeedbackPanelInstaller>& popups_;
  Container& level_;
  IEventBus& bus_;
  std::vector<Entry> entries_;
  SubContext open_;
  bool ending_ = false;
};

}  // namespace lw
