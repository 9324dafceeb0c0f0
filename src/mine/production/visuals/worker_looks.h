#pragma once

#include <string>

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/reactive/property.h"

namespace lw {

// The three areas whose workers dress by the area's active card.
LW_ENUM(WorkerLookArea, Corridor = 1, Ground = 2, Elevator = 3);

// What the workers of an area wear: the rarity and number of the area's active card, as their skin "Rare-2" and the
// rarity's clips ("RareWorkingOnStones") name them. An elevator card may bring its own car and frame of the cabin;
// without them the operator rides in the mine's own.
struct WorkerLook {
  std::string Rarity = "Common";
  int Variant = 1;
  std::string Car;
  std::string Frame;

  std::string SkinName() const { return Rarity + '-' + std::to_string(Variant); }
  bool operator==(const WorkerLook&) const = default;
};

// The looks of the open mine's workers. Each area starts with the common look, which its active card then replaces.
class WorkerLooks final {
 public:
  LW_INJECT(WorkerLooks()) = default;

  ReadOnlyProperty<WorkerLook> Look(WorkerLookArea area) const { return looks_[Index(area)]; }
  void SetLook(WorkerLookArea area, WorkerLook look) { looks_[Index(area)].Set(std::move(look)); }

 private:
  static int Index(WorkerLookArea area) { return static_cast<int>(area) - 1; }

  ReactiveProperty<WorkerLook> looks_[3] = {ReactiveProperty<WorkerLook>(WorkerLook{}),
                                            ReactiveProperty<WorkerLook>(WorkerLook{}),
                                            ReactiveProperty<WorkerLook>(WorkerLook{})};
};

}  // namespace lw
