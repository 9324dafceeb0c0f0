#pragma once

#include "engine/core/disposable.h"
#include "engine/core/handle.h"

namespace lw {

class Node;

namespace detail {
// What every frame reads of a component. As the base after the disposer, it lies right behind the pointer to the
// virtual table, on the cache line that calling the component reads anyway.
struct ComponentFlags {
  // What placing reads of a SceneItem, which has room for it nowhere else in its first cache line.
  bool watched_ = false;
  bool keepsDrawing_ = false;
  // Whether its picture may have changed since its node was last placed.
  bool drawingStale_ = true;
  bool attached_ = false;
  bool enabled_ = true;
  bool running_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool updating_ = false;
  bool needsArrange_ = false;
  bool listedForArrange_ = false;
  // Its place in the stage's list of components to update, or -1 while it is not listed.
  int updateSlot_ = -1;
};
}  // namespace detail

// Something that a node has or does; made only by `node.Add<T>(arguments)`. The node is known from the constructor on.
// A component is the owner for its own subscriptions, tweens and routines: they end when it is destroyed.
class Component : public IDisposer, private detail::ComponentFlags, public Tracked {
 public:
  ~Component() override;

  Node& GetNode() const { return node_; }

  // A component runs while it is enabled and its node is active in the hierarchy.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  bool IsRunning() const { return running_; }

  bool IsDestroyed() const { return destroyed_; }

  void Add(Disposable disposable) override;

 protected:
  Component();

  // The life cycle. OnAttach comes once, inside Add. OnEnable and OnDisable come at once, whenever the component begins
  // or ceases to run. Start comes once, later in the frame in which it first runs, before any Update and any drawing.
  virtual void OnAttach() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Update comes once a frame while the component runs, but only after SetUpdating(true).
  void SetUpdating(bool updating);
  virtual void Update(float /*deltaSeconds*/) {}

  // The node's size has changed; a child has come, gone, moved among its siblings or changed its size.
  virtual void OnResized() {}
  virtual void OnChildrenChanged() {}

  // Asks for one call of Arrange before the next drawing or hit test.
  void RequestArrange();
  virtual void Arrange() {}

 private:
  friend class Node;
  friend class SceneItem;
  friend class Stage;

  void RefreshRunning();
  void Enlist();
  void Delist();
  void TearDown();
  void Abandon();

  Node& node_;
  CompositeDisposable owned_;
};

}  // namespace lw
