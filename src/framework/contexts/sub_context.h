#pragma once

#include <memory>
#include <type_traits>

#include "engine/container/container.h"
#include "engine/core/type_name.h"

namespace lw {

// What an object inside a sub-context asks for in order to close it.
class ISubContextDisposer {
 public:
  virtual ~ISubContextDisposer() = default;
  virtual void Dispose() = 0;
};

// A handle to an open sub-context: the container level of one panel or one short-lived feature. Dropping the handle
// leaves it open; it closes on Dispose, or with the level that opened it. A default handle counts as closed.
class SubContext final : public IDisposer, public ISubContextDisposer {
 public:
  SubContext() = default;
  explicit SubContext(std::shared_ptr<CompositeDisposable> content) : content_(std::move(content)) {}

  // Closing disposes the context's objects, and then what was added here.
  void Add(Disposable item) override;
  void Dispose() override;
  bool IsDisposed() const { return !content_ || content_->IsDisposed(); }

  // Closes the context when `owner` ends, if it is still open then.
  SubContext AddTo(IDisposer& owner);

 private:
  std::shared_ptr<CompositeDisposable> content_;
};

using ContextStep = Callback<void(Container& context)>;

// Binds an argument of a context as its type and that type's interfaces. Values (numbers, texts, events, display
// data) are copied; objects (whatever is polymorphic or cannot be copied) and what is passed by pointer are referred
// to.
template <class Argument>
void BindContextArgument(Container& context, Argument&& argument) {
  using T = std::remove_cvref_t<Argument>;
  if constexpr (std::is_pointer_v<T>) {
    context.BindInstance(*argument);
  } else if constexpr (std::is_lvalue_reference_v<Argument> &&
                       (std::is_polymorphic_v<T> || !std::is_copy_constructible_v<T>)) {
    context.BindInstance(argument);
  } else {
    context.BindValue<T>(std::forward<Argument>(argument));
  }
}

// The type that BindContextArgument binds an argument as.
template <class Argument>
using ContextArgument = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<Argument>>>;

// Binds placeholders for the arguments that an installer declares, in a planned context (Container::Verify).
template <class... Arguments>
void BindContextPlaceholders(Container& context, TypeList<Arguments...>) {
  (context.BindPlaceholder<Arguments>(), ...);
}

// An installer is a class with `void InstallBindings(Container&)`. The context makes it, so it may have dependencies.
// What it makes for the context it makes with Container::Create, so that a planned context makes nothing.
template <class Installer>
void RunInstaller(Container& context) {
  context.Instantiate<Installer>().InstallBindings(context);
}

// What every sub-context has before its installer runs: a disposer, and the handle that closes it.
void PrepareSubContext(Container& level, SubContext context);

// Opens sub-contexts of the asker's level.
class ISubContextFactory {
 public:
  virtual ~ISubContextFactory() = default;

  // Binds the arguments, runs the installer and initializes the context's objects. An error on the way is logged, and
  // the result is then closed already.
  template <class Installer, class... Args>
  SubContext Create(Args&&... args) {
    return Open(TypeName<Installer>(), [&](Container& context) {
      (BindContextArgument(context, std::forward<Args>(args)), ...);
      RunInstaller<Installer>(context);
    });
  }

  // The same with a function that installs; `name` is for the log.
  virtual SubContext Open(const std::string& name, const ContextStep& install) = 0;
};

class SubContextFactory final : public Implements<ISubContextFactory> {
 public:
  LW_INJECT(SubContextFactory(Container& parent)) : parent_(parent) {}

  SubContext Open(const std::string& name, const ContextStep& install) override;

 private:
  Container& parent_;
};

}  // namespace lw
