#pragma once

namespace lw {

class ElementRegistry;
class Node;

// Attributes that keep any element of a template moving by itself; docs/ui.md lists them.
void RegisterLoopingEffects(ElementRegistry& registry);

// Holds back the looping effects of the node and its children by `index` steps of 33 ms, so that copies that stand
// side by side move one after the other, not as one.
void StaggerLoopingEffects(const Node& node, int index);

}  // namespace lw
