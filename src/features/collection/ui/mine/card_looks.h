#pragma once

#include "engine/container/inject.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class ICollectible;
class ICollectiblePool;
class WorkerLooks;

// Dresses the workers of each area as its active card: the miners, the ground workers and the elevator's operator
// wear the card's skin, at the start and whenever another card becomes active.
class ActiveCardLooksController final : public AbstractController {
 public:
  LW_INJECT(ActiveCardLooksController(const ICollectiblePool& cards, WorkerLooks& looks));

 private:
  void Wear(const ICollectible& card);

  WorkerLooks& looks_;
};

}  // namespace lw
