/*
 * Lists the pool's items of one kind and grants the selected one, while the bulk actions skip the
 * list and walk the whole pool. The list holds plain pointers into the running game's pool, so
 * Listed() rebuilds it when the pool's address changes. Rebuild ends in Select, which keeps index,
 * pointer and name in step. Changes to the stock are followed by an event for the item shop.
 */
#include "devtools/options/consumables_options.h"

#include <algorithm>

#include "items/decorations/decorations_interfaces.h"
#include "items/items_events.h"
#include "mine/economy/boosts.h"

namespace lw {

DebugOptionsConsumablesContainer::DebugOptionsConsumablesContainer() : AbstractDebugOptionsContainer("Consumables") {
  AddValue<CheatConsumableType>(
      "Type",
      [this] {
        // Called for its side effect: reading the type also renews a list that belongs to an
        // earlier pool.
        Listed();
        return type_;
      },
      [this](CheatConsumableType type) {
        type_ = type;
        // Rebuilds directly, because Listed() would see the same pool and keep the items of the
        // old kind.
        Rebuild(GetRegisteredInstance<IConsumableItemModelPool>());
      });
  AddValue<int>(
      "ConsumableIndex", [this] { return index_; },
      [this](int index) {
        // Has to come before Select, which limits the index by the size of the current list.
        Listed();
        Select(index);
      });
  AddValue<std::string>("ConsumableName", [this] { return selectedName_; });
  AddAction("Get", [this] { Get(); });
  AddAction("GiveMe10OfAllConsumables", [] {
    ForEachItem([](IConsumable& item) {
      const ConsumableType type = item.Type();
      // Other kinds keep their stock. This action adds, so 7 becomes 17, while the ticket action
      // below sets exactly 10.
      if (type == ConsumableType::Boost || type == ConsumableType::InstantCash || type == ConsumableType::MysteryReward)
        item.StoredAmount().Set(item.StoredAmount().Value() + 10);
    });
  });
  AddAction("RemoveAllConsumables", [] { ForEachItem([](IConsumable& item) { item.StoredAmount().Set(0); }); });
  AddAction("GiveMeExactly10OfEachMysteryTickets", [] {
    ForEachItem([](IConsumable& item) {
      if (item.Type() == ConsumableType::MysteryReward) item.StoredAmount().Set(10);
    });
  });
  AddAction("GiveMeZeroMysteryTickets", [] {
    ForEachItem([](IConsumable& item) {
      if (item.Type() == ConsumableType::MysteryReward) item.StoredAmount().Set(0);
    });
  });
  AddAction("UnlockAllDecorations", [] { GetRegisteredInstance<ICheatDecoration>().UnlockAllDecorations(); });
  AddField("IncreaseFactor", increaseFactor_);
  AddField("DurationInSeconds", durationInSeconds_);
  AddAction("GiveAndActivateCustomBoost", [this] { GiveAndActivateCustomBoost(); });
}

const std::vector<IConsumable*>& DebugOptionsConsumablesContainer::Listed() {
  IConsumableItemModelPool& pool = GetRegisteredInstance<IConsumableItemModelPool>();
  if (&pool != pool_) Rebuild(pool);
  return listed_;
}

void DebugOptionsConsumablesContainer::Rebuild(IConsumableItemModelPool& pool) {
  pool_ = &pool;
  listed_.clear();
  for (IConsumable* item : pool.GetAllConsumables()) {
    // The two enums are compared by number, so each CheatConsumableType value has to stay equal to
    // its ConsumableType counterpart.
    if (static_cast<int>(item->Type()) == static_cast<int>(type_)) listed_.push_back(item);
  }
  Select(0);
}

void DebugOptionsConsumablesContainer::Select(int index) {
  // With 4 items the index stays within 0 to 3: 9 becomes 3 and -2 becomes 0. The inner max keeps
  // the upper bound at 0 for an empty list, since clamp needs bounds in order.
  index_ = std::clamp(index, 0, std::max(0, static_cast<int>(listed_.size()) - 1));
  selected_ = listed_.empty() ? nullptr : listed_[index_];
  selectedName_ = selected_ ? "Id" + std::to_string(selected_->Id()) + "_" + selected_->Name() : std::string();
}

void DebugOptionsConsumablesContainer::Get() {
  // Renews the list first, because selected_ could still point into an earlier pool. It is null
  // when the kind has no items.
  Listed();
  if (!selected_) return;
  if (selected_->Type() == ConsumableType::SuperCash || selected_->Type() == ConsumableType::SkillPoint) {
    // Super cash and skill points are activated at once instead of being stocked; the other kinds
    // gain one in stock.
    selected_->Activate(ConsumableContext::DebugCheats);
  } else {
    selected_->StoredAmount().Set(selected_->StoredAmount().Value() + 1);
  }
  Publish<UpdateItemShopEvent>();
}

void DebugOptionsConsumablesContainer::ForEachItem(Callback<void(IConsumable&)> change) {
  for (IConsumable* item : GetRegisteredInstance<IConsumableItemModelPool>().GetAllConsumables()) change(*item);
  // Sent once after the whole walk, so the shop isn't told about every single item.
  Publish<UpdateItemShopEvent>();
}

void DebugOptionsConsumablesContainer::GiveAndActivateCustomBoost() const {
  // Reaches every boost manager in the pool, not just one mine. Factor and duration both start at
  // 0, so they are set before this is used.
  for (ProductionIncreaseBoostManager* mine :
       GetRegisteredInstance<IProductionIncreaseBoostManagerPool>().GetAllBoostManagers()) {
    mine->AddBoost(BoostFactory::CreateItemBuffSavegame(durationInSeconds_, increaseFactor_));
  }
}

}  // namespace lw
