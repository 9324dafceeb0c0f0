#pragma once

#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/scene/node.h"
#include "engine/ui/attributes.h"

namespace lw {

// The code behind a view template (see docs/engine/scene.md). It takes the nodes it needs by name, either as members
//
//   Label& title_ = Child<Label>("Title");
//   ProgressView& progress_ = Attach<ProgressView>("Progress");
//
// or in Bind(), which runs right after the constructor and before OnEnable.
class View : public Component {
 public:
  void SetActive(bool active) { GetNode().SetActive(active); }

 protected:
  virtual void Bind() {}

  // The nearest descendant of that name or path, or a component of it; the empty name is the view's own node.
  // What is missing throws, naming the template and the name.
  Node& Child(std::string_view name) const;
  template <class T>
  T& Child(std::string_view name) const {
    if constexpr (std::is_same_v<T, Node>) {
      return Child(name);
    } else {
      T* component = Child(name).template Get<T>();
      if (!component) FailToFind(name, &typeid(T));
      return *component;
    }
  }

  // The same for what a template may leave out; null then.
  template <class T = Node>
  T* OptionalChild(std::string_view name) const {
    Node* node = FindNode(name);
    if constexpr (std::is_same_v<T, Node>) {
      return node;
    } else {
      return node ? node->Get<T>() : nullptr;
    }
  }

  // Adds a view, or any other component, to a descendant.
  template <class T, class... Args>
  T& Attach(std::string_view name, Args&&... args) const {
    return Child(name).template Add<T>(std::forward<Args>(args)...);
  }

  // The "data-" attributes of the view's own element: `data-speed="3"` is `Data().Float("speed")`.
  Attributes Data() const;

 private:
  void OnAttach() final { Bind(); }
  Node* FindNode(std::string_view name) const;
  [[noreturn]] void FailToFind(std::string_view name, const std::type_info* component) const;
};

// Builds the nodes of content/views/NAME.xml as the last child of `parent`, and gives their root.
Node& BuildTemplate(std::string_view name, Node& parent);

// Builds the template and adds the view to its root. Nothing is left behind when that throws.
template <class TView, class... Args>
TView& Instantiate(std::string_view name, Node& parent, Args&&... args) {
  Node& root = BuildTemplate(name, parent);
  try {
    return root.Add<TView>(std::forward<Args>(args)...);
  } catch (...) {
    root.Destroy();
    throw;
  }
}

}  // namespace lw
