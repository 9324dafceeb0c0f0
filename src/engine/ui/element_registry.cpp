/*
 * Turns a parsed template element into a scene node: Build adds the child, and Fill looks up the
 * element's builder and hands one Attributes object through a fixed series of readers. Descendants
 * are built by recursion before the element's own builder runs, while appearance, roles and
 * registered attributes come after it. Attributes keeps track of what was read, and Fill ends by
 * rejecting what nobody asked for, so a reader must read an attribute even where its value goes
 * unused.
 */
#include "engine/ui/element_registry.h"

#include <algorithm>

#include "engine/core/process_wide.h"
#include "engine/ui/elements.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer.h"
#include "engine/ui/template_library.h"

namespace lw {
namespace {

// Takes a "fill" word, four numbers (min x, min y, max x, max y) or a single spot. "0 0.5 1 1"
// gives the corners {0, 0.5} and {1, 1}, and so a default pivot of {0.5, 0.75}.
void ReadAnchors(Node& node, Attributes& attributes) {
  const std::string anchor = attributes.Text("anchor");
  Rect anchors;
  if (anchor.starts_with("fill")) {
    anchors = attributes.Choice<Rect>("anchor",
                                      {{"fill", {{0, 0}, {1, 1}}},
                                       {"fill-x", {{0, 0.5f}, {1, 0.5f}}},
                                       {"fill-y", {{0.5f, 0}, {0.5f, 1}}},
                                       {"fill-top", {{0, 1}, {1, 1}}},
                                       {"fill-bottom", {{0, 0}, {1, 0}}},
                                       {"fill-left", {{0, 0}, {0, 1}}},
                                       {"fill-right", {{1, 0}, {1, 1}}}},
                                      {});
  } else if (SplitWords(anchor).size() == 4) {
    const std::vector<float> n = attributes.Numbers("anchor");
    anchors = {{n[0], n[1]}, {n[2], n[3]}};
  } else {
    anchors.Min = anchors.Max = attributes.Spot("anchor");
  }
  node.SetAnchors(anchors.Min, anchors.Max);
  node.SetPivot(attributes.Spot("pivot", anchors.Center()));
}

void ReadGeometry(Node& node, Attributes& attributes) {
  ReadAnchors(node, attributes);
  const Vec2 size = attributes.Pair("size");
  node.SetSize({attributes.Float("width", size.X), attributes.Float("height", size.Y)});
  node.SetMargins(attributes.Edges("margin"));
  // Added to the position that the calls above leave, so "pos" shifts the node and does not
  // replace its placement.
  node.SetPosition(node.Position() + attributes.Pair("pos"));
  node.SetScale(attributes.Pair("scale", {1, 1}));
  node.SetRotation(attributes.Float("rotation"));
}

void ReadAppearance(Node& node, Attributes& attributes) {
  node.SetAlpha(attributes.Float("alpha", 1));
  node.SetOrder(attributes.Int("order"));
  if (attributes.Has("layer")) {
    node.SetLayer(attributes.Choice<Layer>("layer",
                                           {{"background", Layer::Background},
                                            {"world", Layer::World},
                                            {"world-ui", Layer::WorldUi},
                                            {"hud", Layer::Hud},
                                            {"panel", Layer::Panel},
                                            {"popup", Layer::Popup},
                                            {"effects", Layer::Effects},
                                            {"loading", Layer::Loading},
                                            {"overlay", Layer::Overlay}},
                                           {}));
  }
  // Only ever switches clipping on: without "mask", the node keeps what its builder chose.
  if (attributes.Bool("mask")) node.SetClipping(true);
}

void ReadRoles(Node& node, Attributes& attributes) {
  if (attributes.Bool("blocks") && !node.Get<PointerTarget>()) node.Add<PointerTarget>();
  node.SetIgnoresPointer(attributes.Bool("ignore-pointer"));
  const float grow = attributes.Float("grow");
  // Read outside the condition below, where a positive "grow" would skip the read and
  // RequireAllRead would then reject the attribute.
  const bool ignored = attributes.Bool("ignore-layout");
  if (grow > 0 || ignored) node.Add<LayoutItem>(grow, ignored);
}

bool CarriesData(const TemplateElement& element) {
  return std::ranges::any_of(element.Attributes, [](const auto& entry) { return entry.Name.starts_with("data-"); });
}

}  // namespace

ElementRegistry& ElementRegistry::Get() {
  return ProcessWide<ElementRegistry>();
}

ElementRegistry::ElementRegistry() {
  AddEngineElements(*this);
}

void ElementRegistry::AddElement(std::string name, Builder builder) {
  elements_[std::move(name)] = std::move(builder);
}

void ElementRegistry::AddAttribute(std::string name, Builder builder) {
  attributes_[std::move(name)] = std::move(builder);
}

Node& ElementRegistry::Build(const TemplateElement& element, Node& parent) const {
  Node& node = parent.AddChild();
  try {
    Fill(element, node);
  } catch (...) {
    // A failing child is destroyed by its own Build first, then the rethrow does the same for each
    // ancestor up to the outermost Build, so the parent is not left with a half-built tree.
    node.Destroy();
    throw;
  }
  return node;
}

void ElementRegistry::Fill(const TemplateElement& element, Node& node) const {
  const auto builder = elements_.find(element.Kind);
  if (builder == elements_.end()) element.Place.Fail("unknown element <" + std::string(element.Kind) + ">");

  Attributes attributes(element);
  node.SetName(attributes.Text("name"));
  node.SetActive(attributes.Bool("active", true));
  // TemplateOrigin keeps a reference, so the element must outlive the node.
  if (!element.RootOf.empty() || CarriesData(element)) node.Add<TemplateOrigin>(element);
  ReadGeometry(node, attributes);
  // Builders may count on finished children: ScrollView checks for its content, and a caption is
  // added after the template's own children.
  for (const TemplateElement& child : element.Children) Build(child, node);
  builder->second(node, attributes);
  ReadAppearance(node, attributes);
  ReadRoles(node, attributes);
  // Runs in the order of the names, not of registration, because the map is sorted.
  for (const auto& [name, attributeBuilder] : attributes_) {
    if (attributes.Has(name)) attributeBuilder(node, attributes);
  }
  attributes.RequireAllRead();
}

}  // namespace lw
