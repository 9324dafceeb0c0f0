/*
 * Gives a node that carries the attribute a PanelResourceBar of the type its text names.
 */
#include "ui/hud/hud_elements.h"

#include "engine/scene/node.h"
#include "engine/ui/attributes.h"
#include "engine/ui/element_registry.h"
#include "ui/hud/resource_bar.h"

namespace lw {

void RegisterHudElements() {
  ElementRegistry& registry = ElementRegistry::Get();
  registry.AddAttribute("resource-bar", [](Node& node, Attributes& attributes) {
    const auto type = ParseEnum<ResourceBarType>(attributes.Text("resource-bar"));
    // Fail must not return here, because the next statement dereferences the empty optional.
    if (!type) attributes.Fail("resource-bar", "is no ResourceBarType");
    node.Add<PanelResourceBar>(*type);
  });
}

}  // namespace lw
