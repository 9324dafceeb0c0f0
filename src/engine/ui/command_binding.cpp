/*
 * Ties a command and a button together with two subscriptions that end as one: the command's state
 * drives the button, and the button's clicks run the command.
 */
#include "engine/ui/command_binding.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"

namespace lw {
namespace {

Disposable BindCommand(IDisposer& owner, const ReactiveCommand<>& command, Button& button, Callback<void(bool)> show) {
  const auto subscriptions = std::make_shared<CompositeDisposable>();
  // The callbacks hold the button by reference, so the binding must end with it as well as with
  // the owner.
  const Disposable binding = Disposable([subscriptions] { subscriptions->Dispose(); }).AddTo(owner).AddTo(button);
  command.CanExecute().Subscribe(*subscriptions, std::move(show));
  button.OnClick().Subscribe(*subscriptions, [command] { command.Execute(); });
  return binding;
}

}  // namespace

Disposable BindTo(IDisposer& owner, const ReactiveCommand<>& command, Button& button) {
  return BindCommand(owner, command, button, [&button](bool allowed) { button.SetInteractable(allowed); });
}

Disposable BindToSetActive(IDisposer& owner, const ReactiveCommand<>& command, Button& button) {
  return BindCommand(owner, command, button, [&button](bool allowed) { button.GetNode().SetActive(allowed); });
}

}  // namespace lw
