/*
 * Declares the model behind the event's announcement, with one value for the bubble and one for
 * the notification. Views read both values, and TutorialCompleted turns both off.
 */
#pragma once

#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class GeneralTutorialPersistence;
class IEventIslandModel;
class IEventMineProxyService;

// Announces the current event in the normal mines until the player has looked at it.
class EventAnnouncementBubbleModel final : public AbstractModel {
 public:
  LW_INJECT(EventAnnouncementBubbleModel(IEventIslandModel& island, IEventMineProxyService& proxy,
                                         GeneralTutorialPersistence& tutorials));

  // Also runs by itself when the player switches to an event mine.
  void TutorialCompleted();
  ReadOnlyProperty<bool> ShouldShowBubble() const { return showBubble_; }
  ReadOnlyProperty<bool> ShouldShowEventNotification() const { return showNotification_; }

 private:
  // Held by reference, so the island and the tutorial flags must outlive this model.
  IEventIslandModel& island_;
  GeneralTutorialPersistence& tutorials_;
  ReactiveProperty<bool> showBubble_{false};
  ReactiveProperty<bool> showNotification_{false};
};

}  // namespace lw
