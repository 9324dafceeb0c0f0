#pragma once

#include "engine/reactive/command.h"

namespace lw {

class Button;

// A click executes the command. While the command cannot execute, the button is not interactable (BindTo) or hidden
// (BindToSetActive). The binding ends with the owner, with the button, or when the result is disposed.
Disposable BindTo(IDisposer& owner, const ReactiveCommand<>& command, Button& button);
Disposable BindToSetActive(IDisposer& owner, const ReactiveCommand<>& command, Button& button);

}  // namespace lw
