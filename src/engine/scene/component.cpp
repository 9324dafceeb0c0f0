/*
 * Works out when a component runs and keeps the stage's lists in step with it. RefreshRunning
 * derives the state from the component's flags and its node's, calls the hook for a change, and
 * has Enlist enter the component for what it asked for. TearDown goes the same way to switch it
 * off before it ends.
 */
#include "engine/scene/component.h"

#include <utility>

#include "engine/core/engine_log.h"
#include "engine/scene/node.h"
#include "engine/scene/space.h"
#include "engine/scene/stage.h"

namespace lw {

// Node::PrepareComponent leaves the node with the stage just before, so node_ is set before a
// derived constructor runs.
Component::Component() : node_(Stage::Get().TakeNodeOfNewComponent()) {}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  RefreshRunning();
}

void Component::Add(Disposable disposable) {
  owned_.Add(std::move(disposable));
}

// Whatever moves sets this in every frame of its move; the same again changes nothing, and is not written.
void Component::SetUpdating(bool updating) {
  if (updating == updating_) return;
  updating_ = updating;
  Enlist();
}

void Component::RequestArrange() {
  needsArrange_ = true;
  Enlist();
}

void Component::RefreshRunning() {
  const bool running = attached_ && enabled_ && !destroyed_ && node_.activeInHierarchy_;
  // Comes before the early return, since EnclosedBounds counts an item by IsEnabled, which can
  // change under an inactive node while running_ stays false.
  node_.InvalidateBounds();
  if (running == running_) return;
  running_ = running;
  if (running && !started_) node_.stage_.toStart_.emplace_back(this);
  Enlist();
  Guarded([&] { running ? OnEnable() : OnDisable(); });
}

void Component::Enlist() {
  // A request made while not running stays in its flag, and RefreshRunning enlists it later.
  if (!running_) return;
  if (updating_ && updateSlot_ < 0) {
    updateSlot_ = static_cast<int>(node_.stage_.toUpdate_.size());
    node_.stage_.toUpdate_.push_back(this);
  }
  if (needsArrange_ && !std::exchange(listedForArrange_, true)) node_.stage_.toArrange_.emplace_back(this);
}

// The stage lists plain pointers, so a component leaves the list before its memory can go.
void Component::Delist() {
  if (updateSlot_ < 0) return;
  // The slot is emptied, not erased, as erasing would shift the places that other components hold
  // in updateSlot_.
  node_.stage_.toUpdate_[static_cast<std::size_t>(updateSlot_)] = nullptr;
  updateSlot_ = -1;
}

void Component::Abandon() {
  destroyed_ = true;
  running_ = false;
  MarkEnded();
}

void Component::TearDown() {
  if (std::exchange(destroyed_, true)) return;
  // With destroyed_ already set this can only switch off, so OnDisable comes before OnDestroy.
  RefreshRunning();
  Delist();
  if (attached_) Guarded([this] { OnDestroy(); });
  if (node_.space_ == this) node_.SetSpace(nullptr);
  MarkEnded();
  Guarded([this] { owned_.Dispose(); });
}

}  // namespace lw
