/*
 * Opens sub-contexts and closes them: Open makes a child container, prepares it, runs the install
 * step and starts it, while copies of the SubContext handle share the content that closing
 * disposes.
 */
#include "framework/contexts/sub_context.h"

#include <fmt/core.h>

#include "engine/core/engine_log.h"
#include "framework/contexts/level.h"

namespace lw {

void SubContext::Add(Disposable item) {
  if (content_) return content_->Add(std::move(item));
  // A default handle has no content to keep the item, so it is disposed at once.
  item.Dispose();
}

void SubContext::Dispose() {
  // A copy, because closing may overwrite this handle.
  if (const auto content = content_) content->Dispose();
}

SubContext SubContext::AddTo(IDisposer& owner) {
  // Spent at closing, so that a long-lived owner does not collect closed contexts.
  Add(Disposable([context = *this]() mutable { context.Dispose(); }).AddTo(owner));
  return *this;
}

void PrepareSubContext(Container& level, SubContext context) {
  RequestNewDisposer(level, DisposerType::SubContext);
  level.BindValue(std::move(context)).As<ISubContextDisposer>();
}

SubContext SubContextFactory::Open(const std::string& name, const ContextStep& install) {
  // A parent that has ended gets no child; the caller receives a default handle, which counts as
  // closed.
  if (parent_.IsDisposed()) return {};
  Container& level = parent_.CreateChild(name);
  SubContext context(std::make_shared<CompositeDisposable>());
  context.Add(Disposable::Of(level));
  try {
    PrepareSubContext(level, context);
    install(level);
    StartLevel(level);
  } catch (const std::exception& error) {
    EngineLog::Error(fmt::format("Can't open the context of {}: {}", name, error.what()));
    context.Dispose();
  }
  return context.AddTo(level);
}

}  // namespace lw
