/*
 * Turns a super manager's id into a timed effect on its area. Apply gathers factors on bonus
 * nodes, changes to how the area works and what the area shows under one lifetime. Each part
 * registers its undoing there as it starts, so disposing what Apply returns takes them all back.
 * The pool keeps one effect for each persistence record and makes it at the first request.
 */
#include "features/mainland/super_managers/super_manager_effect.h"

#include <fmt/core.h>
#include <algorithm>

#include "engine/core/errors.h"
#include "engine/reactive/timers.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "framework/events/event_bus.h"
#include "localization/script_localization.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/cash_model.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/ground/ground_worker_controller.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

using enum BonusNodeType;
using Type = SuperManagerType;

// How often the drill and the conveyor move ore, in seconds.
constexpr double WorkPeriodSeconds = 1;

struct FactorNodes {
  std::vector<BonusNodeType> Nodes;
  // A cost reduction takes 1 - s; every other factor is s.
  bool ReducesCost = false;
};

// What each effect multiplies on the manager nodes of its area; a shaft's nodes are those of its tier.
FactorNodes FactorsOf(SuperManagerType type) {
  // An empty list means that the effect works through StartWork alone. Stash uses both: a factor
  // here and a mining handler there.
  switch (type) {
    case Type::Overdrive:
    case Type::Twin: return {{NormalManagerElevatorLoadingSpeedBonus, NormalManagerElevatorCapacityBonus}};
    case Type::Express: return {{NormalManagerElevatorMovementSpeedBonus}};
    case Type::Hoist: return {{NormalManagerElevatorMovementSpeedBonus, NormalManagerElevatorCapacityBonus}};
    case Type::Winch: return {{NormalManagerElevatorMovementSpeedBonus, NormalManagerElevatorLoadingSpeedBonus}};
    case Type::Bargain: return {{NormalManagerWarehouseUpgradeCostReduction}, true};
    case Type::Thrift: return {{NormalManagerElevatorUpgradeCostReduction}, true};
    case Type::Discount: return {{NormalManagerCorridorUpgradeCostReduction}, true};
    case Type::Frenzy:
    case Type::Prospector: return {{NormalManagerCorridorSpeedBonus, NormalManagerCorridorGainPerSecondBonus}};
    case Type::Rush: return {{NormalManagerWarehouseWalkingSpeedBonus, NormalManagerWarehouseLoadingSpeedBonus}};
    case Type::Haul: return {{NormalManagerWarehouseLoadingSpeedBonus, GroundWorkerResourceMultiplier}};
    case Type::Multiplier:
    case Type::Rental:
    case Type::Stash: return {{NormalManagerCorridorGainPerSecondBonus}};
    case Type::Veteran:
    case Type::Santa: return {{GroundWorkerResourceMultiplier}};
    case Type::Beam:
    case Type::Dividend:
    case Type::Drill:
    case Type::Professor: return {};
  }
  return {};
}

// For these nodes AddFactors passes the target's id to the bonus tree; the others are taken at 0.
// A new shaft node in FactorsOf has to be listed here too, or its factor would land at 0 instead
// of at the shaft's tier.
bool IsShaftNode(BonusNodeType node) {
  return node == NormalManagerCorridorSpeedBonus || node == NormalManagerCorridorGainPerSecondBonus ||
         node == NormalManagerCorridorUpgradeCostReduction;
}

}  // namespace

SuperManagerEffect::SuperManagerEffect(IManagerPersistence& persistence, const ISuperManagerPersistence& superManager,
                                       const ISuperManagerData& data, IBonusTree& bonuses, ICashModel& cash,
                                       const IManageableAreaProvider& areas, IEventBus& bus,
                                       GroundWorkerResourceSpriteOverrideService& carts)
    : AbstractManagerEffect(persistence),
      id_(persistence.Id()),
      superManager_(superManager),
      data_(data),
      bonuses_(bonuses),
      cash_(cash),
      areas_(areas),
      bus_(bus),
      carts_(carts) {
  // An unknown id is refused at construction, so the later casts of id_ to the enum need no check
  // of their own.
  if (!IsDefined(static_cast<SuperManagerType>(id_))) {
    throw ArgumentOutOfRangeError(fmt::format("No effect implementation for SuperManager: {}", id_));
  }
}

int SuperManagerEffect::TableDuration() const {
  // The cast cuts off a fraction rather than rounding: 90.5 would give 90. The cooldown is treated
  // the same way.
  return static_cast<int>(data_.GetActiveDuration(id_));
}

int SuperManagerEffect::TableCooldown() const {
  return static_cast<int>(data_.GetActiveCooldown(id_));
}

double SuperManagerEffect::Strength() const {
  // The level is read at each call, so periodic work that calls this picks up a level-up at its
  // next turn.
  return data_.GetActiveStrength(id_, superManager_.Level().Value());
}

std::string SuperManagerEffect::DescriptionShort() const {
  const double strength = Strength();
  // These strengths are shares of a whole, so they are shown as a percentage: 0.3 goes to the
  // conversion as the remaining 0.7. The others are shown as multipliers.
  const bool isShare = FactorsOf(static_cast<SuperManagerType>(id_)).ReducesCost || id_ == static_cast<int>(Type::Beam);
  const std::string shown = isShare
                                ? NumberFormatter::Percent(NumberFormatter::ConvertToDifferenceInPercent(1 - strength))
                                : NumberFormatter::MinifyIncomeFactor(strength);
  return ScriptLocalization::Get(fmt::format("SuperManagerEffect{}", id_), shown);
}

bool SuperManagerEffect::TintsWorkers() const {
  switch (static_cast<SuperManagerType>(id_)) {
    case Type::Overdrive:
    case Type::Express:
    case Type::Frenzy:
    case Type::Rush:
    case Type::Stash:
    case Type::Prospector:
    case Type::Hoist:
    case Type::Haul:
    case Type::Winch: return true;
    default: return false;
  }
}

Disposable SuperManagerEffect::Apply(AbstractManageableModel& target) {
  // Shared, because the returned Disposable needs the registrations after Apply has returned. The
  // parts keep references to the target, which therefore has to outlive the effect.
  auto life = std::make_shared<CompositeDisposable>();
  AddFactors(target, *life);
  StartWork(target, *life);
  ShowInArea(target, *life);
  return Disposable([life] { life->Dispose(); });
}

void SuperManagerEffect::AddFactors(AbstractManageableModel& target, IDisposer& until) {
  const FactorNodes factors = FactorsOf(static_cast<SuperManagerType>(id_));
  if (factors.Nodes.empty()) return;
  auto bonuses = std::make_shared<SerialDisposable>();
  until.OnDisposal([bonuses] { bonuses->Dispose(); });
  // Nothing else adds the first factors, so this relies on the subscription calling back at once
  // with the current level.
  superManager_.Level().Subscribe(until, [this, &target, factors, bonuses](int) {
    const double strength = Strength();
    // At strength 0.3 a cost reduction multiplies by 0.7, while a speed or capacity strength of 2
    // multiplies by 2.
    const double factor = factors.ReducesCost ? 1 - strength : strength;
    auto added = std::make_shared<CompositeDisposable>();
    for (BonusNodeType node : factors.Nodes) {
      added->Add(bonuses_.At(node, IsShaftNode(node) ? target.Id() : 0).AddBonus(factor, true));
    }
    // One level's factors form one bundle. Handing it to the serial slot releases the bundle of
    // the level before, so the factors of two levels do not stack up.
    bonuses->Add(Disposable([added] { added->Dispose(); }));
  });
}

void SuperManagerEffect::StartWork(AbstractManageableModel& target, IDisposer& until) {
  // Either pointer may be null: the target need not be a shaft, and the ground may not be found.
  // The cases below then do nothing, or leave the check to TeleportToWarehouse.
  auto* shaft = dynamic_cast<CorridorModel*>(&target);
  auto* ground = dynamic_cast<GroundModel*>(areas_.Find(ManagerArea::Ground, 0));
  switch (static_cast<SuperManagerType>(id_)) {
    case Type::Beam:
      if (shaft) BeamToWarehouse(*shaft, ground, until);
      return;
    case Type::Dividend:
      if (shaft) PayDividends(*shaft, ground, until);
      return;
    case Type::Stash:
      if (!shaft) return;
      shaft->SetSuperManagerMiningFinishedHandler();
      until.OnDisposal([shaft] { shaft->ResetMiningFinishedHandler(); });
      return;
    case Type::Drill:
      if (shaft) Drill(*shaft, until);
      return;
    case Type::Professor:
      if (ground) CarryFromWarehouse(*ground, until);
      return;
    default: return;
  }
}

void SuperManagerEffect::TeleportToWarehouse(GroundModel* ground, double amount) {
  // Without a warehouse, or with nothing to move, neither the stock changes nor the event goes
  // out.
  if (!ground || amount <= 0) return;
  ground->SetGoldStored(ground->GoldStored() + amount);
  bus_.Publish(SuperManagerTeleportResourcesToWarehouseEvent{amount});
}

// A share of what the miners bring goes straight to the warehouse.
void SuperManagerEffect::BeamToWarehouse(CorridorModel& shaft, GroundModel* ground, IDisposer& until) {
  auto previous = shaft.GoldStorageMethod;
  // Only a rise in stock is shared; a total that falls passes through unchanged. With 100 in
  // stock, a total of 150 and a strength of 0.4, 20 is beamed and the previous method gets 130. If
  // that method is itself a wrapper, it sees a rise of 30 and takes its share of that.
  shaft.GoldStorageMethod = [this, &shaft, previous, ground](double total) {
    const double added = total - shaft.Gold();
    // Without the upper limit, a strength above 1 would hand the previous method a total below the
    // stock, which reads as ore being taken away.
    const double beamed = added > 0 ? added * std::clamp(Strength(), 0.0, 1.0) : 0;
    previous(total - beamed);
    TeleportToWarehouse(ground, beamed);
  };
  // The saved method is put back whole, so wrappers on one shaft have to come off in the reverse
  // order of being put on; otherwise a wrapper that has ended would come back.
  until.OnDisposal([&shaft, previous] { shaft.GoldStorageMethod = previous; });
}

// Now and then, a share of the shaft's income lands in the warehouse.
void SuperManagerEffect::PayDividends(CorridorModel& shaft, GroundModel* ground, IDisposer& until) {
  // Multiplying by the period keeps the average independent of how often it pays: strength 0.2 at
  // a value of 50 comes to 10 a second. The amount is added to the warehouse and not taken from
  // the shaft.
  Every(until, DividendPeriodSeconds, [this, &shaft, ground] {
    TeleportToWarehouse(ground, Strength() * shaft.CurrentValue().Value() * DividendPeriodSeconds);
  });
}

// The miners stop, and the shaft's store fills by a multiple of what they brought.
void SuperManagerEffect::Drill(CorridorModel& shaft, IDisposer& until) {
  // The drill's output is measured before the miners stop, since their gain is what it multiplies.
  const double normalOutput = shaft.CurrentValue().Value();
  shaft.SetDrillMiningFinishedHandler();
  until.OnDisposal([&shaft] { shaft.ResetMiningFinishedHandler(); });
  // The output is fixed at the start, but the strength is read each time, so a level-up raises the
  // yield while later changes to the shaft's value do not.
  Every(until, WorkPeriodSeconds, [this, &shaft, normalOutput] {
    // Going through GoldStorageMethod rather than setting the stock lets any wrapper on it take
    // its share of drilled ore too. Strength 3 on an output of 20 asks for 60 more each second.
    shaft.GoldStorageMethod(shaft.Gold() + Strength() * normalOutput * WorkPeriodSeconds);
  });
}

// The warehouse's workers give way, and the cash goes from the warehouse straight to the mine's balance.
void SuperManagerEffect::CarryFromWarehouse(GroundModel& ground, IDisposer& until) {
  ground.MakeWorkersInvisible();
  bus_.Publish(UnloadCashFromGroundAnimationEvent{true});
  // Undoes both steps above, so the workers' state and the animation end together with the
  // carrying.
  until.OnDisposal([this, &ground] {
    ground.ManagerEffectFinished();
    bus_.Publish(UnloadCashFromGroundAnimationEvent{false});
  });
  Every(until, WorkPeriodSeconds, [this, &ground] {
    const double rate = Strength() * ground.CurrentValue().Value() * WorkPeriodSeconds;
    // The warehouse can't give more than it holds: with 30 stored and a rate of 50, 30 is moved.
    // The same amount leaves the stock and enters the balance.
    const double carried = std::min(ground.GoldStored(), rate);
    if (carried <= 0) return;
    ground.SetGoldStored(ground.GoldStored() - carried);
    cash_.ActiveCash().Add(carried);
  });
}

void SuperManagerEffect::ShowInArea(AbstractManageableModel& target, IDisposer& until) {
  const Type type = static_cast<Type>(id_);
  if (type == Type::Overdrive) {
    bus_.Publish(OverdriveEffectChangedEvent{true});
    until.OnDisposal([this] { bus_.Publish(OverdriveEffectChangedEvent{false}); });
  } else if (type == Type::Santa || type == Type::Veteran) {
    carts_.SetSpriteOverride(Sprite::Named(type == Type::Santa ? "icons/gift" : "icons/medal"));
    until.OnDisposal([this] { carts_.SetSpriteOverride(std::nullopt); });
  } else if (FactorsOf(type).ReducesCost) {
    // Area and tier are copied into the closing event, so it names the same place as the opening
    // one. Only a shaft has a tier of its own; the other areas send 0.
    const ManagerArea area = superManager_.Area();
    const int tier = area == ManagerArea::Corridor ? target.Id() : 0;
    bus_.Publish(BargainEffectStateChangedEvent{area, true, tier});
    until.OnDisposal([this, area, tier] { bus_.Publish(BargainEffectStateChangedEvent{area, false, tier}); });
  }
}

SuperManagerEffect& SuperManagerEffectPool::GetOrCreateEffect(IManagerPersistence& persistence,
                                                              const ISuperManagerPersistence& superManager) {
  // The reference is to the map's own slot, so the assignment below stores the effect. The key is
  // the record's address: Forget has to be called for a removed record, or a later one at the same
  // address would get the old effect. If construction throws, the slot stays null and the next
  // request tries again.
  SuperManagerEffect*& effect = effects_[&persistence];
  if (!effect)
    effect =
        &Make<SuperManagerEffect>(disposer_, persistence, superManager, data_, bonuses_, cash_, areas_, bus_, carts_);
  return *effect;
}

}  // namespace lw
