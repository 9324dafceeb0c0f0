#pragma once

namespace lw {

class ElementRegistry;

// Attributes that keep any element of a template moving by itself; docs/ui.md lists them.
void RegisterLoopingEffects(ElementRegistry& registry);

}  // namespace lw
