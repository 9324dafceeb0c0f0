#pragma once

namespace lw {

class Attributes;
class Button;
class ElementRegistry;
class Node;

// The elements that docs/engine/scene.md describes.
void AddEngineElements(ElementRegistry& registry);

// Pieces of them, for the elements of other modules. AddBackground adds an <Image> if there is a `sprite` or a `color`;
// ConfigureButton gives any kind of button the background, the caption and the state of a <Button>.
void AddBackground(Node& node, Attributes& attributes);
void ConfigureButton(Button& button, Attributes& attributes);

}  // namespace lw
