/*
 * Offers each input event to the overlay first and, unless that keeps it, passes it to the
 * pointer, the back key's subscribers or the focused text field.
 */
#include "engine/runtime/input.h"

#include "engine/core/engine_log.h"
#include "engine/core/handle.h"
#include "engine/core/process_wide.h"
#include "engine/runtime/app_events.h"
#include "engine/ui/controls.h"
#include "engine/ui/pointer.h"

namespace lw {
namespace {

struct OverlayInUse {
  Handle<IOverlay> Overlay;
};

void SendToTextField(const InputEvent& event) {
  TextField* field = TextField::Focused();
  // Typing with no field focused is dropped.
  if (!field) return;
  if (event.Kind == InputKind::Text) field->Type(event.Text);
  if (event.Kind == InputKind::Backspace) field->Backspace();
  if (event.Kind == InputKind::Enter) field->Unfocus();
}

void SendToGame(const InputEvent& event) {
  switch (event.Kind) {
    case InputKind::Press: return Pointer::Get().Press(event.Position);
    case InputKind::Move: return Pointer::Get().Move(event.Position);
    case InputKind::Release: return Pointer::Get().Release(event.Position);
    case InputKind::Wheel: return Pointer::Get().TurnWheel(event.Notches);
    case InputKind::Back: return AppEvents::Get().RaiseBackKey();
    // Text, Backspace and Enter come here, and so does a ConsoleKey that no overlay kept, which
    // matches no case there and does nothing.
    default: return SendToTextField(event);
  }
}

}  // namespace

void ShowOverlay(IDisposer& owner, IOverlay& overlay) {
  // Showing a second overlay replaces the first, as there is a single handle for the whole
  // process.
  ProcessWide<OverlayInUse>().Overlay = Handle<IOverlay>::Until(owner, overlay);
}

IOverlay* CurrentOverlay() {
  return ProcessWide<OverlayInUse>().Overlay.Get();
}

void SendInput(const InputEvent& event) {
  Guarded([&] {
    // Looked up anew for each event, since the overlay's owner may have ended since the last.
    IOverlay* overlay = CurrentOverlay();
    if (!overlay || !overlay->HandleInput(event)) return SendToGame(event);
    // A press that began in the game must not stay held for ever.
    if (event.Kind == InputKind::Release) Pointer::Get().Cancel();
  });
}

}  // namespace lw
