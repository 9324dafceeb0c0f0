/*
 * Gathers figures for developers: the size of a node in window pixels, the memory taken by
 * sprites, and a bonus tree as a graph. GetListOfTextures relies on ComponentAnalyser to find the
 * images, while the others work on what they are given.
 */
#include "devtools/diagnostics/analysers.h"

#include <algorithm>
#include <set>

#include "engine/assets/picture.h"
#include "engine/ui/image.h"
#include "mine/bonus/bonus_tree.h"
#include "utility/text/format.h"

namespace lw {

Vec2 ComponentAnalyser::GuiRectWithObject(const Node& node) {
  return node.WorldRect().Size() * Stage::Get().GetScreen().PixelsPerUnit();
}

std::vector<ResourceUsageAnalyser::ResourceInMemory> ResourceUsageAnalyser::GetListOfTextures() {
  std::vector<ResourceInMemory> textures;
  std::set<std::string> seen;
  for (const Image* image : ComponentAnalyser::GetAllOfType<Image>()) {
    const Sprite sprite = image->GetSprite();
    // Several images may share a sprite, so each name counts once; an image without a sprite is
    // skipped.
    if (!sprite || !seen.insert(sprite.Name()).second) continue;
    const Bitmap bitmap = sprite.PictureFor(Stage::Get().GetScreen().PixelsPerUnit(), false)->Load();
    textures.push_back({sprite.Name(), static_cast<std::int64_t>(bitmap.Pixels.size() * sizeof(Pixel))});
  }
  std::ranges::stable_sort(textures, {}, &ResourceInMemory::RamSize);
  return textures;
}

std::string ResourceUsageAnalyser::PrettyPrintBytes(std::int64_t size) {
  // The integer division yields hundredths of a megabyte: 1572864 / 10485 is 150, which becomes
  // 1.5.
  if (size >= 1024 * 1024) return ToText(static_cast<double>(size / 10485) / 100) + "MB";
  if (size >= 1024) return ToText(static_cast<double>(size / 10) / 100) + "KB";
  return ToText(size) + "B";
}

std::string TreePrinter::Print(const IBonusTree& tree) {
  const std::vector<ICheatBonusNode*> nodes = tree.GetAllNodes();
  std::string text = "digraph G {\n";
  for (const IBonusNode* node : nodes) {
    text += Format("\t{0}[shape=record, label=\"{{{0}|{{Factor:|{1}}}|{{Result:|{2}}}}}\"];\n", node->Name(),
                   node->OwnBonusFactor().Value(), node->CompleteBonusFactor().Value());
  }
  // Edges follow Parent() alone. Graphviz identifies nodes by name, so two nodes of the same name
  // would merge in the drawing.
  for (const IBonusNode* parent : nodes) {
    for (const IBonusNode* child : nodes) {
      if (child->Parent() == parent) text += Format("\t{0} -> {1}\n", parent->Name(), child->Name());
    }
  }
  return text + "}";
}

}  // namespace lw
