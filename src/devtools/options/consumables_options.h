#pragma once

#include <string>
#include <vector>

#include "devtools/options_container.h"
#include "items/items_interfaces.h"

namespace lw {

// The kinds of item that the page lists; None, at first, lists nothing.
LW_ENUM(CheatConsumableType, None = 0, Boost = 1, InstantCash = 2, SuperCash = 3, SkillPoint = 6, MysteryReward = 13,
        WarehouseDecoration = 14);

// The items of the running game by kind: granting one, filling and emptying the stock, and a boost of any strength.
class DebugOptionsConsumablesContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsConsumablesContainer();

 private:
  // The items of the chosen kind in the running game's pool, listed anew when the game level is another one.
  const std::vector<IConsumable*>& Listed();
  void Rebuild(IConsumableItemModelPool& pool);
  void Select(int index);
  void Get();
  static void ForEachItem(Callback<void(IConsumable&)> change);
  void GiveAndActivateCustomBoost() const;

  CheatConsumableType type_ = CheatConsumableType::None;
  IConsumableItemModelPool* pool_ = nullptr;
  std::vector<IConsumable*> listed_;
  int index_ = 0;
  IConsumable* selected_ = nullptr;
  std::string selectedName_;
  int increaseFactor_ = 0;
  int durationInSeconds_ = 0;
};

}  // namespace lw
