#pragma once

#include <map>
#include <string>

#include "engine/core/callback.h"
#include "engine/scene/node.h"
#include "engine/ui/attributes.h"

namespace lw {

// Says what the elements and attributes of view templates mean. It starts with the engine's own; other modules add
// theirs while the application starts.
class ElementRegistry {
 public:
  // Adds the components to a node that already has its name, rectangle and children. Attributes it does not read fail.
  using Builder = Callback<void(Node&, Attributes&)>;

  static ElementRegistry& Get();
  ElementRegistry();

  // Adds an element, or replaces the one of that name.
  void AddElement(std::string name, Builder builder);
  // Adds an attribute that any element may carry; its builder runs after the element's.
  void AddAttribute(std::string name, Builder builder);

  // Builds an element and its descendants as the last child of `parent`.
  Node& Build(const TemplateElement& element, Node& parent) const;

 private:
  void Fill(const TemplateElement& element, Node& node) const;

  std::map<std::string, Builder, std::less<>> elements_;
  std::map<std::string, Builder> attributes_;
};

// Remembers the element that a node was built from; on the roots of templates and on nodes with "data-" attributes.
class TemplateOrigin final : public Component {
 public:
  explicit TemplateOrigin(const TemplateElement& element) : element_(element) {}

  const TemplateElement& Element() const { return element_; }

 private:
  const TemplateElement& element_;
};

}  // namespace lw
