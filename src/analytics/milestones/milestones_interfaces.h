#pragma once

#include <optional>

#include "engine/reactive/observable.h"
#include "engine/reactive/property.h"

namespace lw {

enum class FirstTimeUserExperienceMilestone : int;

// A new player's first steps, each reported once with the open mine. Every room and feature watches its own steps and
// reports them here, from a small class that its wiring makes in `Phase::Hud`; the watches end with the scene.
class IFirstSteps {
 public:
  using Milestone = FirstTimeUserExperienceMilestone;

  virtual ~IFirstSteps() = default;

  // False for a player who was under way before first steps were tracked: nothing is watched for them.
  virtual bool AreWatched() const = 0;

  // Reports the milestone at the first happening and stores it, unless it is stored already.
  virtual void WatchFirst(Milestone milestone, const Observable<Unit>& happenings) = 0;
  // Reports the milestone once a flag that somebody else keeps holds, unless it holds already.
  virtual void WatchFlag(Milestone milestone, const ReadOnlyProperty<bool>& flag) = 0;

  // The stored milestones, for a step that is watched in its own way. Both throw NotSupportedError for a milestone that
  // has no flag.
  virtual ReadOnlyProperty<bool> IsComplete(Milestone milestone) const = 0;
  virtual void Complete(Milestone milestone) = 0;

  // Reports the milestone now, with the open mine's number of shafts as its shaft.
  virtual void Send(Milestone milestone) = 0;
  // Reports the milestone now, with the shaft named or none.
  virtual void SendAtShaft(Milestone milestone, std::optional<int> shaftNumber) = 0;
};

}  // namespace lw
