#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/stage.h"

namespace lw {

class IBonusTree;

class ComponentAnalyser {
 public:
  // In all loaded scenes, active or not.
  template <class T>
  static std::vector<T*> GetAllOfType() {
    std::vector<T*> all;
    for (const Node* scene : Stage::Get().Scenes()) {
      for (T* component : scene->GetAllInChildren<T>()) all.push_back(component);
    }
    return all;
  }

  // The node's size in window pixels, without a camera's zoom.
  static Vec2 GuiRectWithObject(const Node& node);
};

class ResourceUsageAnalyser {
 public:
  struct ResourceInMemory {
    std::string Name;
    std::int64_t RamSize = 0;
  };

  // The sprites of all images, at the window's resolution, smallest first.
  static std::vector<ResourceInMemory> GetListOfTextures();
  static std::string PrettyPrintBytes(std::int64_t size);
};

class TreePrinter {
 public:
  // The tree and its factors in the dot language of Graphviz.
  static std::string Print(const IBonusTree& tree);
};

}  // namespace lw
