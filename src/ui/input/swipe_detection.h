#pragma once

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/core/geometry.h"
#include "engine/reactive/subject.h"

namespace lw {

class Node;

LW_ENUM(SwipeDirection, Up = 0, Down = 1, Right = 2, Left = 3);

// In screen coordinates.
struct SwipeEvent {
  SwipeDirection Direction = SwipeDirection::Up;
  Vec2 InitialPosition;
  Vec2 FinalPosition;
};

// Reports every press that ends far enough from where it began, whatever lies under it.
class ISwipeDetectionService {
 public:
  virtual ~ISwipeDetectionService() = default;
  virtual Observable<SwipeEvent> SwipeDetected() const = 0;
};

class SwipeDetectionService final : public Implements<ISwipeDetectionService> {
 public:
  static constexpr float SwipeThreshold = 40;

  LW_INJECT(SwipeDetectionService(IDisposer& disposer));

  Observable<SwipeEvent> SwipeDetected() const override { return swipes_; }

 private:
  void Update();

  Subject<SwipeEvent> swipes_;
};

// The swipes that begin, or that begin and end, within a node while it is active.
Observable<SwipeDirection> StartingInRect(const Observable<SwipeEvent>& swipes, Node& area);
Observable<SwipeDirection> InRect(const Observable<SwipeEvent>& swipes, Node& area);

}  // namespace lw
