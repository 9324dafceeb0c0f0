/*
 * Keeps the containers of debug options and decides which of them the console lists. Register adds
 * a container together with a root action; running that action only notes the container and the
 * name, and the next ShownOptions picks up the change. Find ignores that choice and searches the
 * root and then the registered containers in order.
 */
#include "devtools/debug_options.h"

#include <algorithm>

#include "engine/assets/picture.h"
#include "engine/platform/platform.h"
#include "framework/platform/screenshots.h"

namespace lw {

DebugOptions::DebugOptions(IScreenShotService& screenshots, IDisposer& disposer)
    : AbstractDebugOptionsContainer(CategoryName) {
  // The sort value 1000 puts this behind root actions that keep the default 0.
  AddAction("TakeScreenshot",
            [&screenshots, &disposer] {
              screenshots.CaptureScreenShot().Then(disposer, [](const Bitmap& picture) {
                SavePng(picture, Platform::Get().DataDir + "/ScreenCap.png");
              });
            })
      .Sorted(1000)
      .ClosingTheConsole();
}

DebugOption& DebugOptions::Register(std::string actionName, const AbstractDebugOptionsContainer& container) {
  containers_.push_back(&container);
  // The container is held by address, so it must live as long as it can be shown or searched.
  return AddAction(actionName, [this, &container, actionName] {
    enabledContainer_ = &container;
    chosenAction_ = actionName;
  });
}

std::vector<const DebugOption*> DebugOptions::ShownOptions() const {
  std::vector<const DebugOption*> shown;
  for (const DebugOption& option : Options()) shown.push_back(&option);
  if (enabledContainer_) {
    for (const DebugOption& option : enabledContainer_->Options()) shown.push_back(&option);
  }
  // The sort is stable, so options with equal category and sort value stay in the order in which
  // they were added.
  std::ranges::stable_sort(shown, {},
                           [](const DebugOption* option) { return std::tie(option->Category, option->Sort); });
  return shown;
}

const DebugOption& DebugOptions::Find(std::string_view category, std::string_view name) const {
  for (const AbstractDebugOptionsContainer* container : containers_) {
    for (const DebugOption& option : container->Options()) {
      if (option.Category == category && option.Name == name) return option;
    }
  }
  throw KeyNotFoundError(Format("There is no option {0} in the category \"{1}\".", name, category));
}

}  // namespace lw
