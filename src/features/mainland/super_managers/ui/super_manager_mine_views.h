#pragma once

#include "engine/container/inject.h"
#include "framework/lifetime/base_classes.h"
#include "managers/views/manager_mine_view.h"

namespace lw {

class IManagerModel;
class ISuperManagerPoolModel;

// Puts each owned super manager into the open mine beside the normal managers, one hired later included.
class SuperManagerMineViews final : public AbstractController {
 public:
  LW_INJECT(SuperManagerMineViews(ISuperManagerPoolModel& pool,
                                  Factory<ManagerMineViewController(IManagerModel&)> views));
};

}  // namespace lw
