#pragma once

#include "engine/container/inject.h"
#include "framework/lifetime/base_classes.h"
#include "items/decorations/decoration_controllers.h"

namespace lw {

class IEventDataModel;
class IEventMineService;
class IFullscreenOfferDoor;

// An event mine's warehouse shows the decoration that the current event sells, owned or not; while it is locked, a tap
// opens the event's decoration offer (or, with the store not ready, says to check the connection).
class EventMineWarehouseDecorationsController final : public AbstractController {
 public:
  LW_INJECT(EventMineWarehouseDecorationsController(WarehouseDecorationsView& view, IEventMineService& events,
                                                    IDecorationData& data, IDecorationsConfig& config,
                                                    DecorationModelPool& models, IFullscreenOfferDoor& offers,
                                                    DecorationBuilder& builder));

 private:
  void Show(const IEventDataModel& event);

  WarehouseDecorationsView& view_;
  IDecorationData& data_;
  IDecorationsConfig& config_;
  DecorationModelPool& models_;
  IFullscreenOfferDoor& offers_;
  DecorationBuilder& builder_;
  CompositeDisposable shown_;
};

}  // namespace lw
