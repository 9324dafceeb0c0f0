/*
 * Checks the pointer on update and plays the marker at a press that is not over the UI, while a
 * bus event can switch the whole view on or off.
 */
#include "ui/input/mouse_click_effect.h"

#include "engine/ui/pointer.h"
#include "framework/events/event_bus.h"

namespace lw {

void MouseClickEffect::Bind() {
  SetUpdating(true);
  GlobalBus().OnEvent<ChangeMouseClickVisibility>().Subscribe(
      *this, [this](const ChangeMouseClickVisibility& event) { SetActive(event.Visible); });
}

void MouseClickEffect::Update(float) {
  const Pointer& pointer = Pointer::Get();
  if (!pointer.WentDown() || pointer.IsOverUi()) return;
  marker_.GetNode().SetScreenPosition(pointer.Position());
  marker_.SetTrigger("Play");
}

}  // namespace lw
