#pragma once

#include "engine/reactive/property.h"
#include "engine/scene/component.h"

namespace lw {

// What `tabs="true"` adds to a row of "parts/tab": one of its children is selected, at first the first.
class TabGroup final : public Component {
 public:
  TabGroup();

  ReadOnlyProperty<int> Selected() const { return selected_; }
  // Unlike a tap, this is silent.
  void Select(int index) { selected_.Set(index); }

 private:
  ReactiveProperty<int> selected_{0};
};

}  // namespace lw
