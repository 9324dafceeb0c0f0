#pragma once

#include "engine/container/inject.h"
#include "managers/views/manager_stat.h"

namespace lw {

class IEventMineLook;
class IMineIdentifierData;
class ISuperManagerData;
class SuperManagerPortraits;
struct SuperManagerRarityConfig;

// A super manager's row in the managers' lists: its rank in the one colour of super managers in the mine, its level
// (MAX while rented), area and passives, affordable steps and rental, the upgrade panel from its portrait, where it
// works in whichever mine, and the reassign panel before it leaves a place.
class SuperManagerRows final : public Implements<IManagerRowExtras> {
 public:
  LW_INJECT(SuperManagerRows(const ISuperManagerData& data, const IMineIdentifierData& mines,
                             const SuperManagerPortraits& portraits, const SuperManagerRarityConfig& rarities,
                             IEventMineLook* event))
      : data_(data), mines_(mines), portraits_(portraits), rarities_(rarities), event_(event) {}

  bool Knows(const IManagerModel& manager) const override;
  void Show(IDisposer& owner, ManagerStatView& view, IManagerModel& manager) override;
  void ShowWhereElsewhere(ManagerStatView& view, const IManagerModel& manager, int targetId) override;
  void AskToMoveHere(IManagerModel& manager, Action assignHere) override;

 private:
  const ISuperManagerData& data_;
  const IMineIdentifierData& mines_;
  const SuperManagerPortraits& portraits_;
  const SuperManagerRarityConfig& rarities_;
  // Null where the game has no events.
  const IEventMineLook* event_;
};

}  // namespace lw
