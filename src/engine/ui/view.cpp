/*
 * Finds a view's nodes by name and turns a miss into an error that points into its template.
 * BuildTemplate joins the library, which resolves the XML, to the registry, which builds nodes
 * from it.
 */
#include "engine/ui/view.h"

#include "engine/core/errors.h"
#include "engine/core/type_name.h"
#include "engine/ui/element_registry.h"
#include "engine/ui/template_library.h"

namespace lw {

Node& View::Child(std::string_view name) const {
  Node* node = FindNode(name);
  if (!node) FailToFind(name, nullptr);
  return *node;
}

Attributes View::Data() const {
  // Used for a node without a template origin, which then has no data attributes.
  static const TemplateElement none;
  const auto* origin = GetNode().Get<TemplateOrigin>();
  return Attributes(origin ? origin->Element() : none, "data-");
}

Node* View::FindNode(std::string_view name) const {
  return name.empty() ? &GetNode() : GetNode().Find(name);
}

void View::FailToFind(std::string_view name, const std::type_info* component) const {
  const std::string problem = "'" + GetNode().Name() + "' has no " + (component ? TypeName(*component) : "node") +
                              " named '" + std::string(name) + "'";
  // Fail throws, so the plain error is reached only outside any template.
  if (const auto* origin = GetNode().GetInParents<TemplateOrigin>()) origin->Element().Place.Fail(problem);
  throw KeyNotFoundError(problem);
}

Node& BuildTemplate(std::string_view name, Node& parent) {
  return ElementRegistry::Get().Build(TemplateLibrary::Get().Template(name), parent);
}

}  // namespace lw
